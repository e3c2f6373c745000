/*
 * Loads and stores the four current definitions as files named by the language number, and fills
 * the stage table for zone values. The file name is built from SprachNr on every call, so the
 * language must be settled before loading or saving.
 */
#include "config/ArbeitsSatz.h"

#include "config/DateiLaenge.h"
#include "config/DefMelden.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <limits>

namespace rux {

// With SprachNr 1, "_HD-AKT.DEF" becomes 1_HD-AKT.DEF in the program folder.
QString ArbeitsSatzDatei(const char* Endung)
{
    return platform::InProgramFolder(QString::number(LinienEinstellungen.SprachNr) + QLatin1String(Endung));
}

void AktiveDefinitionenLaden()
{
    DefHinweisZeigen(WettbewerbLesen(ArbeitsSatzDatei("_HD-AKT.DEF")));
    const DefLesung scheibe = ScheibeLesen(ArbeitsSatzDatei("_HS-AKT.DEF"));
    DefHinweisZeigen(scheibe);
    ScheibeZeigen(scheibe);
    // A missing weapon or class file is silent: the records keep their values.
    WaffeLesen(ArbeitsSatzDatei("_HW-AKT.DEF"));
    KlasseLesen(ArbeitsSatzDatei("_HK-AKT.DEF"));
}

void AktiveDefinitionenSpeichern()
{
    WettbewerbSchreiben(ArbeitsSatzDatei("_HD-AKT.DEF"));
    ScheibeSchreiben(ArbeitsSatzDatei("_HS-AKT.DEF"));
    WaffeSchreiben(ArbeitsSatzDatei("_HW-AKT.DEF"));
    KlasseSchreiben(ArbeitsSatzDatei("_HK-AKT.DEF"));
}

void TrefferwertTabelleLesen(const QString& Datei, int16_t Abschnitt)
{
    // This check also deletes an empty file. When the file has content, only the table is filled
    // here; TrefferwertAbschnitt keeps its value.
    const int64_t laenge = DateiLaengePruefen(Datei);
    if (laenge == 0) {
        TrefferwertAbschnitt = -1;
        TrefferwertTabelle.fill(-1);
        return;
    }
    if (laenge < 0)
        return;
    const platform::ProfileFile f(Datei);
    const QString sektion = QString::number(Abschnitt);
    for (int i = 0; i <= 12; ++i) {
        // Held in 64 bits until the range is checked: narrowed at once, 70000 would turn into
        // stage 4464.
        const int64_t v = f.getInt(sektion, QStringLiteral("TW") + QString::number(i), -1);
        // A value beyond 16 bits is no stage: treat it as "no change" rather than keep the
        // entry of the previous stage.
        TrefferwertTabelle[static_cast<std::size_t>(i)] =
            (v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
            ? static_cast<int16_t>(v) : int16_t(-1);
    }
}

void ArbeitsSatzZuruecksetzen()
{
    TrefferwertDatei = QString{};
    TrefferwertAbschnitt = 0;
    // Stage 0 with every entry -1 means no hit changes the stage, unlike stage -1, which marks a
    // missing file.
    TrefferwertTabelle = std::array<int16_t, 13>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

} // namespace rux
