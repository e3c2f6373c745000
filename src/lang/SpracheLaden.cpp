/*
 * Fills the global language texts from an ini file, driven by the rows of the key table: a row
 * names its section, key, default, loader number and target text. A load picks the file, takes the
 * character set from it, switches the station's code page, runs the numbered loaders and finally
 * calls the registered display function. That order matters, because the loaders decode with the
 * code page set just before them. A smaller start-up pass sets only the code page, ahead of the
 * settings. The same table also yields a template file of the defaults.
 */
#include "lang/SpracheLaden.h"

#include "config/DateiLaenge.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "lang/SprachTabelle.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <QFileInfo>

#include <optional>

namespace rux {

namespace {

// Null until SprachAnzeigeSetzen stores a function; the load tests it before calling.
void (*anzeigeSetzen)() = nullptr;

// The character set is a byte: only a whole number 0..255 replaces it.
std::optional<uint8_t> Zeichensatz(const QString& text)
{
    const QString t = text.trimmed();
    // Three characters at most keep the sum below 1000, so it can't overflow. Leading zeros count
    // towards the length: "007" gives 7, "0255" is refused.
    if (t.isEmpty() || t.size() > 3)
        return std::nullopt;
    int wert = 0;
    for (const QChar c : t) {
        // Signs, inner blanks and digits outside ASCII are refused, not skipped.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        wert = wert * 10 + (c.unicode() - '0');
    }
    // Without this test the cast would wrap, turning "256" into character set 0.
    if (wert > 255)
        return std::nullopt;
    return uint8_t(wert);
}


void SchluesselLesen(const platform::ProfileFile& Datei, const SprachSchluessel& s)
{
    // A reference into the global texts, so the assignment below is the store itself. A row with a
    // loader number needs its Text function, which is called here without a test.
    QString& text = s.Text(Sprache);
    text = Datei.getString(QLatin1String(s.Abschnitt), QLatin1String(s.Schluessel), QLatin1String(s.Vorgabe));
    // Such a row ends as exactly one blank, whatever the file or the default gave.
    if (s.Leerzeichen)
        text = QStringLiteral(" ");
}

// The loader number, not the section name, picks the rows. So one loader can cover several
// sections, and two loaders can share one.
void AbschnittLaden(const platform::ProfileFile& Datei, uint8_t lader)
{
    for (const SprachSchluessel& s : SprachSchluesselTabelle())
        if (s.Lader == lader)
            SchluesselLesen(Datei, s);
}

QByteArray MusterWert(const char* vorgabe)
{
    QByteArray wert(vorgabe);
    // The test for empty comes first because front() and back() need at least one byte. A default
    // of "Linie " is written with quotes around it, "Linie" without.
    if (!wert.isEmpty() && (wert.front() == ' ' || wert.back() == ' '))
        return '"' + wert + '"';
    return wert;
}

} // namespace

// The number ties each loader to its rows in the table. The window side picks rows by the same
// numbers, so a changed number must change in the table and there too.
void Texte_Laden_Anzeige(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 1); }
void Texte_Laden_Bedienfeld(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 2); }
void Texte_Laden_CodeSchloss(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 3); }
void Texte_Laden_DBZugriff(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 4); }
void Texte_Laden_Drucken(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 5); }
void Texte_Laden_Druckmenu(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 6); }
void Texte_Laden_frmMain(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 7); }
void Texte_Laden_frmSchuetzenEingabe(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 8); }
void Texte_Laden_Hinweis(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 9); }
void Texte_Laden_KST(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 10); }
void Texte_Laden_dZORM(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 11); }
void Texte_Laden_LadenAlterDaten(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 12); }
void Texte_Laden_Menu(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 13); }
void Texte_Laden_MultiEditor(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 14); }
void Texte_Laden_Netzwerk(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 15); }
void Texte_Laden_frmDemos(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 16); }
void Texte_Laden_Options(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 17); }
void Texte_Laden_KX90PC(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 18); }
void Texte_Laden_KX90PCSettings(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 19); }
void Texte_Laden_frmPreisschiessen(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 20); }
void Texte_Laden_ProgrammAuswahl(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 21); }
void Texte_Laden_SchussSimulator(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 22); }
void Texte_Laden_Titelleiste(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 23); }
void Texte_Laden_TrefferDarstellung(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 24); }
void Texte_Laden_SchussZaehler(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 25); }
void Texte_Laden_PreisschiessEinstellung(const platform::ProfileFile& Datei) { AbschnittLaden(Datei, 26); }

QString SprachDateiName()
{
    return platform::FindNoCase(platform::ProgramFolder(),
                                QStringLiteral("Sprache_%1.ini").arg(LinienEinstellungen.SprachNr));
}

void Sprache_Laden(QString& Pfad)
{
    int64_t laenge = DateiLaengePruefen(Pfad);
    // Only a length of exactly 0 leads to the name built from SprachNr. A negative length keeps
    // Pfad and ends in the diagnosis line below.
    if (laenge == 0) {
        Pfad = SprachDateiName();
        laenge = DateiLaengePruefen(Pfad);
    }
    platform::ProfileFile datei;
    // Leaving here comes before the first change to texts, character set or code page, so the
    // former language stays whole and the display function isn't called. Pfad may already hold the
    // rebuilt name.
    if (laenge <= 0 || !datei.load(Pfad)) {
        Diagnose().Eintragen(0, QStringLiteral("Sprachdatei nicht geladen: ") + Pfad);
        return;
    }

    // The digits of the character set read alike in every code page; the values after it
    // are decoded in the code page of the character set in force.
    const SprachSchluessel& zeichensatz = SprachSchluesselTabelle().front();
    // The character set must stay the first row of the table, since it is fetched by position. A
    // value that isn't a number 0..255 leaves RUXCharset as it was, and the load goes on with that
    // one.
    if (const auto n = Zeichensatz(datei.getString(QLatin1String(zeichensatz.Abschnitt),
                                                   QLatin1String(zeichensatz.Schluessel),
                                                   QLatin1String(zeichensatz.Vorgabe))))
        RUXCharset = *n;
    // Every file the lane writes and reads from now on holds its texts in the language's
    // code page; the language file itself is read in it too.
    StationsCodePageSetzen(RUXCharset);
    // Must come before the first loader, or its texts would be decoded in the former code page.
    datei.setCodePage(platform::CodePage());

    // Each loader needs its call here: without it, its texts would keep the values of the language
    // before.
    Texte_Laden_Anzeige(datei);
    Texte_Laden_Bedienfeld(datei);
    Texte_Laden_CodeSchloss(datei);
    Texte_Laden_DBZugriff(datei);
    Texte_Laden_Drucken(datei);
    Texte_Laden_Druckmenu(datei);
    Texte_Laden_frmMain(datei);
    Texte_Laden_frmSchuetzenEingabe(datei);
    Texte_Laden_Hinweis(datei);
    Texte_Laden_KST(datei);
    Texte_Laden_dZORM(datei);
    Texte_Laden_LadenAlterDaten(datei);
    Texte_Laden_Menu(datei);
    Texte_Laden_MultiEditor(datei);
    Texte_Laden_Netzwerk(datei);
    Texte_Laden_frmDemos(datei);
    Texte_Laden_Options(datei);
    Texte_Laden_KX90PC(datei);
    Texte_Laden_KX90PCSettings(datei);
    Texte_Laden_frmPreisschiessen(datei);
    Texte_Laden_ProgrammAuswahl(datei);
    Texte_Laden_SchussSimulator(datei);
    Texte_Laden_Titelleiste(datei);
    Texte_Laden_TrefferDarstellung(datei);
    Texte_Laden_SchussZaehler(datei);
    Texte_Laden_PreisschiessEinstellung(datei);

    // Comes last so that the display takes its captions from one complete language, not from a mix
    // of two.
    if (anzeigeSetzen)
        anzeigeSetzen();
}

void SprachAnzeigeSetzen(void (*TexteSetzenAnzeige)())
{
    // A later call replaces the function; null switches the display step off.
    anzeigeSetzen = TexteSetzenAnzeige;
}

QByteArray SprachDateiMuster()
{
    // Sections in the order they first appear; a section read by two loaders ([Netzwerk])
    // is written once with all its keys.
    QList<QByteArray> abschnitte;
    // Runs parallel to abschnitte: entry i holds the key lines of section i, so both lists must
    // grow together.
    QList<QByteArray> inhalte;
    for (const SprachSchluessel& s : SprachSchluesselTabelle()) {
        const QByteArray name(s.Abschnitt);
        // Rows A/x, B/y, A/z give section A with x and z, then section B with y: the third row
        // finds A at index 0 and adds to it.
        qsizetype i = abschnitte.indexOf(name);
        if (i < 0) {
            abschnitte.append(name);
            inhalte.append(QByteArray());
            i = abschnitte.size() - 1;
        }
        inhalte[i] += QByteArray(s.Schluessel) + '=' + MusterWert(s.Vorgabe) + "\r\n";
    }
    QByteArray aus;
    for (qsizetype i = 0; i < abschnitte.size(); ++i) {
        // A blank line separates sections, with none before the first.
        if (i > 0)
            aus += "\r\n";
        aus += '[' + abschnitte[i] + "]\r\n" + inhalte[i];
    }
    // The defaults are plain ASCII, so these bytes are windows-1252 as they stand.
    return aus;
}

void StationsCodePageSetzen(uint8_t Zeichensatz)
{
    // Changes the code page only; RUXCharset stays with the caller.
    platform::SetCodePage(platform::CodePageOfCharset(Zeichensatz));
}

void StationsCodePageVorLaden()
{
    // The settings may hold texts in the language's code page, so the code page is known
    // before they are read. Only digits are read here, which look alike in every code page.
    const platform::ProfileFile ini(platform::InProgramFolder(QStringLiteral("rux.ini")));
    // A missing key gives 0 and so leads to Sprache_0.ini.
    const int64_t nr = ini.getInt(QStringLiteral("LinieX"), QStringLiteral("Sprache"), 0);
    if (nr < 0 || nr > 255)
        return;
    const QString pfad = platform::FindNoCase(platform::ProgramFolder(), QStringLiteral("Sprache_%1.ini").arg(nr));
    platform::ProfileFile datei;
    // A file that is missing, empty or unreadable ends the step quietly, without the diagnosis
    // line of the full load.
    if (!QFileInfo(pfad).isFile() || QFileInfo(pfad).size() <= 0 || !datei.load(pfad))
        return;
    const SprachSchluessel& zeichensatz = SprachSchluesselTabelle().front();
    // RUXCharset isn't touched here; Sprache_Laden sets it later from the file it loads.
    if (const auto n = Zeichensatz(datei.getString(QLatin1String(zeichensatz.Abschnitt),
                                                   QLatin1String(zeichensatz.Schluessel),
                                                   QLatin1String(zeichensatz.Vorgabe))))
        StationsCodePageSetzen(*n);
}

void SpracheLadenZuruecksetzen()
{
    // Character set and code page go back as a pair. The loaded texts and the registered display
    // function stay as they are.
    RUXCharset = 0;
    platform::SetCodePage(QStringLiteral("windows-1252"));
}

QString LinienBeschriftung()
{
    // Built anew at each call, so a caption already shown must be set again after a load, as
    // Texte_Setzen_Anzeige does for the title bar.
    return Sprache.Titelleiste.Linie + QLatin1Char(' ') + QString::number(LinienEinstellungen.LinienNummer);
}

} // namespace rux
