#pragma once
// The four current definitions of the lane (competition, target face, weapon, class),
// their process-wide instances, and the readers and writers of their INI form.
//
// Most fields are variants: a loader stores a number or a text, as its source gives it
// (the INI readers store integer keys as 32-bit integers and text keys as texts; the
// sequential readers store numbers as doubles and "as read" values unchanged). An
// empty QVariant is the empty value of a fresh record: it reads as 0 and as "".
// Use the helpers below to read a variant as a number or a text.
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

namespace rux {

// ---- variant helpers --------------------------------------------------------------------

// Numeric value of a definition value: a number as it is, a text by its leading number
// (0 when it starts with no number), an empty value 0.
double DefZahl(const QVariant& v);
// The same rounded to a whole number (halves to the even neighbour), clamped to 32 bits.
int32_t DefGanz(const QVariant& v);
// Text form of a definition value as it is written into a file: a text as it is, a whole
// number as decimal digits, a number with a fraction in the system's number format, an
// empty value as "".
QString DefText(const QVariant& v);
// True when the value is a nonzero number (the sighting flag: -1 true, 0 false).
inline bool DefWahr(const QVariant& v) { return DefZahl(v) != 0.0; }

// Four elements addressed with the indices 1 to 4 (Zeit1..Zeit4 and the like). An index
// outside 1..4 reaches a scratch element, never memory outside the array.
template <class T>
struct Feld1bis4 {
    std::array<T, 4> Wert{};
    T& operator[](int i) { return (i >= 1 && i <= 4) ? Wert[i - 1] : ausserhalb_; }
    const T& operator[](int i) const { return (i >= 1 && i <= 4) ? Wert[i - 1] : ausserhalb_; }
    bool operator==(const Feld1bis4& o) const { return Wert == o.Wert; }

private:
    static inline T ausserhalb_{};
};

// ---- records ----------------------------------------------------------------------------

// Competition ("Wettbewerb"): how a match runs. Section XWettbewerb.
struct WettbewerbDef {
    QVariant Bezeichnung;           // name of the competition (text)
    QVariant KennNummer;            // identification number (integer)
    QVariant DisziplinID;           // discipline number of the competition database
    QVariant RegelNummer;           // rule number (text)
    QVariant WertungsRadius;        // scoring radius in 1/100 mm; negative: the weapon's AnzeigeRadius
    QVariant MaximalerDurchmesser;  // carried
    QVariant MinimalerDurchmesser;  // carried
    QVariant SchussZahl;            // match shots per position
    QVariant ProbeSchuesse;         // number of sighting shots
    QVariant SchiessZeit;           // match time in minutes (numeric value of the text)
    QVariant ProbeZeit;             // sighting time in minutes; carried
    QVariant Wertung;               // scoring code: 0/1/2 whole, tenths, hundredths; 10/11/12 with Teiler
    QVariant SchiessPosition;       // number of positions (numeric value of the text)
    QVariant Serienlaenge;          // shots per series
    QVariant DateiWaffe;            // weapon definition file
    QVariant DateiScheibe;          // target definition file; two targets: "a;b"
    QVariant DateiScheibe1;         // part of DateiScheibe before the ";"
    QVariant DateiScheibe2;         // part after the ";" (empty for one target)
    QVariant ZeitenAnzahl;          // carried
    Feld1bis4<QVariant> Zeit;       // Zeit1..Zeit4, carried
    QVariant SchussAnzahl;          // carried
    Feld1bis4<QVariant> SchussZahlen;  // SchussZahlen1..4, carried
    QVariant PositionsAnzahl;       // carried
    Feld1bis4<QVariant> Position;   // Position1..4, carried
    QVariant SerienAnzahl;          // carried
    Feld1bis4<QVariant> Serien;     // Serien1..4, carried
    QVariant StellungsAnzahl;       // derived: numeric value of SchiessPosition, at least 1
    QVariant Stellung;              // current position of the running match, 0 after a load
    QVariant GesamtSchussZahl;      // derived: StellungsAnzahl x SchussZahl
    QVariant Datei;                 // file name of the competition definition
    uint8_t EasyScore = 0;          // tag #ES#; carried
    int16_t BestenWertung = 0;      // tag #BW#: > 0 counts only that many best shots
    int16_t RingZulage = 0;         // tag #RZ#: rings added to the match total
    QString KlassenListe;           // tag #KL#: class-list file in the program folder
    QString AnfangsKlasse;          // tag #AK#: class to preselect; carried
    int16_t WertungsSchussZahl = 0; // tag #SD#: shots per scoring-key block, 0 = no limit
    uint8_t WertungsSperre = 0;     // tag #SL#: 1 locks hits once a block is full
    uint8_t AdresseVorgabe = 0;     // tag #AD#: measuring-unit address to set, 0 keeps it
    uint8_t NachKommaVorgabe = 0;   // tag #NK#: replaces NachKommaStellen when not 0

    bool operator==(const WettbewerbDef&) const = default;
};

// Target face. Section Rscheibe. Lengths in 1/100 mm unless the kind says inches.
struct ScheibenDef {
    QVariant Bezeichnung;           // name of the target
    QVariant BezeichnungKopie;      // copy of Bezeichnung taken by every load; written as Bezeichnung
    QVariant ScheibenArt;           // target kind (0,3,5 rings; 4 turning; 1,2,6,7 zones; 2000.. universal)
    QVariant KennNummer;            // id; a text beginning with "#" carries the aiming-area colour code
    QVariant AussenRadius;
    QVariant SpiegelRadius;         // radius of the black aiming mark
    QVariant ZehnerRadius;
    QVariant ZehnerRadius2;         // second value of a sequential ten-ring item "a;b"; carried
    QVariant ZehnerRingStyle;
    QVariant InnenZehnerRadius;
    QVariant InnenZehnerRingStyle;
    QVariant InnenKreuzRadius;
    QVariant InnenKreuzWinkel;
    QVariant VorhalteSpiegelRadius; // lead aiming marks (running target)
    QVariant VorhalteAbstand;
    QVariant Ringbreite;
    QVariant RingMin;               // lowest ring that carries a number
    QVariant RingMax;               // highest ring that carries a number
    QVariant RingAnzahl;
    QVariant RingNummerWinkel;
    QVariant KartonBreite;          // width of the target card
    QVariant KartonHoehe;
    QVariant Probe;                 // the lane's sighting flag: -1 sighting, 0 match
    QVariant BandVorschub;          // paper-band advance steps for this target
    QVariant HinterGrundBildDatei;  // background picture (first picture of a universal target)
    QVariant HinterGrundBildDatei2; // second background picture of a universal target
    QVariant ZoomZentrumX;
    QVariant ZoomZentrumY;
    QVariant ZoomLevels;            // fixed zoom of the hit-zone picture kinds
    QVariant OffsetX;               // offset of the target centre
    QVariant OffsetY;
    QVariant DateiName;             // drawing or zone file of the target

    bool operator==(const ScheibenDef&) const = default;
};

// Weapon. Section XWaffe.
struct WaffenDef {
    QVariant Bezeichnung;
    QVariant KennNummer;            // carried
    QVariant AnzeigeRadius;         // radius of the drawn hit mark in 1/100 mm
    QVariant Durchmesser;           // carried
    QVariant Kaliber;               // carried
    QVariant MikrofonEinstellung;   // names the section of the unit configuration file

    bool operator==(const WaffenDef&) const = default;
};

// Shooter's class. Section XKlasse.
struct KlassenDef {
    QVariant Bezeichnung;           // printed and sent with results
    QVariant KennNummer;            // carried
    QVariant AlterMax;              // carried
    QVariant AlterMin;              // carried
    QVariant KlassenNummer;         // carried
    QVariant RegelNummer;           // sent with results

    bool operator==(const KlassenDef&) const = default;
};

// The current definitions: empty at start-up, filled by the working set.
inline WettbewerbDef AktWettbewerb;
inline ScheibenDef AktScheibe;
inline WaffenDef AktWaffe;
inline KlassenDef AktKlasse;

// ---- what a reader did ------------------------------------------------------------------
// The definition readers open no window: they report what happened, and the caller shows
// the notice (DefHinweisZeigen) and lets the target view follow (ScheibeZeigen), both in
// config/DefMelden.h.

struct DefLesung {
    enum class Status : uint8_t {
        Gelesen,      // the file was read (keys it lacks took their defaults)
        Fehlt,        // no file of that name; the record is unchanged
        Abgebrochen,  // a sequential file ended early; the fields after it are unchanged
    };
    // What the target view has to do after a target reader.
    enum class Ansicht : uint8_t {
        Nichts,
        Zoomen,          // auto zoom, then lay out the direction buttons
        ZielbildZoomen,  // the same, reloading the target picture first (hit-zone targets)
        Auswaehlen,      // universal target: the target selection reads Datei1 and Datei2
    };

    Status Ergebnis = Status::Gelesen;
    // Fehlt: the text of the missing-file notice, as this reader words it.
    QString Text;

    Ansicht Folge = Ansicht::Nichts;
    QString Datei1, Datei2;         // Auswaehlen: the competition's target files
    int32_t Art = 0;                // Auswaehlen: the target kind
    bool KopieNachAuswahl = false;  // Auswaehlen: BezeichnungKopie follows the selection

    bool Gelesen() const { return Ergebnis == Status::Gelesen; }
};

// ---- INI form ---------------------------------------------------------------------------
// Each takes the full path of the file. A reader leaves the fields it does not read as
// they were; a writer replaces its keys' values in the file (creating section and file)
// and leaves every other line as it was. The keys are the rows of config/DefTabelle.h.

DefLesung WettbewerbLesen(const QString& Datei);
void WettbewerbSchreiben(const QString& Datei);
// Resets the view values as well; the caller runs the zoom (Folge Zoomen).
DefLesung ScheibeLesen(const QString& Datei);
void ScheibeSchreiben(const QString& Datei);
DefLesung WaffeLesen(const QString& Datei);
void WaffeSchreiben(const QString& Datei);
DefLesung KlasseLesen(const QString& Datei);
void KlasseSchreiben(const QString& Datei);

// The reader's result for a file that is not there: Text is the missing-file notice,
// "Datei existiert nicht:", a line break and the name (MitName), or one blank.
DefLesung DefFehlt(const QString& Datei, bool MitName = true);

// The existing file of that name, found without regard to letter case (definition files
// come from other machines); empty when there is none.
QString VorhandeneDefDatei(const QString& Datei);

// True for the universal target kinds 2000, 2100, 3000 and 3100.
bool IstUniversalArt(double art);

// Derives StellungsAnzahl (numeric value of SchiessPosition rounded, at least 1) and
// GesamtSchussZahl (StellungsAnzahl x SchussZahl) of a competition.
void WettbewerbsFelderAbleiten(WettbewerbDef& w);
// The view reset of every target load: reference ring factor 225, visible width = card
// width (also the unzoomed width), drawing area 90 %, margin 5 %, zoom step 0.
void ScheibenAnsichtZuruecksetzen();

// Puts the records of this module back to their start values (tests start from them).
void DefinitionenZuruecksetzen();

} // namespace rux
