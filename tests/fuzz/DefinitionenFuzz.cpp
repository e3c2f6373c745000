// Definition files: every reader takes any bytes without a crash, the editor's reader stays
// within its array, and what a reader left is written and read again.
#include "fuzz/Fuzz.h"

#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/SeqDefDateien.h"
#include "config/TextDatei.h"
#include "config/UniversalDatei.h"
#include "platform/CodePage.h"
#include "target/Scheibe.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>

namespace ruxfuzz {

namespace {

const QTemporaryDir& ordner()
{
    static QTemporaryDir dir;
    return dir;
}

void zuruecksetzen()
{
    rux::AktWettbewerb = {};
    rux::AktScheibe = {};
    rux::AktWaffe = {};
    rux::AktKlasse = {};
    rux::AktScheibenIndex = 0;
    rux::TrefferwertDatei.clear();
    rux::TrefferwertAbschnitt = 0;
    rux::TrefferwertTabelle.fill(-1);
    rux::ScheibeForm& s = rux::Scheibe();
    for (int i = 0; i < 2; ++i) {
        s.lbxScheibe[i].clear();
        s.lbxObjekte[i].clear();
        s.lbxAuswertung[i].clear();
        s.lbxZoomLevels[i].clear();
    }
}

} // namespace

int Definitionen(const uint8_t* daten, size_t groesse)
{
    if (groesse < 2 || !ordner().isValid())
        return 0;
    rux::platform::SetCodePage(CodeSeiteAus(daten[0]));
    const uint8_t abschnitt = daten[1];
    const QByteArray inhalt(reinterpret_cast<const char*>(daten) + 2, qsizetype(groesse - 2));
    const QString pfad = ordner().filePath(QStringLiteral("fuzz.def"));
    const QString zweit = ordner().filePath(QStringLiteral("fuzz2.def"));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
            return 0;
    }
    zuruecksetzen();

    // The ini form, each reader, then its writer and the reader again on what it wrote.
    rux::WettbewerbLesen(pfad);
    rux::WettbewerbSchreiben(zweit);
    rux::WettbewerbLesen(zweit);
    rux::ScheibeLesen(pfad);
    rux::ScheibeSchreiben(zweit);
    rux::ScheibeLesen(zweit);
    rux::WaffeLesen(pfad);
    rux::WaffeSchreiben(zweit);
    rux::WaffeLesen(zweit);
    rux::KlasseLesen(pfad);
    rux::KlasseSchreiben(zweit);
    rux::KlasseLesen(zweit);

    // The older sequential forms.
    rux::WettbewerbDef alt;
    (void)rux::WettbewerbAltLesen(pfad, alt);
    rux::ScheibeAltLesen(pfad);
    rux::ScheibeAlt2Lesen(pfad);
    rux::WaffeAltLesen(pfad);
    rux::KlasseAltLesen(pfad);

    // The universal target form, as the target view takes its lines: the header, the
    // drawing, a hit scored by the zones and every zoom line; and the zone table.
    rux::ScheibenObjekteLesen(pfad);
    {
        rux::ScheibeForm& s = rux::Scheibe();
        s.SetUniversalTargetLbxScheibe(0, 0);
        s.Bild.Cls();
        s.UniversalTarget_darstellen(-1);
        float x = 10;
        float y = -20;
        (void)s.UniversalTarget_Auswerten(x, y, 25);
        for (int i = 0; i < s.lbxZoomLevels[0].size(); ++i) {
            double a = 0, b = 0, c = 0, d = 0, klasse = 0;
            QString text, art;
            s.UniversalTarget_ZoomLesen(i, a, b, c, d, text, klasse, art);
        }
    }
    rux::TrefferwertTabelleLesen(pfad, int16_t(abschnitt % 8));

    // The editor's whole-file form: never past its array; what it read writes and reads
    // back field for field.
    std::array<QString, 40> feld;
    int32_t anzahl = -7;
    const rux::TextDateiErgebnis e = rux::TextDateiLesen(pfad, feld, anzahl);
    Pruefen(anzahl >= -1 && anzahl < int32_t(feld.size()), "the editor's reader stays within its array");
    if (e == rux::TextDateiErgebnis::Ok || e == rux::TextDateiErgebnis::ZuVieleFelder) {
        int32_t n = anzahl;
        Pruefen(rux::TextDateiSchreiben(zweit, feld, n) == rux::TextDateiErgebnis::Ok, "the editor writes what it read");
        std::array<QString, 40> wieder;
        int32_t m = -7;
        rux::TextDateiLesen(zweit, wieder, m);
        Pruefen(m == anzahl, "the editor reads back as many fields as it wrote");
    }

    // The field reader straight from memory.
    rux::SeqFeldLeser leser(inhalt);
    rux::SeqFeld f;
    qsizetype felder = 0;
    while (leser.Naechstes(f)) {
        Pruefen(f.Roh.size() <= rux::SeqFeldLeser::MaxFeldBytes, "a field is cut at its limit");
        Pruefen(++felder <= inhalt.size() + 1, "every field takes a byte of the input");
    }
    zuruecksetzen();
    return 0;
}

} // namespace ruxfuzz
