// Accepting the settings window: every setting it edits makes the round trip through
// rux.ini, lines the writer does not own stay byte for byte, values that do not fit keep
// the stored ones, the operator code is stored hashed, and the side effects of the
// changed settings reach the windows and the placeholders.
#include "settings/UebernehmenTestHilfe.h"

#include "config/EinstellungenTabelle.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/Bedienfeld.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "settings/fenster/Steuerelemente.h"
#include "settings/fenster/Uebernehmen.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"
#include "config/SchussDaten.h"
#include "shots/Tabellen.h"
#include "support/Elemente.h"
#include "support/Geraetefenster.h"
#include "support/Platzhalter.h"

#include <QImage>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <functional>

namespace {

using ruxtest::Element;
using ruxtest::UebernehmenTest;
using rux::LinienEinstellungen;
using rux::LinienEinstellungenTyp;
using rux::NetzwerkArbeitskopien;

// ---- round trip, one row of the master list at a time ---------------------------------------

struct RundFall {
    // One change and its expected effect: aendern acts on the open window, erwartet does the same
    // to a copy of the settings record. A field missing from erwartet makes the comparison of the
    // whole record fail.
    std::string name;
    std::function<void(rux::NetzwerkFenster&)> aendern;
    std::function<void(LinienEinstellungenTyp&)> erwartet;
};

// Shows the case name in GoogleTest messages, where the two function objects would otherwise
// appear as raw bytes.
void PrintTo(const RundFall& f, std::ostream* os)
{
    *os << f.name;
}

// The working copy takes Wert; the setting is expected to read back as Erwartet.
template <class K, class W, class F, class V>
RundFall Feld(const char* name, K NetzwerkArbeitskopien::*kopie, W wert, F LinienEinstellungenTyp::*feld,
              V erwartet)
{
    // Both lambdas capture by value, because they run long after this call has returned. Wert and
    // erwartet are separate since some settings are stored shifted: 20 slots are stored as ErgMax
    // 19 and output port 4 as 3.
    return {name, [=](rux::NetzwerkFenster& f) { f.Kopie.*kopie = static_cast<K>(wert); },
            [=](LinienEinstellungenTyp& e) { e.*feld = static_cast<F>(erwartet); }};
}

// A flag of the working copies turned on.
template <class F>
RundFall Flagge(const char* name, uint8_t NetzwerkArbeitskopien::*kopie, F LinienEinstellungenTyp::*feld)
{
    // Suits flags that are 0 in the settings the fixture reads. For one that is already 1 the case
    // would change nothing and stop at the ASSERT_NE of the test.
    return Feld(name, kopie, 1, feld, 1);
}

// The change and the expectation both build their path through this function, so they agree
// whatever temporary folder the test runs in.
QString Ordner(const char* name)
{
    return rux::platform::ProgramFolder() + QLatin1Char('/') + QLatin1String(name);
}

template <class W>
W* ImDialog(const char* dialog, const char* name)
{
    // The dialog is looked up by window name and is not loaded here. It must therefore already be
    // loaded when Oeffnen() returns, as aendern runs straight after it.
    return Element<W>(rux::Fenster::Suchen(QLatin1String(dialog)), name);
}

std::vector<RundFall> RundFaelle()
{
    using K = NetzwerkArbeitskopien;
    using E = LinienEinstellungenTyp;
    // The table is built before any fixture has been set up. Anything that depends on the test's
    // folder, such as Ordner(), is therefore called inside the lambdas, which run with the test.
    std::vector<RundFall> f = {
        // tab 0
        {"NetzwerkPfad", [](rux::NetzwerkFenster& w) { w.Kopie.NetzwerkPfad = Ordner("erg2"); },
         [](E& e) { e.NetzwerkPfad = Ordner("erg2"); }},
        Feld("VerbindungsArt", &K::VerbindungsArt, 0, &E::VerbindungsArt, 0),
        Flagge("ServerSicherung", &K::ServerSicherung, &E::ServerSicherung),
        // tab 1 and its two dialogs
        Feld("Modus", &K::Modus, 4, &E::Modus, 4),
        {"SchussZaehler",
         [](rux::NetzwerkFenster&) {
             // These settings are changed through the dialog's own widgets and not through
             // w.Kopie, so the case also covers the way from the dialog into the settings on
             // accept.
             ImDialog<QCheckBox>("frmSchussZaehler", "chkSchussZaehler")->setChecked(true);
             ImDialog<QLineEdit>("frmSchussZaehler", "tbxSchussZGrenze")->setText(QStringLiteral("250"));
             ImDialog<QPlainTextEdit>("frmSchussZaehler", "tbxSchussZMeldung")->setPlainText(QStringLiteral("Zaehler voll"));
         },
         [](E& e) {
             // One dialog writes three fields, and all of them have to be listed because the
             // complete record is compared.
             e.SchussZaehler = 1;
             e.SchussZGrenze = 250;
             e.SchussZMeldung = QStringLiteral("Zaehler voll");
         }},
        {"Preisschiessen",
         [](rux::NetzwerkFenster&) {
             // This flag is switched off, the reverse of most cases here, so the stored value has
             // to be on for the case to count as a change.
             ImDialog<QCheckBox>("frmPreisschiessenEinstellung", "chkPreisCode")->setChecked(false);
             ImDialog<QRadioButton>("frmPreisschiessenEinstellung", "optVerbinden2")->setChecked(true);
         },
         [](E& e) {
             e.PreisCode = 0;
             e.QOR3100Verbindung = 2;
         }},
        // tab 2
        Feld("BerechnungsArt", &K::BerechnungsArt, 3, &E::BerechnungsArt, 3),
        Feld("NachKommaStellen", &K::NachKommaStellen, 2, &E::NachKommaStellen, 2),
        Feld("Drehung", &K::Drehung, -45, &E::Drehung, -45),
        Flagge("VertikaleSpiegelung", &K::VertikaleSpiegelung, &E::VertikaleSpiegelung),
        Flagge("AutoSensor", &K::AutoSensor, &E::AutoSensor),
        Feld("XOffset", &K::XOffset, 2, &E::XOffset, 2),
        Feld("YOffset", &K::YOffset, -3, &E::YOffset, -3),
        // tab 3
        Flagge("DoppelRadero", &K::DoppelRadero, &E::DoppelRadero),
        Feld("BaseAdress", &K::BaseAdress, 7, &E::BaseAdress, 7),
        Feld("DLXOffset", &K::DLXOffset, 12, &E::DLXOffset, 12),
        Feld("DLYOffset", &K::DLYOffset, -3, &E::DLYOffset, -3),
        Feld("DLZOffset", &K::DLZOffset, 50000, &E::DLZOffset, 50000),
        Feld("DLTOffset", &K::DLTOffset, 4, &E::DLTOffset, 4),
        // tab 4
        {"AnzeigeNetzwerkPfad", [](rux::NetzwerkFenster& w) { w.Kopie.AnzeigeNetzwerkPfad = Ordner("anz2"); },
         [](E& e) { e.AnzeigeNetzwerkPfad = Ordner("anz2"); }},
        Flagge("AnzeigeAktivieren", &K::AnzeigeAktivieren, &E::AnzeigeAktivieren),
        Flagge("Anzeige2Aktivieren", &K::Anzeige2Aktivieren, &E::Anzeige2Aktivieren),
        // tab 5
        Feld("DruckZoom", &K::DruckZoom, 120, &E::DruckZoom, 120),
        Feld("DruckXPos", &K::DruckXPos, 15, &E::DruckXPos, 15),
        Feld("DruckYPos", &K::DruckYPos, 9, &E::DruckYPos, 9),
        Flagge("DruckKopf", &K::DruckKopf, &E::DruckKopf),
        Feld("TitelDruck", &K::TitelDruck, 0, &E::TitelDruck, 0),
        Flagge("Drucker_Protokoll", &K::Drucker_Protokoll, &E::Drucker_Protokoll),
        Flagge("Drucker_Netzwerk", &K::Drucker_Netzwerk, &E::Drucker_Netzwerk),
        Flagge("DruckEin", &K::DruckEin, &E::DruckEin),
        Flagge("LinienNrAusdrucken", &K::LinienNrAusdrucken, &E::LinienNrAusdrucken),
        Flagge("ORIS", &K::ORIS, &E::ORIS),
        Flagge("AusdruckNachMatch", &K::AusdruckNachMatch, &E::AusdruckNachMatch),
        // tab 6 (the operator code has tests of its own)
        Feld("LinienNummer", &K::LinienNummer, 12, &E::LinienNummer, 12),
        Feld("Standnummer", &K::Standnummer, 9, &E::Standnummer, 9),
        Feld("Speicherstellen", &K::Slots, 20, &E::ErgMax, 19),
        Flagge("ZeitSync", &K::ZeitSync, &E::ZeitSync),
        Feld("ZeitSyncMode", &K::ZeitSyncMode, 1, &E::ZeitSyncMode, 1),
        Flagge("ScheibenBegrenzung", &K::ScheibenBegrenzung, &E::ScheibenBegrenzung),
        Flagge("Blockieren", &K::Blockieren, &E::Blockieren),
        // tab 7
        Feld("PlusPfad", &K::PlusPfad, 2, &E::PlusPfad, 2),
        {"CamWin",
         [](rux::NetzwerkFenster& w) {
             // Two check boxes make one stored number: on together with automatic gives 2, on
             // alone gives 1. Setting just the second box would leave 0 and the case would change
             // nothing.
             w.Kopie.CamWinEin = 1;
             w.Kopie.CamWinAutomatik = 1;
         },
         [](E& e) { e.CamWin = 2; }},
        Feld("CamWinRand", &K::CamWinRand, 7, &E::CamWinRand, 7),
        Feld("CamWinSize", &K::CamWinSize, 55, &E::CamWinSize, 55),
        Flagge("KartenLeser", &K::KartenLeser, &E::KartenLeser),
        Flagge("BildGroesseEinstellen", &K::BildGroesseEinstellen, &E::BildGroesseEinstellen),
        Feld("BildSchirmPixLinks", &K::BildSchirmPixLinks, 20, &E::BildSchirmPixLinks, 20),
        Feld("BildSchirmPixOben", &K::BildSchirmPixOben, 30, &E::BildSchirmPixOben, 30),
        Feld("BildSchirmPixBreite", &K::BildSchirmPixBreite, 1024, &E::BildSchirmPixBreite, 1024),
        Feld("BildSchirmPixHoehe", &K::BildSchirmPixHoehe, 768, &E::BildSchirmPixHoehe, 768),
        Flagge("Projektor", &K::Projektor, &E::Projektor),
        Flagge("SchussSensor", &K::SchussSensor, &E::SchussSensor),
        Flagge("BarCodeScanner", &K::BarCodeScanner, &E::BarCodeScanner),
        // tab 8: Sprache_2.ini is in the program folder
        Feld("SprachNr", &K::SprachNr, 2, &E::SprachNr, 2),
        // tab 9
        Feld("Rechnerfunktion", &K::Rechnerfunktion, 1, &E::Rechnerfunktion, 1),
        Flagge("FreierSlave", &K::FreierSlave, &E::FreierSlave),
        {"QVGruppenVerz", [](rux::NetzwerkFenster& w) { w.Kopie.QVGruppenVerz = Ordner("gruppe2"); },
         [](E& e) { e.QVGruppenVerz = Ordner("gruppe2"); }},
        Feld("KX90PCWertungsKey1", &K::KX90PCWertungsKey1, 99, &E::KX90PCWertungsKey1, 99),
        Feld("KX90PCWertungsKey2", &K::KX90PCWertungsKey2, 5, &E::KX90PCWertungsKey2, 5),
        {"ErsteLinie", [](rux::NetzwerkFenster& w) { w.Kopie.ErsteLinie = 2; },
         [](E& e) {
             // The group size is worked out from both line numbers during the accept and has no
             // change of its own here. Moving the first line up therefore also shrinks the group,
             // to 2.
             e.ErsteLinie = 2;
             e.GruppenGroesse = 2;
         }},
        {"LetzteLinie", [](rux::NetzwerkFenster& w) { w.Kopie.LetzteLinie = 8; },
         [](E& e) {
             // The counterpart at the other end: a later last line lets the group grow to 7, with
             // the first line left as it was read.
             e.LetzteLinie = 8;
             e.GruppenGroesse = 7;
         }},
        Feld("AusgabeHardware", &K::AusgabeHardware, 3, &E::AusgabeHardware, 3),
        Feld("AusgabePort", &K::AusgabePort, 4, &E::AusgabePort, 3),
        Feld("MasterSync", &K::MasterSync, 1, &E::MasterSync, 1),
        Flagge("SerialSyncAkt", &K::SerialSyncAkt, &E::SerialSyncAkt),
        Feld("SerialSyncComPort", &K::SerialSyncComPort, 9, &E::SerialSyncComPort, 9),
        // tab 10
        {"BedienfeldFarbe",
         [](rux::NetzwerkFenster&) {
             // Set through the combo box, so the index has to travel from the widget into the
             // stored colour number; both are 4.
             Element<QComboBox>(rux::Fenster::Suchen(QStringLiteral("Netzwerk")), "cmbFarbe")->setCurrentIndex(4);
         },
         [](E& e) { e.BedienfeldFarbe = 4; }},
        {"DruckknopfNeueScheibe",
         [](rux::NetzwerkFenster& w) {
             // The two values describe the same button and are changed as a pair: the print menu
             // off and the new target on.
             w.Kopie.Druckmenu = 0;
             w.Kopie.NeueScheibe = 1;
         },
         [](E& e) {
             e.LinieX_Druckmenu = 0;
             e.NeueScheibe = 1;
         }},
        Feld("OnlineAnzeige", &K::OnlineAnzeige, 3, &E::OnlineAnzeige, 3),
        Feld("OptionTaste", &K::OptionTaste, 0, &E::OptionTaste, 0),
        Feld("ShutDownTaste", &K::ShutDownTaste, 0, &E::ShutDownTaste, 0),
        // tab 11
        Flagge("ProbeMatchAbfrage", &K::ProbeMatchAbfrage, &E::ProbeMatchAbfrage),
        Flagge("HDAktNeuStart", &K::HDAktNeuStart, &E::HDAktNeuStart),
        Flagge("HDAktNeuStartAbfrage", &K::HDAktNeuStartAbfrage, &E::HDAktNeuStartAbfrage),
        Feld("NTShutDown", &K::pNTShutdown, 3, &E::NTShutDown, 3),
        Flagge("AutoMatchProbe", &K::AutoMatchProbe, &E::AutoMatchProbe),
        Feld("TastaturModulTyp", &K::TastaturModulTyp, 2, &E::TastaturModulTyp, 2),
        Feld("ModeProgrammAuswahl", &K::ModeProgrammAuswahl, 1, &E::ModeProgrammAuswahl, 1),
        Flagge("ShutDownStattDruck", &K::ShutDownStattDruck, &E::ShutDownStattDruck),
        // tab 12
        Feld("ZORM0Mode", &K::ZORM0Mode, 1, &E::ZORM0Mode, 1),
        Feld("ZORM1Mode", &K::ZORM1Mode, 1, &E::ZORM1Mode, 1),
        Feld("ZORMComPort", &K::ZORMComPort, 17, &E::ZORMComPort, 17),
        // tab 13
        Feld("VorschubVerzoegerung", &K::VorschubVerzoegerung, 35, &E::VorschubVerzoegerung, 35),
        Feld("UmschaltVS", &K::UmschaltVS, 8, &E::UmschaltVS, 8),
        Feld("Papiervorschub", &K::Papiervorschub, 12, &E::Papiervorschub, 12),
        Flagge("Bandvorschub", &K::Bandvorschub, &E::Bandvorschub),
        // tab 14 and the hit-display dialog
        Feld("GrossAnzeige", &K::GrossAnzeige, 0, &E::GrossAnzeige, 0),
        Flagge("ISSFZehntel", &K::ISSFZehntel, &E::ISSFZehntel),
        Feld("ZehntelAnzeige", &K::ZehntelAnzeige, 0, &E::ZehntelAnzeige, 0),
        Feld("Ergebnis", &K::Ergebnis, 0, &E::Ergebnis, 0),
        Feld("ErgebnisAnzGross", &K::ErgebnisAnzGross, 0, &E::ErgebnisAnzGross, 0),
        Feld("FarbeDerProbeEcke", &K::FarbeDerProbeEcke, 0x00FF8040, &E::FarbeDerProbeEcke, 0x00FF8040),
        Flagge("DisziplinAnzeige", &K::DisziplinAnzeige, &E::DisziplinAnzeige),
        Flagge("WaffenAnzeige", &K::WaffenAnzeige, &E::WaffenAnzeige),
        Flagge("ScheibeAnzeige", &K::ScheibeAnzeige, &E::ScheibeAnzeige),
        Flagge("ProbeMatchAnzeige", &K::ProbeMatchAnzeige, &E::ProbeMatchAnzeige),
        Flagge("ISSFTrefferPosition", &K::ISSFTrefferPosition, &E::ISSFTrefferPosition),
        {"Trefferdarstellung",
         [](rux::NetzwerkFenster&) {
             // Colours are set on the dialog's colour fields. The number at the end of
             // shpErgebnisWert12 is the index into FarbeErgMarke, so exactly element 12 may change
             // in that array.
             ImDialog<rux::Farbfeld>("frmTrefferDarstellung", "shpAktuellerTreffer")->setBackColor(0x00123456);
             ImDialog<rux::Farbfeld>("frmTrefferDarstellung", "shpErgebnisWert12")->setBackColor(0x00654321);
             ImDialog<QCheckBox>("frmTrefferDarstellung", "chkNurAktuellenTreffer")->setChecked(true);
         },
         [](E& e) {
             e.FarbeAktTreffer = 0x00123456;
             e.FarbeErgMarke[12] = 0x00654321;
             e.AktTrefferAlsErgMarke = 1;
         }},
    };
    return f;
}

class RundreiseTest : public UebernehmenTest, public ::testing::WithParamInterface<RundFall> {};

// Lines of rux.ini that are no key the writer owns: comments, blank lines, section heads,
// foreign keys and sections, byte for byte and in order.
QList<QByteArray> FremdeZeilen(const QByteArray& datei)
{
    // Collects the keys the writer owns from the table of settings, as "section/key" in lower
    // case. The section is part of it because the same key name in a foreign section must still
    // count as foreign.
    QSet<QString> eigene;
    for (const rux::EinstellungsSchluessel& s : rux::EinstellungenTabelle())
        if (s.Geschrieben)
            eigene.insert(s.Abschnitt.toLower() + QLatin1Char('/') + s.Schluessel.toLower());
    QList<QByteArray> zeilen;
    QString abschnitt;
    // Splitting at the line feed leaves the carriage return on the end of each line, so a change
    // of line endings shows in the comparison as well.
    for (const QByteArray& z : datei.split('\n')) {
        const QString t = QString::fromLatin1(z).trimmed();
        // Remembers the section for the lines that follow. The head has no '=' and falls through
        // to the end, so heads are compared along with the foreign lines.
        if (t.startsWith(QLatin1Char('[')))
            abschnitt = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).toLower();
        const int gleich = t.indexOf(QLatin1Char('='));
        // A '=' in the first place means there is no key name, so such a line is kept. A
        // commented-out key is kept too, as its name starts with the comment sign and matches no
        // entry.
        if (gleich > 0 && eigene.contains(abschnitt + QLatin1Char('/') + t.left(gleich).trimmed().toLower()))
            continue;
        // Stores the raw line and not the trimmed copy, which served for recognising the key;
        // blanks at either end must survive the accept.
        zeilen << z;
    }
    return zeilen;
}

TEST_P(RundreiseTest, NurDieGeaenderteEinstellungAendertSich)
{
    // Written for every case, though one needs it: without a usable file for language 2 the
    // SprachNr case would keep its old language.
    tmp.write(QStringLiteral("Sprache_2.ini"), rux::SprachDateiMuster());
    Lesen();
    const QByteArray vorher = tmp.read(QStringLiteral("rux.ini"));
    // Starts from all settings as they were read and changes what the case names. Comparing the
    // full record afterwards also catches settings that moved without being asked to.
    LinienEinstellungenTyp erwartet = LinienEinstellungen;
    GetParam().erwartet(erwartet);
    // Guards the table itself. If the fixture's start value already equalled the new one, the
    // round trip would succeed without writing anything.
    ASSERT_NE(Satz(erwartet), Satz(LinienEinstellungen)) << "the case changes nothing";

    // Works on the window after it was filled from the settings; a change made earlier would be
    // overwritten by that filling.
    GetParam().aendern(Oeffnen());
    Annehmen();

    EXPECT_FALSE(Offen());
    const LinienEinstellungenTyp gelesen = NeuGelesen();
    // The record is read back from the file, so a value that reached memory but not rux.ini fails
    // here.
    EXPECT_EQ(Satz(gelesen), Satz(erwartet));
    EXPECT_EQ(FremdeZeilen(tmp.read(QStringLiteral("rux.ini"))), FremdeZeilen(vorher));
}

// GoogleTest accepts test names made of letters, digits and underscores and wants them unique, so
// a new row needs a name of that form that is not used yet.
INSTANTIATE_TEST_SUITE_P(Stammliste, RundreiseTest, ::testing::ValuesIn(RundFaelle()),
                         [](const ::testing::TestParamInfo<RundFall>& i) { return i.param.name; });

// ---- accepting as it stands -------------------------------------------------------------------

TEST_F(UebernehmenTest, OhneAenderungBleibtAllesUndDieSerielleVerbindungKommtWieder)
{
    Lesen();
    // Marks the line as registered, so that the check further down can tell whether the accept
    // cleared it. A change of line or stand sets it to 0, as a later test shows.
    rux::LinieAngemeldet = 1;
    const QStringList vorher = Satz(LinienEinstellungen);
    const QByteArray datei = tmp.read(QStringLiteral("rux.ini"));
    rux::frmMain().Load();
    // A QPointer turns null when its window is destroyed. That tells a window loaded anew from the
    // old one kept open, which IsLoaded() alone could not.
    QPointer<rux::frmMainFenster> alt = rux::frmMainFensterWennGeladen();

    Oeffnen();
    Annehmen();

    const LinienEinstellungenTyp gelesen = NeuGelesen();
    EXPECT_EQ(Satz(gelesen), vorher);
    // File and memory are both compared with the state before: an accept without a change must not
    // round, clamp or reset anything on its way through the working copies.
    EXPECT_EQ(Satz(LinienEinstellungen), vorher);
    // Keys the window does not edit, and the one it only reads.
    EXPECT_EQ(gelesen.SprachMode, 3);
    EXPECT_EQ(gelesen.UCPfad, QStringLiteral("X:\\UC"));
    EXPECT_EQ(gelesen.HitCounter, 1);
    EXPECT_EQ(FremdeZeilen(tmp.read(QStringLiteral("rux.ini"))), FremdeZeilen(datei));
    // An unchanged lane and stand keep the registration.
    EXPECT_EQ(rux::LinieAngemeldet, 1);
    // The serial-link window was closed and loaded anew, hidden.
    EXPECT_TRUE(alt.isNull());
    EXPECT_TRUE(rux::frmMain().IsLoaded());
}

TEST_F(UebernehmenTest, DieKnoepfeDesBedienfeldsZeigenDieNeuenEinstellungen)
{
    ruxtest::DeutscheSprache deutsch;
    // Starts from the opposite of what is set below, so none of the expected faces can be left
    // over from the beginning.
    Lesen("BedienfeldFarbe=0\r\nDruckmenu=1\r\nNeueScheibe=0\r\n");
    // Draws the button with the old settings first. The new caption below then has to come from
    // the accept.
    rux::Bedienfeld().Druck_Knopf();
    rux::NetzwerkFenster& w = Oeffnen();
    Element<QComboBox>(&w, "cmbFarbe")->setCurrentIndex(4);
    w.Kopie.Druckmenu = 0;
    w.Kopie.NeueScheibe = 1;
    Annehmen();
    EXPECT_EQ(rux::Bedienfeld().Gesicht(rux::BedienfeldForm::Druck).Caption, rux::Sprache.Bedienfeld.NeueScheibe);
    EXPECT_EQ(rux::Bedienfeld().Gesicht(rux::BedienfeldForm::Start).Farbe, rux::FarbCode(4));
    // The start button changes its colour but keeps its caption; the print button is the one that
    // gets another text.
    EXPECT_EQ(rux::Bedienfeld().Gesicht(rux::BedienfeldForm::Start).Caption, rux::Sprache.Bedienfeld.Start);
}

TEST_F(UebernehmenTest, EinAndererStandOderEineAndereLinieMeldetDieLinieNeuAn)
{
    struct Fall { const char* name; double linie; double stand; int linieDanach; int standDanach; };
    for (const Fall& f : {Fall{"Stand", 3, 8, 3, 8}, Fall{"Linie", 6, 4, 6, 4}}) {
        SCOPED_TRACE(f.name);
        Lesen();
        // Set again in each round, because the accept of the round before has cleared it.
        rux::LinieAngemeldet = 1;
        rux::NetzwerkFenster& w = Oeffnen();
        w.Kopie.LinienNummer = f.linie;
        w.Kopie.Standnummer = f.stand;
        Annehmen();
        EXPECT_EQ(rux::LinieAngemeldet, 0);
        EXPECT_EQ(LinienEinstellungen.LinienNummer, f.linieDanach);
        EXPECT_EQ(LinienEinstellungen.Standnummer, f.standDanach);
    }
}

TEST_F(UebernehmenTest, EineLetzteLinieVorDerErstenBehaeltDieGruppengroesse)
{
    Lesen();
    rux::NetzwerkFenster& w = Oeffnen();
    // The last line is put before the first. Both numbers are stored as entered, but no group size
    // can be formed from them, so the 3 that was read stays.
    w.Kopie.ErsteLinie = 10;
    w.Kopie.LetzteLinie = 5;
    Annehmen();
    EXPECT_EQ(LinienEinstellungen.ErsteLinie, 10);
    EXPECT_EQ(LinienEinstellungen.LetzteLinie, 5);
    EXPECT_EQ(LinienEinstellungen.GruppenGroesse, 3);
    EXPECT_EQ(NeuGelesen().GruppenGroesse, 3);
}

TEST_F(UebernehmenTest, EinWertDerNichtPasstBehaeltDenGespeichertenUndWirdGemeldet)
{
    // The stored value is fetched by a function, since it has to be read after the accept and not
    // when the table is built.
    struct Fall { const char* name; std::function<void(NetzwerkArbeitskopien&)> aendern; const char* einstellung;
                  const char* wert; std::function<int()> gespeichert; int erwartet; };
    // 300 and -1 do not fit a byte, and 40000 is above 32767, the top of a 16-bit integer. The
    // output port is stored one lower than shown, so a shown 0 becomes -1; the log names this
    // converted value and not the 0 that was entered.
    const Fall faelle[] = {
        {"Byte300", [](NetzwerkArbeitskopien& k) { k.DruckZoom = 300; }, "DruckZoom", "300",
         [] { return int(LinienEinstellungen.DruckZoom); }, 80},
        {"ByteNegativ", [](NetzwerkArbeitskopien& k) { k.BerechnungsArt = -1; }, "BerechnungsArt", "-1",
         [] { return int(LinienEinstellungen.BerechnungsArt); }, 1},
        {"Integer", [](NetzwerkArbeitskopien& k) { k.LinienNummer = 40000; }, "LinienNummer", "40000",
         [] { return int(LinienEinstellungen.LinienNummer); }, 3},
        {"Ausgabeport0", [](NetzwerkArbeitskopien& k) { k.AusgabePort = 0; }, "AusgabePort", "-1",
         [] { return int(LinienEinstellungen.AusgabePort); }, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lesen();
        // The log is emptied for each case, so that exactly one matching line can be demanded
        // below.
        rux::Diagnose().Zuruecksetzen();
        rux::NetzwerkFenster& w = Oeffnen();
        f.aendern(w.Kopie);
        // A second, valid change in the same accept. It shows that a refused value is skipped by
        // itself and does not stop the others.
        w.Kopie.Drehung = 17;
        Annehmen();
        EXPECT_EQ(f.gespeichert(), f.erwartet);
        EXPECT_EQ(LogZeilen({QLatin1String(f.einstellung), QLatin1String(f.wert)}), 1);
        // The rest is still written and saved.
        EXPECT_EQ(NeuGelesen().Drehung, 17);
    }
}

TEST_F(UebernehmenTest, DerBedienercodeWirdGehashtGespeichertUndNieGezeigt)
{
    struct Fall { const char* name; bool neu; QString eingabe; QString gilt; QString gilNicht; };
    // The code that applies when none is entered. It differs from the stored 4711 and the typed
    // 9135, so each outcome can be told apart.
    tmp.write(QStringLiteral("platform.ini"), "[Bediener]\r\nSysOpCode=2468\r\n");
    // A typed code replaces the stored one. An emptied field falls back to the 2468 of
    // platform.ini, and an untouched field keeps 4711. The last column names a code that must be
    // refused, so that a check accepting everything would fail.
    for (const Fall& f : {Fall{"eingetippt", true, QStringLiteral("9135"), QStringLiteral("9135"), QStringLiteral("4711")},
                          Fall{"geleert", true, QString(), QStringLiteral("2468"), QStringLiteral("4711")},
                          Fall{"unveraendert", false, QString(), QStringLiteral("4711"), QStringLiteral("2468")}}) {
        SCOPED_TRACE(f.name);
        Lesen();
        rux::Diagnose().Zuruecksetzen();
        rux::NetzwerkFenster& w = Oeffnen();
        // For the untouched case the flag is left alone, since an empty text with the flag set
        // means something else, namely a cleared code.
        if (f.neu) {
            w.Kopie.SysOpCodeNeu = true;
            w.Kopie.SysOpCode = f.eingabe;
        }
        Annehmen();
        const QString gespeichert = NeuGelesen().SysOpCode;
        EXPECT_TRUE(rux::platform::IsHashedSecret(gespeichert));
        EXPECT_TRUE(rux::platform::VerifySecret(gespeichert, f.gilt));
        EXPECT_FALSE(rux::platform::VerifySecret(gespeichert, f.gilNicht));
        // Looks for the code as a complete plain line, with the carriage return that ends it. The
        // hash itself may contain the same digits by chance, so a search for the digits alone
        // could fail wrongly.
        EXPECT_FALSE(tmp.read(QStringLiteral("rux.ini")).contains("SysOpCode=" + f.gilt.toLatin1() + "\r"));
        for (const QString& z : rux::Diagnose().Zeilen)
            EXPECT_FALSE(z.contains(f.gilt)) << z.toStdString();
    }
}

// ---- side effects -------------------------------------------------------------------------------

TEST_F(UebernehmenTest, SpracheWechseltNurAufEineBrauchbareDatei)
{
    struct Fall { const char* name; uint8_t neu; QByteArray datei; int sprachNrDanach; bool geladen; };
    QByteArray englisch = rux::SprachDateiMuster();
    // One text is altered in an otherwise complete pattern, so a loaded file can be recognised by
    // the word "Network".
    englisch.replace("Tab_Netzwerk=Netzwerk", "Tab_Netzwerk=Network");
    // The null byte array stands for no file and the empty one for a file of zero bytes. Both must
    // keep language 0. In the last case the number does not change, so the texts are not loaded
    // again although the file is good.
    for (const Fall& f : {Fall{"andere", 1, englisch, 1, true}, Fall{"fehlt", 2, {}, 0, false},
                          Fall{"leer", 3, QByteArray(""), 0, false}, Fall{"gleiche", 0, englisch, 0, false}}) {
        SCOPED_TRACE(f.name);
        ruxtest::SprachtexteBehalten behalten;
        // Removes a file of the same number first, so the case with the missing file really finds
        // none.
        QFile::remove(tmp.file(QStringLiteral("Sprache_%1.ini").arg(f.neu)));
        // isNull() and not isEmpty(): an empty array still has to produce a file, otherwise two of
        // the cases would be the same.
        if (!f.datei.isNull())
            tmp.write(QStringLiteral("Sprache_%1.ini").arg(f.neu), f.datei);
        Lesen("Sprache=0\r\n");
        rux::Diagnose().Zuruecksetzen();
        // A marker put in after the settings are read. If it is still there after the accept, no
        // language file was loaded.
        rux::Sprache.Netzwerk.Tab_Netzwerk = QStringLiteral("vorher");
        rux::NetzwerkFenster& w = Oeffnen();
        w.Kopie.SprachNr = f.neu;
        Annehmen();
        EXPECT_EQ(LinienEinstellungen.SprachNr, f.sprachNrDanach);
        EXPECT_EQ(NeuGelesen().SprachNr, f.sprachNrDanach);
        EXPECT_EQ(rux::Sprache.Netzwerk.Tab_Netzwerk, f.geladen ? QStringLiteral("Network") : QStringLiteral("vorher"));
        // A refused language is logged once with the name of its file. Keeping the language is no
        // refusal and leaves no line.
        const bool gemeldet = f.neu != 0 && !f.geladen;
        EXPECT_EQ(LogZeilen({QStringLiteral("Sprache_%1.ini").arg(f.neu)}), gemeldet ? 1 : 0);
    }
}

TEST_F(UebernehmenTest, KartenleserAnUndAus)
{
    Lesen("KartenLeser=0\r\n");
    // Starts at 0 so that the 1 after switching the reader off is seen to come from that accept;
    // switching it on leaves the value at 0.
    rux::KarteAktiv = 0;
    Oeffnen().Kopie.KartenLeser = 1;
    Annehmen();
    EXPECT_TRUE(rux::KartenLeserGeladen());
    EXPECT_EQ(rux::KarteAktiv, 0);

    Oeffnen().Kopie.KartenLeser = 0;
    Annehmen();
    EXPECT_FALSE(rux::KartenLeserGeladen());
    EXPECT_EQ(rux::KarteAktiv, 1);
}

TEST_F(UebernehmenTest, AnzeigemodusNachPreisschiessenUndZurueck)
{
    Lesen("Modus=0\r\n");
    // Fills the shot data with values that differ from the cleared state. It is called before each
    // of the two changes, because the first accept has already emptied them.
    auto schuesse = [] {
        rux::AktDaten.Index = 2;
        rux::AktDaten.Anzahl = 3;
        rux::ProbeDaten.Index = 4;
        rux::MatchDaten.Index = 1;
    };
    schuesse();
    // The file has to be there before the accept, which reads it when the mode changes to 3. The
    // button text "Eins" checked below comes from it.
    tmp.write(QStringLiteral("0_rux_preis.ini"), "[W1]\r\nBezeichnung=Eins\r\n");
    Oeffnen().Kopie.Modus = 3;
    Annehmen();
    EXPECT_EQ(rux::AktDaten.Anzahl, 0);
    // -1 marks an empty list, as 0 would already be the index of a first shot.
    EXPECT_EQ(rux::ProbeDaten.Index, -1);
    EXPECT_EQ(rux::MatchDaten.Index, -1);
    // Elements 1 and 30 are checked, with the element's number appearing in the file name and
    // ".alt" as ending of the second set.
    EXPECT_EQ(rux::PreisErgebnisDatei[1], tmp.file(QStringLiteral("hp_ergw1.dat")));
    EXPECT_EQ(rux::PreisErgebnisDateiAlt[30], tmp.file(QStringLiteral("hp_ergw30.alt")));
    // The prize settings were read and the next shooter's keyboard is up.
    EXPECT_EQ(ruxtest::Element<QPushButton>(&rux::frmPreisSchiessen(), "butW", 1)->text(), QStringLiteral("Eins"));
    ASSERT_NE(rux::frmSchuetzeEingabeWennGeladen(), nullptr);
    EXPECT_TRUE(rux::frmSchuetzeEingabeWennGeladen()->isVisible());
    // In this direction the programme window is not asked for; the way back to mode 0 has to raise
    // the count to 1.
    EXPECT_EQ(ruxtest::ProgrammStandIn().ShowAufrufe, 0);

    schuesse();
    // Cleared by hand, so that the check at the end shows leaving the mode did not set it again.
    rux::PreisDruckKopfNeu = 0;
    Oeffnen().Kopie.Modus = 0;
    Annehmen();
    EXPECT_EQ(rux::AktDaten.Anzahl, 0);
    EXPECT_EQ(rux::ProbeDaten.Index, -1);
    EXPECT_EQ(ruxtest::ProgrammStandIn().ShowAufrufe, 1);
    EXPECT_FALSE(rux::Fenster::IsLoaded(QStringLiteral("Programm")));
    EXPECT_EQ(rux::PreisDruckKopfNeu, 0) << "no restart of prize shooting";
}

TEST_F(UebernehmenTest, MenueTastenFolgenIhrenEinstellungen)
{
    Lesen();
    rux::MenuForm& menu = rux::Menu();
    rux::MenuAnsicht();  // the keys follow the settings of a loaded menu, as the lane's start-up loads it
    rux::NetzwerkFenster& w = Oeffnen();
    // The two keys are set to opposite values and then swapped, so each is seen switched on and
    // off, whatever state it started in.
    w.Kopie.ShutDownTaste = 0;
    w.Kopie.OptionTaste = 1;
    Annehmen();
    EXPECT_FALSE(menu.cmdShutDown->isEnabled());
    EXPECT_TRUE(menu.Optionen->isEnabled());

    // The accept closed the first window, so its reference must not be used again; the second
    // round takes the one from a new opening.
    rux::NetzwerkFenster& w2 = Oeffnen();
    w2.Kopie.ShutDownTaste = 1;
    w2.Kopie.OptionTaste = 0;
    Annehmen();
    EXPECT_TRUE(menu.cmdShutDown->isEnabled());
    EXPECT_FALSE(menu.Optionen->isEnabled());
}

TEST_F(UebernehmenTest, VergroesserteErgebnislistenBauenDieAnzeigeNurAuf800PixelnNeu)
{
    for (int breite : {800, 1024}) {
        SCOPED_TRACE(breite);
        Lesen("ErgebnisAnzGross=0\r\nBildGroesseEinstellen=1\r\nBildSchirmPixBreite=" + QByteArray::number(breite)
              + "\r\nBildSchirmPixHoehe=600\r\n");
        // The working width is counted in fifteenths of a pixel: 800 pixels are 12000 and 1024 are
        // 15360. It has to match the width in the settings line above.
        rux::ArbeitsBreite = breite * 15;
        // Loads the display before the accept and watches it through a QPointer, which turns null
        // if the window is destroyed in the meantime.
        QPointer<rux::AnzeigeFenster> alt = &rux::AnzeigeFensterLaden();
        Oeffnen().Kopie.ErgebnisAnzGross = 1;
        Annehmen();
        EXPECT_EQ(LinienEinstellungen.ErgebnisAnzGross, 1);
        // The unloaded window is deleted later: what counts is that another one is loaded.
        const bool neu = alt.isNull() || rux::Fenster::Suchen(QStringLiteral("Anzeige")) != alt.data();
        EXPECT_EQ(neu, breite == 800);
        if (breite == 800) {
            EXPECT_TRUE(rux::Anzeige().isVisible());
        }
        // Takes the display down after each round and runs its deferred delete, so the next width
        // starts with a newly built window.
        rux::Fenster::Unload(QStringLiteral("Anzeige"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(UebernehmenTest, KameraAusDenZweiKaesten)
{
    struct Fall { uint8_t ein, automatik, camWin; bool fensterDanach; };
    // The automatic box counts only together with the first one: alone it gives 0 and no window.
    // On by itself gives 1, both give 2, and the camera window is up in these two cases.
    for (const Fall& f : {Fall{0, 1, 0, false}, Fall{1, 0, 1, true}, Fall{1, 1, 2, true}}) {
        SCOPED_TRACE(int(f.camWin));
        Lesen("CamWin=0\r\n");
        // Removes a camera window left by the round before, which would otherwise make the first
        // check of visibility meaningless.
        ruxtest::KameraEntladen();
        rux::NetzwerkFenster& w = Oeffnen();
        w.Kopie.CamWinEin = f.ein;
        w.Kopie.CamWinAutomatik = f.automatik;
        Annehmen();
        EXPECT_EQ(LinienEinstellungen.CamWin, f.camWin);
        EXPECT_EQ(ruxtest::KameraSichtbar(), f.fensterDanach);
    }
}

TEST_F(UebernehmenTest, EineGesperrteLinieZeigtDasSperrbild)
{
    QImage block(64, 48, QImage::Format_RGB32);
    block.fill(Qt::red);
    // The picture must be in the program folder before the accept that blocks the line. Its size
    // of 64 by 48 serves below to recognise it on the window.
    block.save(tmp.file(QStringLiteral("block.bmp")), "BMP");
    Lesen("Blockieren=0\r\n");
    Oeffnen().Kopie.Blockieren = 1;
    Annehmen();
    EXPECT_TRUE(rux::frmWerbung().isVisible());
    EXPECT_EQ(ruxtest::Element<QLabel>(&rux::frmWerbung(), "imgWerbung")->pixmap().size(), QSize(64, 48));

    // Resets the state between the two halves, so the release of the line is checked from a
    // defined start.
    rux::WerbungZuruecksetzen();
    Oeffnen().Kopie.Blockieren = 0;
    Annehmen();
    EXPECT_FALSE(rux::frmWerbung().isVisible());
    // Besides hiding the window, the release has to drop the picture, or it would still be there
    // the next time the window is shown.
    EXPECT_TRUE(ruxtest::Element<QLabel>(&rux::frmWerbung(), "imgWerbung")->pixmap().isNull());
}

TEST_F(UebernehmenTest, GeraetefensterSchliessenUndDerSlaveSchliesstDieDrehscheibenfenster)
{
    for (uint8_t rolle : {0, 1}) {
        SCOPED_TRACE(int(rolle));
        Lesen();
        // All five device windows are brought up before the accept, since a window that was not
        // loaded would pass the closing checks without proof.
        rux::KST().Show();
        rux::frmDZORM().show();
        rux::frmKSController().Load();
        rux::KX90PCSettings().Show();
        rux::KX90PC().Load();
        rux::NetzwerkFenster& w = Oeffnen();
        w.Kopie.Rechnerfunktion = rolle;
        w.Kopie.BarCodeScanner = 1;
        Annehmen();
        EXPECT_FALSE(rux::KST().IsLoaded());
        EXPECT_FALSE(ruxtest::DzormGeladen());
        EXPECT_FALSE(rux::frmKSController().IsLoaded());
        // Role 1 closes these two as well, while with role 0 they stay loaded. The three windows
        // checked above close in both roles.
        EXPECT_EQ(rux::KX90PCSettings().IsLoaded(), rolle != 1);
        EXPECT_EQ(rux::KX90PC().IsLoaded(), rolle != 1);
        // The barcode scanner is shown and its input started.
        EXPECT_TRUE(ruxtest::BarcodeSichtbar());
        EXPECT_TRUE(ruxtest::BarcodeLaeuft());
        // The scanner was started by the accept and must be stopped before the next round, which
        // again expects it to come up by itself.
        ruxtest::BarcodeEntladen();
        ruxtest::Platzhalter().Leeren();
    }
}

// The write-back needs no window: the working copies of the record, changed, go back.
TEST_F(UebernehmenTest, ZurueckschreibenOhneFenster)
{
    Lesen("Modus=2\r\n");
    // Built straight from the record, as the window would hold them, so the write-back can be run
    // with no window in between.
    NetzwerkArbeitskopien k = rux::ArbeitskopienAusEinstellungen(LinienEinstellungen);
    k.Modus = 1;
    k.XOffset = 0.5;
    // Automatic without the main box: it has to come out as CamWin 0, the same rule as through the
    // window.
    k.CamWinEin = 0;
    k.CamWinAutomatik = 1;
    EXPECT_EQ(rux::ArbeitskopienZurueckschreiben(k), 2);
    EXPECT_EQ(LinienEinstellungen.Modus, 1);
    // The working copy is a double and the setting a float; 0.5 is exact in both, so a direct
    // comparison holds.
    EXPECT_EQ(LinienEinstellungen.XOffset, 0.5f);
    EXPECT_EQ(LinienEinstellungen.CamWin, 0);
    // Confirms that neither building the copies nor writing them back has loaded the settings
    // window along the way.
    EXPECT_FALSE(rux::Fenster::IsLoaded(QStringLiteral("Netzwerk")));
}

} // namespace
