/*
 * Builds the one table that ties each rux.ini key to its section, its field in the settings
 * record, its type and its default, and converts between field values and file text. The readers
 * and the save in Einstellungen.cpp walk this table in order, so an entry's position decides when
 * it is read and written. Entries reach their field through small accessor functions that return a
 * typed pointer into the record passed in; ZahlSetzen and FeldText then act on the type of that
 * pointer. The table is built at the first call of EinstellungenTabelle and does not change
 * afterwards. LinienNummer has to stand before the entries that take it as their default.
 */
#include "config/EinstellungenTabelle.h"

#include "platform/Paths.h"
#include "platform/vb.h"

#include <cmath>
#include <limits>
#include <utility>

namespace rux {

namespace {

using T = LinienEinstellungenTyp;
using S = EinstellungsSchluessel;

// The member pointer is a template argument, so each field gets its own plain function and the
// table can hold its address. The C++ type of the field alone picks the alternative of
// EinstellungsFeld, for instance int16_t* for LinienNummer. The pointer refers to the record
// passed in and is valid only as long as that record exists.
template <auto M>
EinstellungsFeld feld(T& e)
{
    return &(e.*M);
}

// As feld, for one element of an array field. The index too must be known at compile time, because
// the accessor receives nothing but the record; this is why the array entries are generated from
// an index_sequence and not in a run-time loop.
template <auto M, size_t I>
EinstellungsFeld element(T& e)
{
    return &(e.*M)[I];
}

// The builders below copy these names into every entry. They are initialised at program start, so
// EinstellungenTabelle must not be called from the initialiser of a global object in another
// source file, which could run earlier.
const QString kLinieX = QStringLiteral("LinieX");
const QString kDrucker = QStringLiteral("Drucker");

// The default is given in file units and held as a double whatever the field type. The readers
// cast it to int64_t and pass it through ZahlSetzen like a value from the file, so it must be
// whole and fit the field: 0.5 would arrive as 0, and 300 for a Byte field would be refused.
S zahl(const QString& abschnitt, const char* key, FeldZugriff f, EinstellungsTyp typ, double vorgabe)
{
    S s;
    s.Abschnitt = abschnitt;
    s.Schluessel = QString::fromLatin1(key);
    s.Feld = f;
    // SchluesselLesen uses Typ to tell text from numbers, while the conversions go by the pointer
    // the accessor returns. Both must agree: String on a numeric field makes std::get throw, and a
    // numeric type on a text field is refused by ZahlSetzen.
    s.Typ = typ;
    s.Vorgabe = VorgabeArt::Zahl;
    s.VorgabeZahl = vorgabe;
    return s;
}

// Text entries always belong to section LinieX. The last argument counts only with
// VorgabeArt::Text; for the program folder and the operator code the reader fetches the default
// itself at the moment it finds the key missing.
S text(const char* key, FeldZugriff f, VorgabeArt art, const QString& vorgabe = QString())
{
    S s;
    s.Abschnitt = kLinieX;
    s.Schluessel = QString::fromLatin1(key);
    s.Feld = f;
    s.Typ = EinstellungsTyp::String;
    s.Vorgabe = art;
    s.VorgabeText = vorgabe;
    return s;
}

// Shorthands for section LinieX.
S b(const char* key, FeldZugriff f, double v) { return zahl(kLinieX, key, f, EinstellungsTyp::Byte, v); }
// Takes an int16_t field, range -32768 to 32767.
S i(const char* key, FeldZugriff f, double v) { return zahl(kLinieX, key, f, EinstellungsTyp::Integer, v); }
S sgl(const char* key, FeldZugriff f, double v) { return zahl(kLinieX, key, f, EinstellungsTyp::Single, v); }
S d(const char* key, FeldZugriff f, double v) { return zahl(kLinieX, key, f, EinstellungsTyp::Double, v); }
S var(const char* key, FeldZugriff f, double v) { return zahl(kLinieX, key, f, EinstellungsTyp::Variant, v); }
S drucker(const char* key, FeldZugriff f, double v) { return zahl(kDrucker, key, f, EinstellungsTyp::Byte, v); }

// Marks an entry for AnzeigeEinstellungenLesen and gives it a separate default for that reader,
// which may differ from the one of the full read. Only numeric entries may be marked, since that
// reader stores everything through ZahlSetzen. It does not refresh working copies either, so an
// entry should not have both this mark and a copy.
S anzeige(S s, double vorgabe)
{
    s.Anzeige = true;
    s.AnzeigeVorgabe = vorgabe;
    return s;
}

// Field and copy must have the same type, or kopieren throws. With zuerst the number is stored in
// the copy and then carried into the field. This matters for a value that does not fit: 300 for a
// Byte is refused, and the side written first keeps its old value and passes it to the other. Use
// zuerst for numbers only; text is read into the field in either case, and the old copy would then
// overwrite it.
S mitKopie(S s, FeldZugriff kopie, bool zuerst = false)
{
    s.Arbeitskopie = kopie;
    s.ArbeitskopieZuerst = zuerst;
    return s;
}

// The entries are appended in index order with an empty key, because the key text is put together
// at run time. The number of indices must not exceed the length of the array field.
template <size_t... I>
void zoomStufen(std::vector<S>& t, std::index_sequence<I...>)
{
    (t.push_back(anzeige(zahl(kLinieX, "", &element<&T::ZoomStufe, I>, EinstellungsTyp::Byte, 0), 0)), ...);
    // Names the entries just appended, counted back from the end of the table, so nothing may be
    // added between the two steps. Called with 5 entries present, the table has 31 afterwards, and
    // n = 0 gives 31 - 26 + 0 = 5, the first new entry.
    for (size_t n = 0; n < sizeof...(I); ++n)
        t[t.size() - sizeof...(I) + n].Schluessel = QStringLiteral("ZoomStufe%1").arg(n);
}

// Works like zoomStufen, but each mark has its own default. The defaults, the index_sequence in
// bauen and the array FarbeErgMarke all have length 13 and have to change together.
template <size_t... I>
void ergMarken(std::vector<S>& t, std::index_sequence<I...>)
{
    // Cyan for 0 to 7, then yellow, green, light red, white, black.
    static constexpr double vorgabe[13] = {16776960, 16776960, 16776960, 16776960, 16776960,
                                           16776960, 16776960, 16776960, 65535,    904243,
                                           5462015,  16777215, 0};
    (t.push_back(zahl(kLinieX, "", &element<&T::FarbeErgMarke, I>, EinstellungsTyp::Double, vorgabe[I])), ...);
    for (size_t n = 0; n < sizeof...(I); ++n)
        t[t.size() - sizeof...(I) + n].Schluessel = QStringLiteral("FarbeErgMarke%1").arg(n);
}

// Lists the entries in the order in which they are read and saved. A new setting needs a field in
// the record and one line here; reading, saving and default handling then follow from the entry.
std::vector<S> bauen()
{
    std::vector<S> t;
    // Capacity only, to spare reallocations while the table grows; the number of entries may
    // differ from it.
    t.reserve(230);
    t.push_back(text("Bezeichnung", &feld<&T::Bezeichnung>, VorgabeArt::Text, QStringLiteral("Linie 1")));
    // Written with a lower-case n; the reader's "LinienNummer" names the same entry.
    t.push_back(i("Liniennummer", &feld<&T::LinienNummer>, 1));
    t.push_back(anzeige(b("AutoZoom", &feld<&T::AutoZoom>, 1), 1));
    t.push_back(anzeige(b("UITZoom", &feld<&T::UITZoom>, 1), 1));
    t.push_back(anzeige(b("AktuelleZoomStufe", &feld<&T::AktuelleZoomStufe>, 1), 1));
    zoomStufen(t, std::make_index_sequence<26>{});
    t.push_back(anzeige(b("SerienAnzeige", &feld<&T::SerienAnzeige>, 1), 1));
    t.push_back(anzeige(i("NummerierteTreffer", &feld<&T::NummerierteTreffer>, 1), 1));
    t.push_back(anzeige(b("TrefferKreuze", &feld<&T::TrefferKreuze>, 1), 1));
    t.push_back(b("Trefferstyle", &feld<&T::Trefferstyle>, 1));
    t.push_back(anzeige(b("MittlereTrefferLage", &feld<&T::MittlereTrefferLage>, 0), 0));
    t.push_back(b("RingScheibenAnzeige", &feld<&T::RingScheibenAnzeige>, 1));
    t.push_back(i("SpeicherNummer", &feld<&T::SpeicherNummer>, 1));
    t.push_back(b("VerbindungsArt", &feld<&T::VerbindungsArt>, 1));
    // Saving takes the value from the stored field, so a path changed only in the working copy
    // lasts until the next read and does not reach the file.
    t.push_back(mitKopie(text("NetzwerkPfad", &feld<&T::NetzwerkPfad>, VorgabeArt::Text, QStringLiteral("C:\\")),
                         &feld<&T::NetzwerkPfad_Aktiv>));
    t.push_back(mitKopie(text("AnzeigeNetzwerkPfad", &feld<&T::AnzeigeNetzwerkPfad>, VorgabeArt::Text,
                              QStringLiteral("C:\\")),
                         &feld<&T::AnzeigeNetzwerkPfad_Aktiv>));
    t.push_back(b("AnzeigeAktivieren", &feld<&T::AnzeigeAktivieren>, 0));
    t.push_back(b("NetzOK", &feld<&T::NetzOK>, 1));
    {
        S s = text("SysOpCode", &feld<&T::SysOpCode>, VorgabeArt::Bedienercode);
        // Sends the entry through the hashing branch of EinstellungenSpeichern; without it the
        // code would be written by FeldText just as it stands in the record.
        s.Geheim = true;
        t.push_back(s);
    }
    t.push_back(i("ErgMax", &feld<&T::ErgMax>, 9));
    t.push_back(sgl("XOffset", &feld<&T::XOffset>, 1));
    t.push_back(sgl("YOffset", &feld<&T::YOffset>, 1));
    // Here the two defaults differ: when the key is missing, the full read sets 1 and the display
    // read sets 0. The same holds for Uhr and CountDown.
    t.push_back(anzeige(i("Verzoegerung", &feld<&T::Verzoegerung>, 1), 0));
    t.push_back(anzeige(b("Uhr", &feld<&T::Uhr>, 1), 0));
    t.push_back(anzeige(b("CountDown", &feld<&T::CountDown>, 1), 0));
    t.push_back(b("StreuKreis", &feld<&T::StreuKreis>, 0));
    t.push_back(b("Koordinaten", &feld<&T::Koordinaten>, 0));
    t.push_back(b("MassEinheit", &feld<&T::MassEinheit>, 0));
    t.push_back(i("RefDist", &feld<&T::RefDist>, 100));
    t.push_back(b("RefDistEinheit", &feld<&T::RefDistEinheit>, 0));
    t.push_back(b("BerechnungsArt", &feld<&T::BerechnungsArt>, 1));
    t.push_back(b("NachKommaStellen", &feld<&T::NachKommaStellen>, 1));
    t.push_back(b("Modus", &feld<&T::Modus>, 1));
    // The value read goes to the working copy, which is then copied into the stored field.
    t.push_back(mitKopie(b("Papiervorschub", &feld<&T::Papiervorschub>, 1), &feld<&T::Papiervorschub_Aktiv>, true));
    t.push_back(b("Bandvorschub", &feld<&T::Bandvorschub>, 0));
    t.push_back(b("UmschaltVS", &feld<&T::UmschaltVS>, 1));
    t.push_back(b("ComPort", &feld<&T::ComPort>, 1));
    t.push_back(b("ComMode", &feld<&T::ComMode>, 0));
    t.push_back(b("RS485", &feld<&T::RS485>, 1));
    t.push_back(b("Druckmenu", &feld<&T::LinieX_Druckmenu>, 1));
    t.push_back(b("NeueScheibe", &feld<&T::NeueScheibe>, 0));
    t.push_back(b("GrossAnzeige", &feld<&T::GrossAnzeige>, 1));
    t.push_back(b("Ergebnis", &feld<&T::Ergebnis>, 1));
    t.push_back(b("Schuetze", &feld<&T::LinieX_Schuetze>, 1));
    t.push_back(b("TrefferZone", &feld<&T::TrefferZone>, 1));
    t.push_back(b("TitelDruck", &feld<&T::TitelDruck>, 1));
    t.push_back(i("Standnummer", &feld<&T::Standnummer>, 1));
    t.push_back(b("BedienfeldFarbe", &feld<&T::BedienfeldFarbe>, 0));
    t.push_back(anzeige(b("TrefferKreise", &feld<&T::TrefferKreise>, 1), 1));
    t.push_back(b("ErgebnisAnzGross", &feld<&T::ErgebnisAnzGross>, 1));
    t.push_back(b("VerzoegSer", &feld<&T::VerzoegSer>, 1));
    t.push_back(i("VerzoegAnzahl", &feld<&T::VerzoegAnzahl>, 1));
    t.push_back(i("VerzoegUSB", &feld<&T::VerzoegUSB>, 1));
    t.push_back(i("Drehung", &feld<&T::Drehung>, 0));
    t.push_back(b("Sprache", &feld<&T::SprachNr>, 0));
    t.push_back(b("SprachMode", &feld<&T::SprachMode>, 0));
    t.push_back(b("ZehntelAnzeige", &feld<&T::ZehntelAnzeige>, 1));
    t.push_back(b("Rechnerfunktion", &feld<&T::Rechnerfunktion>, 0));
    {
        S s = i("ErsteLinie", &feld<&T::ErsteLinie>, 0);
        // The reader takes the current LinienNummer of the record, which has already been read
        // because its entry comes earlier. With Liniennummer=7 and neither key in the file,
        // ErsteLinie and LetzteLinie both become 7. The 0 passed above is not used.
        s.Vorgabe = VorgabeArt::LinienNummer;
        t.push_back(s);
        // Assigning a new entry replaces the whole of s, so the kind of default has to be set
        // again.
        s = i("LetzteLinie", &feld<&T::LetzteLinie>, 0);
        s.Vorgabe = VorgabeArt::LinienNummer;
        t.push_back(s);
    }
    t.push_back(b("GruppenGroesse", &feld<&T::GruppenGroesse>, 0));
    // When the key is missing, the program folder goes into the stored field and from there into
    // the working copy.
    t.push_back(mitKopie(text("QVGruppenVerz", &feld<&T::QVGruppenVerz>, VorgabeArt::ProgrammOrdner),
                         &feld<&T::QVGruppenVerz_Aktiv>));
    t.push_back(b("AutoSensor", &feld<&T::AutoSensor>, 0));
    t.push_back(text("UCPfad", &feld<&T::UCPfad>, VorgabeArt::ProgrammOrdner));
    t.push_back(b("ServerSicherung", &feld<&T::ServerSicherung>, 0));
    t.push_back(b("KX90PCWertungsKey1", &feld<&T::KX90PCWertungsKey1>, 123));
    t.push_back(b("KX90PCWertungsKey2", &feld<&T::KX90PCWertungsKey2>, 0));
    t.push_back(i("AbfragePause", &feld<&T::AbfragePause>, 1000));
    t.push_back(b("AbfrageWiederh", &feld<&T::AbfrageWiederh>, 3));
    t.push_back(b("HDAktNeuStart", &feld<&T::HDAktNeuStart>, 0));
    t.push_back(b("HDAktNeuStartAbfrage", &feld<&T::HDAktNeuStartAbfrage>, 0));
    t.push_back(b("DisziplinAnzeige", &feld<&T::DisziplinAnzeige>, 0));
    t.push_back(b("WaffenAnzeige", &feld<&T::WaffenAnzeige>, 0));
    t.push_back(b("ScheibeAnzeige", &feld<&T::ScheibeAnzeige>, 0));
    t.push_back(b("ProbeMatchAnzeige", &feld<&T::ProbeMatchAnzeige>, 0));
    t.push_back(b("Uebertragung", &feld<&T::Uebertragung>, 0));
    t.push_back(b("NTShutDown", &feld<&T::NTShutDown>, 0));
    t.push_back(i("Zieladresse", &feld<&T::Zieladresse>, 1));
    t.push_back(b("CamWin", &feld<&T::CamWin>, 1));
    t.push_back(b("CamWinRand", &feld<&T::CamWinRand>, 1));
    t.push_back(b("CamWinSize", &feld<&T::CamWinSize>, 40));
    t.push_back(b("KartenLeser", &feld<&T::KartenLeser>, 0));
    t.push_back(b("BildGroesseEinstellen", &feld<&T::BildGroesseEinstellen>, 0));
    // The Variant entries use int32_t fields, so they also take values such as 40000 that an
    // Integer entry would refuse.
    t.push_back(var("BildSchirmPixLinks", &feld<&T::BildSchirmPixLinks>, 0));
    t.push_back(var("BildSchirmPixOben", &feld<&T::BildSchirmPixOben>, 0));
    t.push_back(var("BildSchirmPixBreite", &feld<&T::BildSchirmPixBreite>, 800));
    t.push_back(var("BildSchirmPixHoehe", &feld<&T::BildSchirmPixHoehe>, 600));
    t.push_back(b("AusgabeHardware", &feld<&T::AusgabeHardware>, 1));
    t.push_back(b("AusgabePort", &feld<&T::AusgabePort>, 0));
    t.push_back(b("ShutDownTaste", &feld<&T::ShutDownTaste>, 1));
    t.push_back(b("OptionTaste", &feld<&T::OptionTaste>, 1));
    t.push_back(b("ProbeMatchAbfrage", &feld<&T::ProbeMatchAbfrage>, 0));
    t.push_back(var("FarbeDerProbeEcke", &feld<&T::FarbeDerProbeEcke>, 0));
    t.push_back(b("ORIS", &feld<&T::ORIS>, 0));
    t.push_back(b("Protokoll", &feld<&T::Protokoll>, 0));
    t.push_back(b("ZORM0Mode", &feld<&T::ZORM0Mode>, 0));
    t.push_back(b("ZORM1Mode", &feld<&T::ZORM1Mode>, 0));
    t.push_back(b("ZORMComPort", &feld<&T::ZORMComPort>, 0));
    t.push_back(b("MasterSync", &feld<&T::MasterSync>, 0));
    t.push_back(b("ZeitSync", &feld<&T::ZeitSync>, 0));
    t.push_back(b("ZeitSyncMode", &feld<&T::ZeitSyncMode>, 0));
    t.push_back(b("ScheibenBegrenzung", &feld<&T::ScheibenBegrenzung>, 0));
    t.push_back(b("SchussSensor", &feld<&T::SchussSensor>, 0));
    t.push_back(b("AutoMatchProbe", &feld<&T::AutoMatchProbe>, 0));
    // Colours use the coding of the mark defaults in ergMarken, with red in the lowest byte: 255
    // is red, 65280 green and 65535, both together, yellow.
    t.push_back(d("FarbeAktTreffer", &feld<&T::FarbeAktTreffer>, 255));
    t.push_back(d("FarbeAktTrefferRand", &feld<&T::FarbeAktTrefferRand>, 65535));
    t.push_back(d("FarbeAllerTreffer", &feld<&T::FarbeAllerTreffer>, 65280));
    t.push_back(d("FarbeAllerTrefferRaender", &feld<&T::FarbeAllerTrefferRaender>, 65535));
    ergMarken(t, std::make_index_sequence<13>{});
    t.push_back(d("FarbeMarkTreffer", &feld<&T::FarbeMarkTreffer>, 16711680));
    t.push_back(d("FarbeMarkTrefferRand", &feld<&T::FarbeMarkTrefferRand>, 65535));
    t.push_back(b("AktTrefferHerausheben", &feld<&T::AktTrefferHerausheben>, 1));
    t.push_back(b("ErgMarkeZeigen", &feld<&T::ErgMarkeZeigen>, 0));
    t.push_back(b("TrefferAlsErgMarke", &feld<&T::TrefferAlsErgMarke>, 0));
    t.push_back(b("AktTrefferAlsErgMarke", &feld<&T::AktTrefferAlsErgMarke>, 0));
    t.push_back(b("ZufallsTreffer", &feld<&T::ZufallsTreffer>, 0));
    t.push_back(b("FehlschuesseIgnorieren", &feld<&T::FehlschuesseIgnorieren>, 0));
    t.push_back(b("ModeProgrammAuswahl", &feld<&T::ModeProgrammAuswahl>, 0));
    t.push_back(b("TastaturModulTyp", &feld<&T::TastaturModulTyp>, 0));
    t.push_back(b("NummernBlock", &feld<&T::NummernBlock>, 0));
    t.push_back(b("Funk", &feld<&T::Funk>, 0));
    t.push_back(i("ComAbfrage", &feld<&T::ComAbfrage>, 50));
    t.push_back(b("ISSFZehntel", &feld<&T::ISSFZehntel>, 0));
    t.push_back(b("ISSFTrefferPosition", &feld<&T::ISSFTrefferPosition>, 0));
    t.push_back(b("VorschubVerzoegerung", &feld<&T::VorschubVerzoegerung>, 0));
    t.push_back(b("PreisCode", &feld<&T::PreisCode>, 1));
    t.push_back(b("PreisNumLock", &feld<&T::PreisNumLock>, 0));
    t.push_back(b("TrefferVergroessern", &feld<&T::TrefferVergroessern>, 0));
    t.push_back(d("TrefferVergFaktor", &feld<&T::TrefferVergFaktor>, 200));
    t.push_back(b("DoppelRadero", &feld<&T::DoppelRadero>, 0));
    t.push_back(d("DLTOffset", &feld<&T::DLTOffset>, 0));
    t.push_back(d("DLXOffset", &feld<&T::DLXOffset>, 0));
    t.push_back(d("DLYOffset", &feld<&T::DLYOffset>, 0));
    t.push_back(d("DLZOffset", &feld<&T::DLZOffset>, 0));
    t.push_back(i("BaseAdress", &feld<&T::BaseAdress>, 2));
    t.push_back(b("SerialSyncAkt", &feld<&T::SerialSyncAkt>, 0));
    t.push_back(i("SerialSyncComPort", &feld<&T::SerialSyncComPort>, 1));
    t.push_back(b("Ballistics", &feld<&T::Ballistics>, 0));
    t.push_back(b("VertikaleSpiegelung", &feld<&T::VertikaleSpiegelung>, 0));
    t.push_back(b("BarCodeScanner", &feld<&T::BarCodeScanner>, 0));
    t.push_back(b("SchussZaehler", &feld<&T::SchussZaehler>, 0));
    t.push_back(d("SchussZGrenze", &feld<&T::SchussZGrenze>, 0));
    t.push_back(d("SchussZGrenzeakt", &feld<&T::SchussZGrenzeakt>, 0));
    t.push_back(text("SchussZMeldung", &feld<&T::SchussZMeldung>, VorgabeArt::Text,
                     QStringLiteral("Hinweis Schusszaehler")));
    t.push_back(d("SchussZStand", &feld<&T::SchussZStand>, 0));
    t.push_back(i("SchussZVielfachesNr", &feld<&T::SchussZVielfachesNr>, 1));
    t.push_back(b("HitCounter", &feld<&T::HitCounter>, 0));
    t.push_back(b("AusdruckNachMatch", &feld<&T::AusdruckNachMatch>, 0));
    t.push_back(b("LinienNrAusdrucken", &feld<&T::LinienNrAusdrucken>, 0));
    t.push_back(b("Anzeige2Aktivieren", &feld<&T::Anzeige2Aktivieren>, 0));
    t.push_back(b("Blockieren", &feld<&T::Blockieren>, 0));
    t.push_back(b("QOR3100", &feld<&T::QOR3100Verbindung>, 0));
    t.push_back(b("Projektor", &feld<&T::Projektor>, 0));
    // Both defaults lie above 32767, so an Integer field would refuse them.
    t.push_back(d("ProjektorVirtH", &feld<&T::ProjektorVirtH>, 75000));
    t.push_back(d("ProjektorVirtB", &feld<&T::ProjektorVirtB>, 100000));
    t.push_back(b("ImpulsLaenge", &feld<&T::ImpulsLaenge>, 8));
    {
        // The file holds the speed-of-sound factor times 1000.
        S s = d("SchallFaktor", &feld<&T::SchallFaktor>, 1000);
        // Reading divides by the factor and saving multiplies by it: 1500 in the file becomes 1.5
        // in the record and is written as 1500 again. The default is in file units as well, so
        // 1000 yields 1.0. The factor must not be 0.
        s.Faktor = 1000;
        t.push_back(s);
    }
    t.push_back(b("InterneLageberechnung", &feld<&T::InterneLageberechnung>, 0));
    t.push_back(b("OnlineAnzeige", &feld<&T::OnlineAnzeige>, 1));
    t.push_back(b("ShutDownStattDruck", &feld<&T::ShutDownStattDruck>, 0));
    t.push_back(b("FreierSlave", &feld<&T::FreierSlave>, 0));
    t.push_back(b("DoppelerUnterdrueckung", &feld<&T::DoppelerUnterdrueckung>, 1));
    {
        // Read only: a value entered by hand survives every save.
        S s = d("Weg", &feld<&T::Weg>, 0);
        s.Geschrieben = false;
        t.push_back(s);
        // The new entry starts with its own flags, so Geschrieben has to be cleared a second time.
        s = b("DoppelTrigger", &feld<&T::DoppelTrigger>, 0);
        s.Geschrieben = false;
        t.push_back(s);
    }

    t.push_back(anzeige(drucker("DruckEin", &feld<&T::DruckEin>, 0), 0));
    t.push_back(anzeige(drucker("DruckNummer", &feld<&T::DruckNummer>, 0), 0));
    t.push_back(drucker("Netzwerk", &feld<&T::Drucker_Netzwerk>, 0));
    // Protokoll is also a key of section LinieX. The section keeps the two entries apart, and each
    // has its own field.
    t.push_back(drucker("Protokoll", &feld<&T::Drucker_Protokoll>, 0));
    t.push_back(drucker("Druckertyp", &feld<&T::Druckertyp>, 0));
    t.push_back(drucker("PlusPfad", &feld<&T::PlusPfad>, 1));
    t.push_back(drucker("DruckKopf", &feld<&T::DruckKopf>, 0));
    t.push_back(drucker("DruckZoom", &feld<&T::DruckZoom>, 0));
    t.push_back(drucker("DruckXPos", &feld<&T::DruckXPos>, 0));
    t.push_back(drucker("DruckYPos", &feld<&T::DruckYPos>, 0));
    t.push_back(drucker("DruckVolumen", &feld<&T::DruckVolumen>, 0));
    t.push_back(drucker("DruckArt", &feld<&T::DruckArt>, 0));
    return t;
}

// Compares in int64_t, before any narrowing, with both limits included: for uint8_t 0 and 255
// pass, -1 and 256 do not.
template <class Int>
bool passt(int64_t wert)
{
    return wert >= int64_t(std::numeric_limits<Int>::min()) && wert <= int64_t(std::numeric_limits<Int>::max());
}

} // namespace

const std::vector<EinstellungsSchluessel>& EinstellungenTabelle()
{
    // Built once, at the first call, even if several threads arrive together. As the vector is
    // const and lives to the end of the program, references to its entries stay valid.
    static const std::vector<EinstellungsSchluessel> tabelle = bauen();
    return tabelle;
}

EinstellungsTyp FeldTypVon(const EinstellungsFeld& f)
{
    // Indexed by the position of the alternative held in EinstellungsFeld, so the order here must
    // match the order of the variant's types. An alternative added there needs an entry here, and
    // its own case in FeldText and ZahlSetzen.
    static constexpr EinstellungsTyp typen[] = {EinstellungsTyp::Byte,   EinstellungsTyp::Integer,
                                                EinstellungsTyp::Single, EinstellungsTyp::Double,
                                                EinstellungsTyp::Variant, EinstellungsTyp::String};
    return typen[f.index()];
}

QString SysOpCodeVorgabe()
{
    // The installation sets its operator code in platform.ini; a lane without that
    // setting falls back to the one-digit code "5". This is the only place that digit
    // stands: it is used only while rux.ini has no SysOpCode, and is stored hashed at the
    // next save like any other code.
    return platform::PlatformSetting(QStringLiteral("Bediener"), QStringLiteral("SysOpCode"),
                                     QStringLiteral("5"));
}

// Gives the text for the file, the reverse of ZahlSetzen. The record is not changed; it is taken
// by non-const reference because the accessors return writable pointers. Entries marked Geheim are
// handled by EinstellungenSpeichern before it gets here, as a text field is returned exactly as
// stored.
QString FeldText(LinienEinstellungenTyp& satz, const EinstellungsSchluessel& s)
{
    const EinstellungsFeld f = s.Feld(satz);
    switch (f.index()) {
    // The byte is promoted to int, so 65 gives the text "65" and not a letter.
    case 0: return QString::number(*std::get<uint8_t*>(f));
    case 1: return QString::number(*std::get<int16_t*>(f));
    // Multiplied in double, then narrowed back to float, so that the text is made from a
    // single-precision value. Left as a double, a stored 0.1 would carry the digits
    // 0.100000001490116.
    case 2: return vb::CStr(float(double(*std::get<float*>(f)) * s.Faktor));
    case 3: return vb::CStr(*std::get<double*>(f) * s.Faktor);
    case 4: return QString::number(*std::get<int32_t*>(f));
    default: return *std::get<QString*>(f);
    }
}

// Stores a number in the entry's field, or in ziel when one is given, which SchluesselLesen uses
// to fill a working copy first. The type of the target decides the range. A number outside it
// returns false and changes nothing, and the readers go on without putting the default in its
// place: CamWinSize=300 at program start leaves the field at 0, not 40.
bool ZahlSetzen(LinienEinstellungenTyp& satz, const EinstellungsSchluessel& s, int64_t wert, FeldZugriff ziel)
{
    const EinstellungsFeld f = (ziel ? ziel : s.Feld)(satz);
    switch (f.index()) {
    case 0:
        if (!passt<uint8_t>(wert))
            return false;
        *std::get<uint8_t*>(f) = uint8_t(wert);
        return true;
    case 1:
        if (!passt<int16_t>(wert))
            return false;
        *std::get<int16_t*>(f) = int16_t(wert);
        return true;
    // No range check is needed, since float and double both cover the whole range of int64_t; very
    // large numbers are merely rounded, in a float from above 16777216. As wert is whole, the
    // finest step a file value can express is 1 / Faktor.
    case 2: *std::get<float*>(f) = float(double(wert) / s.Faktor); return true;
    case 3: *std::get<double*>(f) = double(wert) / s.Faktor; return true;
    case 4:
        if (!passt<int32_t>(wert))
            return false;
        *std::get<int32_t*>(f) = int32_t(wert);
        return true;
    // Text fields take no number and stay as they are.
    default: return false;
    }
}

} // namespace rux
