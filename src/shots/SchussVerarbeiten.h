#pragma once
// Hit processing: the one routine every hit of the lane goes through. A hit source writes
// one hit into the hand-over fields of AktDaten (XEingabe, YEingabe, TrefferTick,
// TrefferZeit, TrefferUhrzeit, and ImFenster for a slave lane's hit) and then hands it over
// with SchussUebergeben on the user-interface thread. The routine corrects the hit for the
// station, stores it as the next shot, scores it, updates series, totals and mean, copies
// the record, writes the result files, forwards the reports, prints, shows its notices,
// refreshes the display and counts and books the shot.
//
// One hit at a time. The processing lets the message queue run at a few points (after the
// network result file, before the match button at a change of position, before the next
// stage of a staged zone target, inside the zone scoring). A hit that arrives from a timer,
// the serial link, the network or a window while the queue runs there is held back and
// processed after the running hit, exactly once and in the order of arrival. The calls the
// running hit makes itself (the series fillers of the match button it presses) run at once.
#include "config/SchussDaten.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace rux {

// ---- hit lock ------------------------------------------------------------------------------

// Why hits are locked. Each reason is set and lifted on its own, so lifting one (the end of
// a scoring-key block, raising a lowered target) never lifts another (the 150-shot limit).
enum class Sperrgrund : uint8_t {
    VorStart = 1 << 0,       // the start-up has not opened the lane yet
    MaxSchuss = 1 << 1,      // the 150th shot is stored
    WertungsBlock = 1 << 2,  // a scoring-key block is full
    PreisEnde = 1 << 3,      // the last shot of a prize competition, or prize shooting ended
    ScheibeUnten = 1 << 4,   // a manually lowered target is down
    Sonstige = 1 << 5,       // locked by a plain -1 that names no reason
    KeinPreisWettbewerb = 1 << 6,  // prize shooting: the shooter has no competition running
};

// SchussSperre: -1 while any reason holds (a hit is then only counted and booked), 0 when
// hits are accepted. Reads as the Integer it always was; assigning -1 sets the reason
// "Sonstige", assigning 0 lifts every reason (start-up, new target, applying a programme).
class SchussSperreTyp {
public:
    constexpr explicit SchussSperreTyp(uint8_t gruende = 0) : gruende_(gruende) {}
    constexpr explicit SchussSperreTyp(Sperrgrund g) : gruende_(static_cast<uint8_t>(g)) {}

    void Setzen(Sperrgrund g) { gruende_ |= static_cast<uint8_t>(g); }
    void Aufheben(Sperrgrund g) { gruende_ &= static_cast<uint8_t>(~static_cast<uint8_t>(g)); }
    void AllesAufheben() { gruende_ = 0; }

    bool Gesperrt() const { return gruende_ != 0; }
    bool Hat(Sperrgrund g) const { return (gruende_ & static_cast<uint8_t>(g)) != 0; }
    uint8_t Gruende() const { return gruende_; }

    int16_t Wert() const { return gruende_ != 0 ? int16_t(-1) : int16_t(0); }
    operator int16_t() const { return Wert(); }
    SchussSperreTyp& operator=(int16_t v)
    {
        if (v != 0)
            Setzen(Sperrgrund::Sonstige);
        else
            AllesAufheben();
        return *this;
    }
    friend std::ostream& operator<<(std::ostream& os, const SchussSperreTyp& s) { return os << s.Wert(); }

private:
    uint8_t gruende_ = 0;
};

// The hit lock. Locked until the start-up opens the lane: a hit that arrives before the
// settings and definitions are loaded is never scored against empty definitions.
inline SchussSperreTyp SchussSperre{Sperrgrund::VorStart};

inline void SchussSperreSetzen(Sperrgrund g) { SchussSperre.Setzen(g); }
inline void SchussSperreAufheben(Sperrgrund g) { SchussSperre.Aufheben(g); }
// Lifts every reason (the plain "SchussSperre = 0").
inline void SchussSperreAufheben() { SchussSperre.AllesAufheben(); }

// ---- shot editor readouts ------------------------------------------------------------------

// The six readouts of the shot editor: the last processed hit as handed over, its distance
// and angle, and its corrected position. The hit processing writes them after every hit,
// whether the editor is loaded or not, so opening the editor shows the last hit; closing
// the editor sets them back to "0" until the next hit.
struct SchussEditorSchilderTyp {
    QString InputX = QStringLiteral("0");
    QString InputY = QStringLiteral("0");
    QString Radius = QStringLiteral("0");
    QString Winkel = QStringLiteral("0");
    QString OutputX = QStringLiteral("0");
    QString OutputY = QStringLiteral("0");
};
inline SchussEditorSchilderTyp SchussEditorSchilder;

// ---- state of the hit processing -------------------------------------------------------------

// 1 while server command 42 re-runs the processing after correcting a stored shot: the
// stored shots are re-evaluated, copied, written and forwarded, even while hits are locked;
// nothing new is stored, counted or booked.
inline uint8_t KorrekturLaeuft = 0;

// 1 = the next hit advances the result memory slot SpeicherNummer and saves the settings.
inline uint8_t NeueSpeicherNummer = 0;

// Processes the hit handed over in AktDaten (see above).
void SchussVerarbeiten();

// The large last-shot box's text of a shot value: with ZehntelAnzeige 1 one decimal, else
// the whole rings; both cut, never rounded.
QString LetzterSchussText(float Wert, uint8_t ZehntelAnzeige);

// True while a hit is being processed.
bool SchussVerarbeitenLaeuft();

// The hit being processed was handed over as a scoring-key filler (XEingabe = YEingabe =
// -99999 as it came, before the station's rotation and mirror moved it). Outside a hit:
// the hand-over fields as they stand.
bool UebergabeIstTastenFueller();
// Hits held back until the running hit has finished.
int SchussVerarbeitenZurueckgestellt();

// Marks a stretch inside a running hit in which the message queue runs (a wait for the
// answer to a notice, a LetQueueRun): a hit that arrives within it comes from outside and
// is held back. The hit processing marks its own queue runs; code it calls that waits for
// events may mark its wait too. Outside a running hit it does nothing.
class SchussWarteschlangenLauf {
public:
    SchussWarteschlangenLauf();
    ~SchussWarteschlangenLauf();
    SchussWarteschlangenLauf(const SchussWarteschlangenLauf&) = delete;
    SchussWarteschlangenLauf& operator=(const SchussWarteschlangenLauf&) = delete;

private:
    bool aktiv_ = false;
};

// Lets the message queue run once inside such a stretch.
void SchussWarteschlangeLaufenLassen();

// A stretch outside any hit in which no hit may be processed (a print that has swapped
// the shot records): every hit arriving within it is held back and processed when the
// outermost such stretch ends, exactly once and in the order of arrival. Opened while a
// hit runs, it holds nothing more than the running hit already does.
class SchussZurueckhalten {
public:
    SchussZurueckhalten();
    ~SchussZurueckhalten();
    SchussZurueckhalten(const SchussZurueckhalten&) = delete;
    SchussZurueckhalten& operator=(const SchussZurueckhalten&) = delete;
};

// Runs Aufgabe when no hit is being processed: at once, or right after the running hit
// and the hits held back have been processed (in the order the tasks were given).
void NachSchussVerarbeitung(std::function<void()> Aufgabe);

// ---- the hand-over ---------------------------------------------------------------------------

// The hand-over fields of one hit.
struct SchussUebergabe {
    float XEingabe = 0;
    float YEingabe = 0;
    int32_t TrefferTick = -1;
    float TrefferZeit = 0;
    QString TrefferUhrzeit;
    int16_t ImFenster = 0;
    uint8_t KorrekturLaeuft = 0;
};

// The receiver of the hits the hit sources hand over (the serial link, the filler, key and
// random hits of the series tools): the hit processing unless another one is set. A
// receiver set in its place passes each hit on to SchussVerarbeiten.
inline void (*SchussEmpfaenger)() = &SchussVerarbeiten;

// Hands the hit in the hand-over fields of AktDaten to the receiver; what every hit
// source calls.
inline void SchussUebergeben()
{
    SchussEmpfaenger();
}

// Puts the records of this module back to their start values (tests start from them).
void SchussVerarbeitenZuruecksetzen();

} // namespace rux
