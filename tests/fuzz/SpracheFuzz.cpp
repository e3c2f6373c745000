// The language file: any bytes are loaded as the lane's language (in any station code
// page), then the windows take their texts from it; the German texts come back afterwards.
#include "fuzz/Fuzz.h"
#include "fuzz/Umgebung.h"

#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/CodePage.h"

namespace ruxfuzz {

int Sprache(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    BahnUmgebung umgebung;
    rux::platform::SetCodePage(CodeSeiteAus(daten[0]));
    const QByteArray inhalt(reinterpret_cast<const char*>(daten) + 1, qsizetype(groesse - 1));
    if (!BahnUmgebung::Schreiben(QStringLiteral("Sprache_0.ini"), inhalt))
        return 0;
    QString pfad = BahnUmgebung::Datei(QStringLiteral("Sprache_0.ini"));
    rux::Sprache_Laden(pfad);
    // The windows localised from what was loaded.
    rux::Texte_Setzen_Hinweis();
    rux::Texte_Setzen_Menu();
    rux::Texte_Setzen_frmMain();
    rux::Texte_Setzen_CodeSchloss();
    rux::Texte_Setzen_frmDZORM();
    rux::Texte_Setzen_KX90PC();
    rux::Texte_Setzen_KX90PCSettings();
    rux::Texte_Setzen_Options();
    rux::Texte_Setzen_SchussSimulator();
    rux::Texte_Setzen_KST();
    rux::Texte_Setzen_frmSchuetzeEingabe();
    rux::Texte_Setzen_frmPreisSchiessen();
    rux::Texte_Setzen_Anzeige();
    (void)rux::LinienBeschriftung();
    rux::SpracheLadenZuruecksetzen();
    return 0;
}

} // namespace ruxfuzz
