/*
 * Builds the strip printer's two files in the program folder and hands them over for printing.
 * Lines gather in a DruckDatei and reach the disk when it is closed, so a routine that needs the
 * strip header calls StreifenKopfDrucken first and then opens rux_d.dat again to append.
 * SchussStreifenDrucken prints one hit and starts the file anew for it, while SerieStreifenDrucken
 * appends the whole record to a header already there. Both write the character file first and send
 * only after rux_d.dat has closed without error. StreifenDateiLeeren and StreifenZeilenAnfuegen
 * change the file without sending it.
 */
#include "print/Streifendrucker.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/TextDatei.h"
#include "extras/PreisSchiessen.h"
#include "lang/Sprache.h"
#include "config/Netzwerk.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/StreifenAusgabe.h"
#include "platform/vb.h"
#include "print/DruckAuftrag.h"
#include "print/DruckText.h"
#include "print/ZahlFormatieren.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace rux {

namespace {

// Bytes in a strip line. The rules, the cut in drucken and the room left for the angle in
// SchussZeile all depend on it.
constexpr qsizetype ZeilenBreite = 39;
constexpr int DiagnoseGruppe = 0;

const QByteArray Regel(ZeilenBreite, '-');
const QByteArray DoppelRegel(ZeilenBreite, '=');
const QByteArray Leerzeile(" ");

QByteArray Ansi(const QString& text)
{
    return platform::ToAnsi(text);
}

// A strip file while it is being written: the lines gather here and go to the file in one
// write when it is closed. A file started anew is written over in place and then cut to
// its length, never cut to zero first: ext4 flushes a file cut to zero when it is closed,
// and cutting it again at the next hit would wait for that write.
class DruckDatei {
public:
    bool oeffnen(bool neu, const QString& name = QStringLiteral("rux_d.dat"))
    {
        datei_.setFileName(platform::InProgramFolder(name));
        neu_ = neu;
        // ReadWrite keeps the old content, which the new lines then overwrite from the start.
        // Append leaves what is there, such as a header just written, and adds behind it.
        ok_ = datei_.open(neu ? QIODevice::ReadWrite : QIODevice::WriteOnly | QIODevice::Append);
        return ok_;
    }
    // Prints a line: its first 39 bytes and the line end.
    void drucken(const QByteArray& zeile) { schreiben(zeile.left(ZeilenBreite)); }
    // Writes the line whole.
    void schreiben(const QByteArray& zeile) { puffer_ += zeile + "\r\n"; }
    // Bytes without a line end.
    void roh(const QByteArray& bytes) { puffer_ += bytes; }
    bool schliessen()
    {
        // The resize drops the tail of a longer old file: with 500 old bytes and 120 new ones, the
        // last 380 would otherwise be printed again. A failed open, a short write, a failed flush
        // or a failed resize each make the result false.
        if (ok_ && (datei_.write(puffer_) != puffer_.size() || !datei_.flush()
                    || (neu_ && !datei_.resize(puffer_.size()))))
            ok_ = false;
        datei_.close();
        return ok_;
    }

private:
    QFile datei_;
    // Not emptied by schliessen, so one object serves one file; opening it a second time would
    // write the earlier lines again.
    QByteArray puffer_;
    bool neu_ = false;
    bool ok_ = false;
};

// A field after another one, with a blank in front when it has none.
QByteArray MitAbstand(const QByteArray& feld)
{
    return (feld.isEmpty() || feld.front() == ' ') ? feld : ' ' + feld;
}

// The shot's row: the fields apart by at least one blank, the angle's decimals cut so
// that it ends within the strip's width.
QByteArray SchussZeile(const SchussFelder& f)
{
    // Lage gets its blank in any case, whereas an empty Wert, X, Y or R adds nothing to the row.
    const QByteArray vorn = f.Nr + MitAbstand(f.Wert) + ' ' + f.Lage + MitAbstand(f.X) + MitAbstand(f.Y) + MitAbstand(f.R);
    // The angle gets what the other fields leave over. With 33 bytes in front, 6 remain and
    // "123.45" becomes " 123.4". With 36 in front, even " 123" needs 4 bytes where 3 remain, so
    // the row ends without an angle.
    const QByteArray winkel = Ansi(FeldKuerzen(QString::fromLatin1(f.Phi), 4, static_cast<int>(ZeilenBreite - vorn.size())));
    // An angle whose whole degrees no longer fit is left off rather than cut to a wrong number.
    return vorn.size() + winkel.size() <= ZeilenBreite ? vorn + winkel : vorn;
}

// The Teiler: the distance in 1/100 mm cut down to one decimal.
QString TeilerWert(float R)
{
    // Cuts instead of rounding: 12.37 gives 123.7, then 123, then 12.3.
    return vb::Str(std::floor(R * 10.0f) / 10.0);
}

QByteArray ZeitZeile(const SchussDaten& d, int i)
{
    return Ansi(QStringLiteral("     ") + d.Uhrzeit[i] + QLatin1Char('.') + Hundertstel(d.RelativeZeit[i]));
}

QByteArray SerienZeile(const SchussDaten& d, int s)
{
    return Ansi(Sprache.Drucken.DR_ErgebnisDer + QLatin1Char(' ') + vb::Str(d.SerienNr[s]) + QStringLiteral(". ")
                + Sprache.Drucken.DR_Serie + QStringLiteral(" : ") + vb::Str(d.SerienSumme[s]));
}

// The total: rule, total line, double rule and a blank line.
void GesamtDrucken(DruckDatei& f, const SchussDaten& d)
{
    f.drucken(Regel);
    f.drucken(Ansi(Sprache.Drucken.DR_GesamtErgebnis + QStringLiteral(" : ") + vb::Str(d.Summe)));
    f.drucken(DoppelRegel);
    f.drucken(Leerzeile);
}

QByteArray NamensZeile()
{
    return Ansi(Sprache.Drucken.DR_Name + QStringLiteral(" : ")) + DruckBytes(AktuellerSchuetze, 1);
}

QByteArray Bezeichnung()
{
    return DruckBytes(DefText(AktWettbewerb.Bezeichnung), 1);
}

// Wertung 10 and 11 are the scorings that get a Teiler line under each shot row.
bool Teiler()
{
    const int w = DefGanz(AktWettbewerb.Wertung);
    return w == 10 || w == 11;
}

// Series length of the competition; 0 cannot divide the shots into series, and the print
// is abandoned then.
bool SerienlaengeGueltig(const char* wer)
{
    // Both callers later take a shot count modulo this length, so they ask here before they touch
    // a file.
    if (DefGanz(AktWettbewerb.Serienlaenge) != 0)
        return true;
    // The strip simply does not appear in this case; the entry with the caller's name is the trace
    // it leaves.
    Diagnose().Eintragen(DiagnoseGruppe, QStringLiteral("%1: Serienlaenge 0, Streifendruck abgebrochen")
                                             .arg(QString::fromLatin1(wer)));
    return false;
}

// The competition and class lines of DruckKopf 1.
void WettbewerbKopf(DruckDatei& f)
{
    if (LinienEinstellungen.DruckKopf != 1)
        return;
    f.drucken(Regel);
    f.drucken(" - " + Bezeichnung());
    f.drucken(" - " + DruckBytes(DefText(AktKlasse.Bezeichnung), 1));
}

// Passes on file names, not contents, so both files must be closed before the call.
void Senden()
{
    platform::StreifenAusgabe().Auftrag(platform::InProgramFolder(QStringLiteral("rux_i.dat")),
                                        platform::InProgramFolder(QStringLiteral("rux_d.dat")));
}

} // namespace

QByteArray StreifenZeichensatz()
{
    struct Zeichen {
        unsigned char nummer, code;
        unsigned char bild[8];
    };
    static constexpr Zeichen Tabelle[] = {
        {1, 218, {0, 120, 112, 112, 72, 4, 2, 0}},  // arrow up-left
        {2, 194, {0, 16, 48, 126, 48, 16, 0, 0}},   // arrow up
        {3, 191, {0, 2, 4, 72, 112, 112, 120, 0}},  // arrow up-right
        {4, 180, {0, 16, 16, 16, 124, 56, 16, 0}},  // arrow right
        {5, 217, {0, 64, 32, 18, 14, 14, 30, 0}},   // arrow down-right
        {6, 193, {0, 8, 12, 126, 12, 8, 0, 0}},     // arrow down
        {7, 192, {0, 30, 14, 14, 18, 32, 64, 0}},   // arrow down-left
        {8, 195, {0, 16, 56, 124, 16, 16, 16, 0}},  // arrow left
        {0, 197, {0, 56, 124, 124, 124, 56, 0, 0}}, // filled dot
    };
    QByteArray b;
    // Nine characters of 4 leading bytes and 8 picture bytes doubled to 16 make 180, and the three
    // closing bytes bring it to 183.
    b.reserve(183);
    for (const Zeichen& z : Tabelle) {
        b += char(27);
        b += '&';
        b += char(z.nummer);
        b += char(z.code);
        for (unsigned char spalte : z.bild) {
            b += char(spalte);
            // Must be appended as a single char: a zero byte inside a string literal would end the
            // literal and add nothing.
            b += char(0);
        }
    }
    b += char(27);
    b += '%';
    b += char(1);
    return b;
}

void StreifenZeichensatzLaden()
{
    // The content does not change, so it is built on the first call and kept; the file itself is
    // written on each call.
    static const QByteArray inhalt = StreifenZeichensatz();
    DruckDatei f;
    if (f.oeffnen(true, QStringLiteral("rux_i.dat")))
        f.roh(inhalt);
    f.schliessen();
}

QString HerstellerZeile(int n)
{
    return platform::PlatformSetting(QStringLiteral("Hersteller"), QStringLiteral("Zeile%1").arg(n));
}

bool StreifenKopfDrucken()
{
    DruckDatei f;
    // A failed open skips the lines and still reaches schliessen, which returns false, so open and
    // write errors end in the same notice.
    if (f.oeffnen(true)) {
        // The header lines use schreiben and are not cut to 39 bytes, unlike the lines printed
        // with drucken.
        f.schreiben(Leerzeile);
        f.schreiben(Leerzeile);
        if (LinienEinstellungen.TitelDruck == 1) {
            const QString pfad =
                platform::FindNoCase(platform::ProgramFolder(),
                                     QStringLiteral("%1_titel.dat").arg(LinienEinstellungen.SprachNr));
            QFile titel(pfad);
            // Without a title file the header is just the two blank lines, and that counts as
            // success.
            if (titel.exists() && titel.open(QIODevice::ReadOnly)) {
                SeqFeldLeser leser(&titel);
                SeqFeld feld;
                while (leser.Naechstes(feld))
                    f.schreiben(DruckBytes(feld.Text, 1));
            }
        } else {
            f.schreiben(DruckBytes(HerstellerZeile(1), 1));
            f.schreiben(DruckBytes(HerstellerZeile(2), 1));
            f.schreiben(Ansi(HerstellerZeile(3)));
        }
    }
    if (f.schliessen())
        return true;
    DruckAuftrag().DruckerFehlerMelden();
    return false;
}

void SchussStreifenDrucken()
{
    const SchussDaten& d = AktDaten;
    const int i = d.LetzterIndex();
    if (i < 0 || !SerienlaengeGueltig("SchussStreifenDrucken"))
        return;
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const bool probe = ProbeAktiv();
    StreifenZeichensatzLaden();

    const QByteArray schussZeile = SchussZeile(SchussFelderBilden(d, i));
    const QByteArray teilerZeile = Ansi(QStringLiteral("   Teiler =>  ") + TeilerWert(d.R_Pos[i]));

    DruckDatei f;
    // From the second shot on, the file is started anew and holds this hit's lines alone, since
    // the earlier ones were sent with their own hits.
    if (i != 0) {
        if (!f.oeffnen(true))
            return;
        // After a change of competition the first further shot gets a continuation heading;
        // clearing the flag keeps it off the shots that follow.
        if (e.Modus == 3 && PreisDruckWettbewerbNeu == -1) {
            f.drucken(Leerzeile);
            f.drucken(Regel);
            f.drucken(Bezeichnung() + Ansi(QStringLiteral(" (") + Sprache.Drucken.DR_Fortsetzung + QStringLiteral(")")));
            f.drucken(Regel);
            PreisDruckWettbewerbNeu = 0;
        }
    } else {
        if (e.Modus == 3) {
            // In this mode the title lines appear only when a new header is asked for. Otherwise
            // the strip goes straight on with the next competition's name.
            if (PreisDruckKopfNeu == -1) {
                if (!StreifenKopfDrucken())
                    return;
                PreisDruckKopfNeu = 0;
                // StreifenKopfDrucken has written and closed the file by now. Opening it anew here
                // would overwrite the title lines.
                if (!f.oeffnen(false))
                    return;
            } else if (!f.oeffnen(true)) {
                return;
            }
            f.drucken(Leerzeile);
            f.drucken(Regel);
            f.drucken(Bezeichnung());
            PreisDruckWettbewerbNeu = 0;
        } else {
            if (!StreifenKopfDrucken() || !f.oeffnen(false))
                return;
            WettbewerbKopf(f);
        }
        f.drucken(Regel);
        f.drucken(NamensZeile());
        f.drucken(DoppelRegel);
        f.drucken(Ansi((probe ? Sprache.Drucken.DR_Probe : Sprache.Drucken.DR_Match) + QStringLiteral(": ")));
        f.drucken(Ansi(Sprache.Drucken.DR_SpaltenKopf));
        f.drucken(Regel);
    }

    f.drucken(schussZeile);
    if (e.ORIS == 1)
        f.drucken(ZeitZeile(d, i));
    if (Teiler())
        f.drucken(teilerZeile);

    const int anzahl = static_cast<int>(d.Anzahl);
    const int serienlaenge = DefGanz(AktWettbewerb.Serienlaenge);
    // WertungsVariante moves the count by ten shots each. With 0 and a length of 10, shots 10, 20
    // and 30 close a series. Sighting shots have no series line.
    if (!probe && (WertungsVariante * 10 + anzahl) % serienlaenge == 0) {
        const int s = static_cast<int>(d.SerienIndex);
        // Guards the access to the series arrays in SerienZeile.
        if (SchussDaten::GueltigesElement(s)) {
            f.drucken(Regel);
            f.drucken(SerienZeile(d, s));
            // GesamtDrucken starts with a rule of its own, so none is printed here at SchussZahl
            // shots; otherwise two would follow each other where the total comes next.
            if (anzahl != DefGanz(AktWettbewerb.SchussZahl))
                f.drucken(Regel);
        }
    }
    // Equality prints the total once, with the shot that completes the match: 40 shots and a
    // WertungsVariante of 1 give it at shot 50.
    if (!probe && anzahl == DefGanz(AktWettbewerb.GesamtSchussZahl) + WertungsVariante * 10)
        GesamtDrucken(f, d);

    // Nothing is sent after a write error, so a half-written strip is not handed over.
    if (!f.schliessen())
        return;
    platform::LetQueueRun();
    Senden();
}

bool StreifenZeilenAnfuegen(const QList<QByteArray>& Zeilen)
{
    DruckDatei f;
    if (!f.oeffnen(false))
        return false;
    // Lines go in at full length; fitting them to the strip's width is up to the caller.
    for (const QByteArray& z : Zeilen)
        f.schreiben(z);
    return f.schliessen();
}

bool SerieStreifenDrucken()
{
    const SchussDaten& d = AktDaten;
    if (!SerienlaengeGueltig("SerieStreifenDrucken"))
        return false;
    const bool probe = ProbeAktiv();
    const int serienlaenge = DefGanz(AktWettbewerb.Serienlaenge);
    const int gesamt = DefGanz(AktWettbewerb.GesamtSchussZahl) + WertungsVariante * 10;
    StreifenZeichensatzLaden();

    DruckDatei f;
    // Appends, because the header from StreifenKopfDrucken already stands in the file.
    if (!f.oeffnen(false))
        return false;
    // Without shots the loop adds nothing, and the file is still sent as it stands.
    for (int i = 0; i <= d.LetzterIndex(); ++i) {
        const QByteArray teilerZeile =
            Ansi(QStringLiteral("   ") + Sprache.Drucken.DR_Teiler + QStringLiteral(" =>  ") + TeilerWert(d.R_Pos[i]));
        if (i == 0) {
            WettbewerbKopf(f);
            f.drucken(Regel);
            f.drucken(NamensZeile());
            f.drucken(DoppelRegel);
            f.drucken(Ansi(probe ? QString(Sprache.Drucken.DR_Probe + QLatin1Char(':')) : QString(Sprache.Drucken.DR_Match + QStringLiteral(": "))));
            f.drucken(Ansi(Sprache.Drucken.DR_SpaltenKopf));
            f.drucken(Regel);
        }
        // Written whole: SchussZeile shortens only the angle, so a row whose other fields pass 39
        // bytes keeps them here, while SchussStreifenDrucken cuts it.
        f.schreiben(SchussZeile(SchussFelderBilden(d, i)));
        if (LinienEinstellungen.ORIS == 1)
            f.drucken(ZeitZeile(d, i) + "; ");
        if (Teiler())
            f.drucken(teilerZeile);
        if (!probe && (i + 1) % serienlaenge == 0) {
            // The series is worked out from the shot's place in the record, not from SerienIndex,
            // which stands for the newest one. With a length of 10, i = 19 gives 20 / 10 - 1 = 1,
            // the second series.
            const int s = (i + 1) / serienlaenge - 1;
            if (SchussDaten::GueltigesElement(s)) {
                f.drucken(Regel);
                f.drucken(SerienZeile(d, s));
                f.drucken(Regel);
            }
        }
        if (!probe && i + 1 == gesamt)
            GesamtDrucken(f, d);
    }
    if (!f.schliessen())
        return false;
    platform::LetQueueRun();
    platform::LetQueueRun();
    Senden();
    return true;
}

bool StreifenDateiLeeren()
{
    DruckDatei f;
    // With no lines gathered, schliessen writes nothing and its resize sets the file to length 0.
    return f.oeffnen(true) && f.schliessen();
}

} // namespace rux
