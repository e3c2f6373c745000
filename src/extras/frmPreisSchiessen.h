#pragma once
// Prize shooting. Placeholder until prize shooting is built: the result file names the
// start-up sets, the restart of the prize shooting and the prize-shooting window, which
// report their calls.
#include "config/Fenster.h"
#include "config/Platzhalter.h"
#include "extras/frmSchuetzeEingabe.h"
#include "shots/SchussVerarbeiten.h"

#include <QString>
#include <array>
#include <cstdint>

namespace rux {

// Entries 1 to 30 (entry 0 is unused): the prize result files and their backup names.
inline std::array<QString, 31> PreisErgebnisDatei;
inline std::array<QString, 31> PreisErgebnisDateiAlt;

// Reads the prize-shooting settings file and puts each prize competition's name on its
// buttons and choice boxes.
inline void PreisIniLesen()
{
    PlatzhalterGerufen("PreisIniLesen");
}

// Starts the prize shooting for a new shooter.
inline void PreisSchiessenNeustart()
{
    PlatzhalterGerufen("PreisSchiessenNeustart");
}

// The protocol of all prize competitions on the strip printer, and on the page printer
// in one document.
inline void PreisStreifenDrucken()
{
    PlatzhalterGerufen("PreisStreifenDrucken");
}
inline void PreisSeitenDrucken()
{
    PlatzhalterGerufen("PreisSeitenDrucken");
}

// Swaps every prize result file with its older copy and shows the prize-shooting window
// with the competitions they finish (the stored-results window in prize shooting).
inline void PreisAlteDatenLaden()
{
    PlatzhalterGerufen("PreisAlteDatenLaden");
}

// -1 while a prize shooting is being ended and waits for the operator code lock, 0 when
// the lock was opened for operator access.
inline int16_t PreisEndeCodeAbfrage = 0;

// -1 while the next strip print of a prize shooting is to start with the strip header,
// resp. with the competition heading; the strip printer sets them back to 0.
inline int16_t PreisDruckKopfNeu = 0;
inline int16_t PreisDruckWettbewerbNeu = 0;

// The current prize competition (1 to 30) and the number the shooter has finished.
inline uint8_t PreisWettbewerbNr = 0;
inline int16_t PreisWettbewerbeFertig = 0;

// PreisTabelle(n, k): the table of prize competition n (1 to 30); column 0 is its shot
// budget (0 = none). An index outside the table reaches a scratch entry.
struct PreisTabelleTyp {
    static constexpr int Spalten = 8;
    std::array<std::array<int32_t, Spalten>, 31> Wert{};
    int32_t& operator()(int n, int k)
    {
        return (n >= 0 && n < 31 && k >= 0 && k < Spalten) ? Wert[n][k] : ausserhalb_;
    }

private:
    static inline int32_t ausserhalb_ = 0;
};
inline PreisTabelleTyp PreisTabelle;

// PreisStartModus(0): the number of the range server's message-and-start command, echoed
// in the partner's "79" line.
inline std::array<int16_t, 8> PreisStartModus{};

// The remote start of a shooter by the range server: its identification (not empty: the
// competition buttons answer the server instead of starting), the pass number echoed in
// the buttons' answers, the remote number (above 0 confirms the shooter entry at once) and
// the competition preselection of the choice window.
inline QString FernStartKennung;
inline int16_t FernStartPass = 0;
inline int16_t FernStartNummer = 0;
inline QString FernVorauswahl;

// PreisWettbewerbFreigabe(n), competitions 1 to 30: 1 = the server booked shots, the
// prize-shooting window enables the competition's button again.
inline std::array<uint8_t, 31> PreisWettbewerbFreigabe{};

// Makes competition i (1 to 30) the one being shot.
inline void PreisWettbewerbStarten(int16_t i)
{
    PlatzhalterGerufen("PreisWettbewerbStarten", i);
    PreisWettbewerbNr = static_cast<uint8_t>(i);
}

// Loads the definition of competition i and selects its target.
inline void PreisDefinitionLaden(int16_t i)
{
    PlatzhalterGerufen("PreisDefinitionLaden", i);
}

class frmPreisSchiessenForm : public Form {
public:
    static constexpr const char* FormName = "frmPreisSchiessen";
    frmPreisSchiessenForm() : Form(QString::fromLatin1(FormName)) {}

    void Show() { Sichtbar = true; }
    void Hide()
    {
        Sichtbar = false;
        PlatzhalterGerufen("frmPreisSchiessen.Hide");
    }
    bool Sichtbar = false;

    // Ends the prize shooting of the current shooter (Warnung -1: warn first when fewer
    // competitions were finished than chosen): hits are locked.
    void KnopfPEnde(int16_t Warnung)
    {
        PlatzhalterGerufen("frmPreisSchiessen.KnopfPEnde", Warnung);
        PreisEndeCodeAbfrage = -1;
        SchussSperre.Setzen(Sperrgrund::PreisEnde);
    }

    // The message label.
    struct Beschriftung {
        QString Caption;
    } lblMeldung;

    // The button of prize competition n (1 to 30), captioned with the competition's name;
    // the hit processing disables it after the competition's last shot. An index outside
    // 1..30 reaches a scratch button.
    struct Knopf {
        bool Enabled = true;
        QString Caption;
    };
    Knopf& butW(int n) { return (n >= 1 && n <= 30) ? butW_[n] : butWAusserhalb_; }

private:
    std::array<Knopf, 31> butW_{};
    Knopf butWAusserhalb_;
};

// The prize-shooting window; loaded when it is first named.
inline frmPreisSchiessenForm& frmPreisSchiessen()
{
    return Fenster::Laden<frmPreisSchiessenForm>();
}

// Puts the records of this module back to their start values (tests start from them).
inline void PreisSchiessenZuruecksetzen()
{
    PreisErgebnisDatei = std::array<QString, 31>{};
    PreisErgebnisDateiAlt = std::array<QString, 31>{};
    PreisEndeCodeAbfrage = 0;
    PreisWettbewerbNr = 0;
    PreisWettbewerbeFertig = 0;
    PreisTabelle = PreisTabelleTyp{};
    PreisStartModus = std::array<int16_t, 8>{};
    FernStartKennung.clear();
    FernStartPass = 0;
    FernStartNummer = 0;
    FernVorauswahl.clear();
    PreisWettbewerbFreigabe = std::array<uint8_t, 31>{};
    Fenster::Unload(QString::fromLatin1(frmPreisSchiessenForm::FormName));
    frmSchuetzeEingabe().mDeaktivieren = 0;
    frmSchuetzeEingabe().lblSchuetzenName = {};
    PreisDruckKopfNeu = 0;
    PreisDruckWettbewerbNeu = 0;
}

} // namespace rux
