#pragma once
// The programme editor of the turning-target controller ("KX90PCSettings").
//
// The operator chooses the programme the controller runs and, for a programme marked
// changeable (Veraenderbar), changes its visible time, pause time, number of visible
// phases, group mode and start mode, with the on-screen keypad or typed keys. The dialog
// edits the working copy QvProgrammeKopie; "Schliessen" takes it over, makes the selected
// programme current, writes the programme file, tells the group and enables the
// controller's Start and Stop; "Abbrechen" drops the changes (the copy is read from the
// file again at the next opening).
//
//   KX90PCSettings().Show()    loads the dialog (reading the programme file) and shows it.
//   KX90PCSettings().Unload()  unloads it without taking anything over.
//
// Time fields are read as their leading number: the point and the station's decimal
// separator both count as the decimal separator there, so 5 . 5 5 gives 5.55 on a
// station with a decimal comma too. The keypad holds the pause time to 60 s; typed keys
// do not.
#include "config/fenster/Fenster.h"

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace rux {

class KX90PCSettingsForm;

class KX90PCSettingsFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "KX90PCSettings";
    ~KX90PCSettingsFenster() override;

    // The active time field (0 visible time, 1 pause time, 2 phases).
    int AktivesFeld = 0;

    // Events of the dialog, also callable directly.
    void KX90ProgrammListe_Click();
    void ZeitEingabe_Click(int Index);
    void Taste_Click(int Index);
    void cmbBetrieb_Click();
    void cmbStarts_Click();
    void Schliessen_Click();
    void Abbrechen_Click();
    // A typed character (its character code): digits, Backspace or 12, the point.
    void Form_KeyPress(int KeyAscii);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class KX90PCSettingsForm;
    KX90PCSettingsFenster();
    void aufbauen();
    void Form_Load();
    // The selected programme of the working copy may be changed.
    bool veraenderbar() const;
    void zifferAnhaengen(QChar Ziffer, bool Grenze60);
    void zeitenSpeichern();

    QListWidget* KX90ProgrammListe = nullptr;
    std::array<QGroupBox*, 3> rahmen_{};
    std::array<QLineEdit*, 3> ZeitEingabe{};
    QGroupBox* fraBetrieb = nullptr;
    QGroupBox* fraStarts = nullptr;
    QComboBox* cmbBetrieb = nullptr;
    QComboBox* cmbStarts = nullptr;
    std::array<QPushButton*, 12> Taste{};
    QPushButton* Schliessen = nullptr;
    QPushButton* Abbrechen = nullptr;
};

class KX90PCSettingsForm {
public:
    // Reads the programme file Datei into the programme lists (devices/QvProgramme.h);
    // unless Setup, the loaded dialog's list shows the names and selects list position
    // ProgrammIndex. A missing file changes nothing.
    void ProgIniLoad(bool Setup, const QString& Datei);

    void Load();
    void Show();
    void Unload();
    bool IsLoaded() const { return Fenster() != nullptr; }
    bool IsVisible() const { return Fenster() && Fenster()->isVisible(); }
    // The dialog while it is loaded (an unloaded one waiting for its deletion is not).
    KX90PCSettingsFenster* Fenster() const;

private:
    QPointer<KX90PCSettingsFenster> fenster_;
};

// The programme editor; naming it loads nothing.
KX90PCSettingsForm& KX90PCSettings();

} // namespace rux
