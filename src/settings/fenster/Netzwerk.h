#pragma once
// System-settings window "Netzwerk", opened from the full main menu: fifteen tabs of station
// settings that the controls edit as working copies. "Schliessen" writes them back and
// applies them, "Abbrechen" throws them away, "Reset" clears the competition state at once
// and "Logon" checks the three network folders and asks the network link to reconnect.
//
// The window is loaded at each opening (its constructor runs the opening sequence) and
// unloaded when it closes; what has to happen once per run (the creation steps) is done by
// the first load. Its controls are private; tests find them by name.
#include "config/fenster/Fenster.h"
#include "settings/Arbeitskopien.h"

#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rux {

namespace platform {
class FolderLookups;
}

class SystemKarteiWidget;
struct NetzwerkZeile;

class NetzwerkFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Netzwerk";
    NetzwerkFenster();
    ~NetzwerkFenster() override;

    // The working copies of every edited setting (the accept writes them back).
    NetzwerkArbeitskopien Kopie;

    // The remembered keypad selector of the three keypad tabs: tab 2 (0 Drehung, 1 XOffset,
    // 2 YOffset), tab 5 (0 DruckZoom, 1 DruckXPos, 2 DruckYPos), tab 6 (0 LinienNummer,
    // 1 Standnummer, 2 SysOpCode, 3 slots). 0 at each opening.
    std::array<int, 3> Anwahl{};
    // The remembered selector of tab Tab (2, 5 or 6), or nullptr for another tab.
    int* AnwahlVonTab(int Tab);

    // Shows the name of measuring-frame calculation type Art in BArt and puts that type's
    // default decimals into the working copy of NachKommaStellen and its label.
    void BerechnungsArtZeigen(int Art);

    // The localisation of this window (character set aside, Qt draws Unicode): caption, tab
    // captions, control captions, and the three lists refilled. At the opening the lists show
    // the stored settings (after their range corrections); at a later activation they keep
    // the operator's pick.
    void Texte_Setzen_Netzwerk();

    // The buttons' actions.
    void Schliessen_Click();
    void Abbrechen_Click();
    void Reset_Click();
    void Logon_Click();

    // The three network folders: the operator chose a drive, or the folder list shows
    // another folder (chosen, or set by a drive handler).
    void Laufwerk_Change();
    void drvAnzeigeLaufwerk_Change();
    void dbxQVLaufwerk_Change();
    void Verzeichnis_Change();
    void fbxAnzeigeVerzeichnis_Change();
    void dlbQVVerzeichnis_Change();

    // The value editors: the port stepper (0 "+", 1 "-"), the language flags, the keypad's
    // field selectors and keys. Steppers, check boxes, options, lists and scroll bars are
    // connected to their handlers when the window is built.
    void ComPortTaste_Click(int Index);
    void Flage_Click(int Index);
    void Anwahl_Click(int Index);
    void Taste_Click(int Index);
    void cmdDruckEinstellung_Click();
    void cmdFarbTestProbeEcke_Click();

    // How long Logon waits for a folder's answer before it counts the folder offline.
    static constexpr int LogonGrenzeMs = 2000;

    // Closing, whichever way, rebuilds the target view; the close box cancels.
    bool Form_Unload() override;

protected:
    bool event(QEvent* e) override;

private:
    void bauen();
    void tabGewechselt(int neu);
    void oeffnen();
    void arbeitskopienZeigen();
    void zeileZeigen(const NetzwerkZeile& Z);
    void dialogeLaden();
    void listenFuellen(bool Oeffnung);

    // The value editors' handlers, connected by bauen().
    void editorenVerbinden();
    void kastenGeklickt(const QString& name, int wert);
    void optionGeklickt(const QString& gruppe, int Index);
    void rollbalkenGeaendert(const QString& name, int wert);
    void textGeaendert(const NetzwerkZeile& Z, QLineEdit* feld);
    void wertZeigen(const char* label, double wert);

    // Value helpers of the opening: each sets its control as an operator would.
    void kasten(const char* name, int wert);
    void option(const char* name, int wert);
    void text(const char* name, const QString& wert);
    void beschriftung(const char* name, const QString& wert);
    void rollbalken(const char* name, int wert);

    // The three folders: result server, display server, turning-target group.
    void laufwerkGewechselt(int Ordner);
    void ordnerGewechselt(int Ordner);
    void statusZeigen(int Ordner, const QString& text);
    QString& ordnerKopie(int Ordner);
    void logonPruefen();

    SystemKarteiWidget* SystemKartei = nullptr;
    QGroupBox* fraEingabe = nullptr;
    std::array<QRadioButton*, 4> AnwahlKnopf{};
    QPushButton* Schliessen = nullptr;
    QPushButton* Abbrechen = nullptr;
    QPushButton* Reset = nullptr;
    QPushButton* Logon = nullptr;
    QPushButton* cmdSchussZaehler = nullptr;
    // Logon's folder checks run off this thread; their answers are collected by the timer.
    // A status line changed since the check started keeps its new text.
    std::unique_ptr<platform::FolderLookups> logon_;
    QTimer tmrLogon;
    QElapsedTimer logonZeit_;
    std::array<int, 3> statusStand_{};   // counts the changes of each status line
    std::array<int, 3> logonStand_{};    // the counts when the check started
    std::array<bool, 3> logonGezeigt_{};
    bool oeffnung_ = false;   // inside the opening sequence
    bool schliesst_ = false;  // Abbrechen or Schliessen has begun
};

// The window; loaded on first use (which opens it), unloaded when it closes.
inline NetzwerkFenster& Netzwerk()
{
    return Fenster::Laden<NetzwerkFenster>();
}

// The localisation of the settings window, when it is loaded.
void Texte_Setzen_Netzwerk();

// Puts the records of this module back to their start values (tests start from them):
// the next load runs the creation steps again.
void NetzwerkFensterZuruecksetzen();

} // namespace rux
