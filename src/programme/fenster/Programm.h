#pragma once
// Programme selection: the window "Programm" in which the lane's competition programme is
// chosen (competition with its shot count, shooting time, position and series size,
// class, weapon, target, scoring and the shooter's name), its quick menu for a keyboard
// module, and the apply that makes the choice the lane's programme (SchliessenKnopf).
//
// Programm() is the module: it outlives the window and carries the start timer of the
// start-up, so an unload of the window cannot stop the start-up. Its Fenster() loads the
// window (running the load steps) when it is not loaded.
#include "config/Definitionen.h"
#include "config/fenster/Fenster.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace rux {

// 1 while the programme selection window is the active window; 0 at start-up.
inline uint8_t ProgrammAuswahlAktiv = 0;

// Start index of the weapon-kind list and the current index; 0 from the start-up.
inline int16_t WaffenartIndexStart = 0;
inline int16_t WaffenartIndex = 0;
// Start weapon-kind number and the current one; 11 from the start-up.
inline int16_t WaffenartNrStart = 0;
inline int16_t WaffenartNr = 0;
// Single-training option of the turning-target programme; 0 at start-up.
inline uint8_t Kx90EinzelTraining = 0;
// 1 while the programme selection updates the projector picture; 0 at start-up.
inline uint8_t ProjektorBildAktiv = 0;

// The choice of the window as a plain value: the apply works on this copy only, so a
// window unloaded meanwhile (a server command, the group exchange during the question)
// cannot change or break it.
struct ProgrammWahl {
    QString Ordner;  // the folder of every file list (the program folder)
    QStringList WettbewerbsDateien, ScheibenDateien, WaffenDateien, KlassenDateien;
    QStringList KlassenListe;  // entries of the class-list file (lbxKlassenListe)
    int Wettbewerb = -1, Beschuss = -1, Waffenart = -1, Klasse = -1;  // chosen indices
    int32_t ScheibenArt = 0;   // number of the chosen target entry: its target kind
    QString Serie, SchussAnzahl, SchiessZeit, Position;  // shown texts of the choice lists
    WettbewerbDef Auswahl;     // AuswahlWettbewerb
    bool Eingeben = false;
    QString Name;              // SchuetzenName
};

// The window.
class ProgrammFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Programm";
    // Heights of the window in twips: with the name keyboard, and cut off above it.
    static constexpr int HoeheVoll = 7200;
    static constexpr int HoeheKurz = 4995;

    ProgrammFenster();

    // ---- lists and competition ----------------------------------------------------------
    void LadeWettbewerbsMenu();
    void LadeScheibenMenu();
    void LadeWaffenMenu();
    void TUW_Laden(const QString& Datei);
    void LadeKlassenMenu();
    void WettbewerbAnzeigen();
    // The click reaction of the competition list: reads the chosen file and shows it.
    void Wettbewerb_Click();

    // ---- window -------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    bool Form_Unload() override;
    // Height and name entry by the quick-menu setting and Eingeben (7200 or 4995 twips).
    void HoeheAnpassen();
    void TastenSperre();
    void Taste_Click(int Index);
    void QMAuswahlHoch();
    void QMAuswahlRunter();
    void QMAuswahlUebernehmen();
    void QMSchliessenKnopf();

    // The choice as a plain value.
    ProgrammWahl Wahl() const;

    WettbewerbDef AuswahlWettbewerb;
    QString LeerzeichenVorsatz;
    // The hidden file lists (file names in the program folder) and the class-list entries.
    QStringList WettbewerbsListe, ScheibenListe, WaffenListe, KlassenListe, lbxKlassenListe;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void aufbauen();
    int klassenAnzahl() const;
    void klasseVorwaehlen();
    void vorwaehlen(QComboBox* liste, const QString& Name);
    void wertungGeklickt();

    QGroupBox *Rahmen_Wettbewerb = nullptr, *Rahmen_SchussAnzahl = nullptr, *Rahmen_SchiessZeit = nullptr,
              *Rahmen_Position = nullptr, *Rahmen_SerieGroesse = nullptr, *Rahmen_Klasse = nullptr,
              *Rahmen_Beschuss = nullptr, *Rahmen_Waffenart = nullptr, *frmWertung = nullptr,
              *Rahmen_Schuetze = nullptr, *fraNummernBlock = nullptr, *fraQuickMenu = nullptr;
    QComboBox *Wettbewerb = nullptr, *SchussAnzahl = nullptr, *SchiessZeit = nullptr, *Position = nullptr,
              *Serie = nullptr, *Klasse = nullptr, *Beschuss = nullptr, *Waffenart = nullptr;
    QLabel *Schild_SpeicherStelle = nullptr, *SpeicherStelle = nullptr;
    QCheckBox *cbxZehntel = nullptr, *cbxTeiler = nullptr, *Eingeben = nullptr, *cbxKx90EinzelTraining = nullptr;
    QLineEdit* SchuetzenName = nullptr;
    std::array<QRadioButton*, 2> Geschlecht{};
    QPushButton *Schliessen = nullptr, *Abrechen = nullptr;
    std::array<QPushButton*, 49> Taste{};
    QListWidget* lstQuickList = nullptr;
    QLabel *lblHochTaste = nullptr, *lblRunterTaste = nullptr, *lblEnterTaste = nullptr,
           *lblShutDownTaste = nullptr, *lblHochTasteBez = nullptr, *lblRunterTasteBez = nullptr,
           *lblEnterTasteBez = nullptr, *lblShutDownTasteBez = nullptr;

    bool laden_ = false;  // the load steps run: the competition list's reaction waits
    // The lane caption the name box got at load when no shooter was named. At start-up the
    // window loads before the language file does, so that caption lacks the language's
    // word ("Linie"); while the box still holds it untouched it follows the current texts.
    QString namensVorgabe_;
    QString schuetzenNameText() const;
};

// The module.
class ProgrammForm {
public:
    virtual ~ProgrammForm() = default;

    // The window, loaded (with its load steps, not shown) when it is not loaded.
    ProgrammFenster& Fenster();
    // The loaded window, or nullptr.
    ProgrammFenster* Geladen() const;

    // Loads the window when needed, shows it and makes it the active window.
    virtual void Show();
    // Quick menu: one line up, one line down, accept the line (the key dispatcher calls
    // them while the window is active). Nothing while the window is not loaded.
    virtual void QMAuswahlHoch();
    virtual void QMAuswahlRunter();
    virtual void QMSchliessenKnopf();

    // Unloads the window without applying anything.
    void AbbrechenKnopf();

    // Applies the window's choice and closes the window (loading it first when it is not
    // loaded). A call while an apply runs is ignored (logged).
    void SchliessenKnopf();
    bool AnwendenLaeuft() const { return anwenden_; }

    // The start timer: disabled at design; the start-up sets its interval and enables it,
    // and its one tick completes the start-up. It outlives an unload of the window.
    QTimer tmrInitProg;

private:
    bool anwenden_ = false;
};

// The programme selection; the one module, or the stand-in a test installed.
ProgrammForm& Programm();
// Installs a stand-in for the module (nullptr: the module again). Tests of the callers
// use it to see the calls without a window.
void ProgrammErsetzen(ProgrammForm* Ersatz);

// Puts the records of this module back to their start values (tests start from them).
void ProgrammZuruecksetzen();

} // namespace rux
