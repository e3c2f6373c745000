// Target selection: makes a target the lane's current target by its kind.
#include "target/Scheibe.h"

#include "config/ArbeitsSatz.h"
#include "config/DefMelden.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/SeqDefDateien.h"
#include "config/Ablauf.h"
#include "config/UniversalDatei.h"
#include "devices/KX90PC.h"
#include "panel/Bedienfeld.h"
#include "platform/Paths.h"
#include "shots/ProbeMatch.h"
#include "shots/SchussMeldungen.h"

#include <QFileInfo>

namespace rux {

namespace {

// Zone-table file of a staged target: the target file with "_HS_" in its name (either
// case) replaced by "_HA_"; empty when the name has no "_HS_".
QString zonenTabellenDatei(const QString& Datei)
{
    const QString name = QFileInfo(Datei).fileName();
    const qsizetype p = name.indexOf(QStringLiteral("_HS_"), 0, Qt::CaseInsensitive);
    if (p < 0)
        return {};
    const qsizetype start = Datei.size() - name.size() + p;
    return Datei.left(start) + QStringLiteral("_HA_") + Datei.mid(start + 4);
}

void begleiterEntladen(bool kst, bool dzorm, bool kx90pc)
{
    if (kst)
        emit SchussMelder().KSTEntladen();
    if (dzorm)
        emit SchussMelder().FensterEntladen(QStringLiteral("frmDZORM"));
    if (kx90pc)
        KX90PC().Unload();
}

} // namespace

void ScheibeForm::ScheibenSelection(const QString& pDatei, const QString& pDatei2, int32_t pScheibenArt)
{
    const auto bildEbenen = [this](bool zielbild, bool darstellung, bool hitzone) {
        Zielbild.Visible = zielbild;
        ZielBild_Darstellung->setVisible(darstellung);
        Hitzone.Visible = hitzone;
    };
    const auto leeren = [this] {
        Bild.Cls();
        emit BildGeaendert();
    };

    // 1. No universal background stays behind, and the window is cleared.
    Picture = QImage();
    leeren();

    switch (pScheibenArt) {
    case 4: {
        leeren();
        ZielBild_Darstellung->show();
        Hitzone.Visible = false;
        ScheibeZeigen(ScheibeAltLesen(pDatei));
        KX90PC().Load();
        switch (LinienEinstellungen.Rechnerfunktion) {
        case 0:
            KX90PC().SetVisible(true);
            Bedienfeld().KX90PC_Knopf();
            break;
        case 1:
            MatchKnopfSetzen();
            KX90PC().Hide();
            break;
        case 2:
            MatchKnopfAktivieren();
            KX90PC().SetVisible(true);
            KX90PC().Show();
            break;
        default:
            break;
        }
        begleiterEntladen(true, true, false);
        ProbeSetzenAuf(false);
        ProbeMatchUmschalten();
        return;
    }
    case 1:
    case 2:
    case 6:
    case 7: {
        leeren();
        ZielBild_Darstellung->show();
        ScheibeZeigen(ScheibeAlt2Lesen(pDatei));
        if (pScheibenArt == 7) {
            TrefferwertDatei = zonenTabellenDatei(pDatei);
            ZielbildBasisDatei = DefText(AktScheibe.HinterGrundBildDatei);
            TrefferwertAbschnitt = 0;
            if (!TrefferwertDatei.isEmpty()) {
                TrefferwertTabelleLesen(TrefferwertDatei, TrefferwertAbschnitt);
            } else {
                // Without a zone-table name there is no table: no stage follows a hit.
                TrefferwertAbschnitt = -1;
                TrefferwertTabelle.fill(-1);
            }
        }
        TrefferZonenScheibe_Laden(platform::ProgramFolder());
        if (pScheibenArt == 1) {
            emit KSTVerborgenLaden();
            Bedienfeld().KST_Knopf();
        } else if (pScheibenArt == 6) {
            emit DZORMVerborgenLaden();
            Bedienfeld().dZORM_Knopf();
        }
        begleiterEntladen(pScheibenArt != 1, pScheibenArt != 6, true);
        ProbeSetzenAuf(false);
        MatchKnopfSetzen();
        return;
    }
    case 2000:
    case 2100:
    case 3000:
    case 3100: {
        bildEbenen(false, false, false);
        leeren();
        AktScheibenIndex = 0;
        TasteF10Frei = 1;
        ScheibenObjekteLesen(pDatei);
        platform::LetQueueRun();
        SetUniversalTargetLbxScheibe(AktScheibenIndex, 1);
        if (!pDatei2.isEmpty()) {
            AktScheibenIndex = 1;
            ScheibenObjekteLesen(pDatei2);
            // Back to the first target before the queue runs: a hit meanwhile is scored
            // on the first target and tagged for it.
            AktScheibenIndex = 0;
            platform::LetQueueRun();
        }
        begleiterEntladen(true, true, true);
        // The sighting flag and the Match button stay as they are.
        return;
    }
    default:
        // Ring kinds 0, 3, 5 and every kind not named above.
        bildEbenen(false, false, false);
        ScheibeZeigen(ScheibeAltLesen(pDatei));
        begleiterEntladen(true, true, true);
        ProbeSetzenAuf(false);
        ProbeMatchUmschalten();
        return;
    }
}

} // namespace rux
