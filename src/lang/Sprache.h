#pragma once
// Language texts: one process-wide text per key of the language file, each holding its
// German default until a language file replaces it. Placeholder until the localisation
// is built: holds the texts the parts built so far read.
#include <QString>

namespace rux {

struct SprachTexte {
    // section Hinweis
    QString HW_DateiExistNot = QStringLiteral("Datei existiert nicht:");
    QString HW_WettbewerbLaden = QStringLiteral("Wettbewerbsdaten laden");
    QString HW_Achtung = QStringLiteral("Achtung!");
    QString HW_AchtungComPort = QStringLiteral("Achtung! Com-Port-");
    QString HW_BelegtOrNichtDa = QStringLiteral("belegt oder nicht vorhanden!");
    QString HW_AndernComWaehlen = QStringLiteral("Bitte anderen Com-Port auswaehlen!");
    QString Bestaetigen = QStringLiteral("OK");       // notice window, OK button
    QString Abbrechen = QStringLiteral("Abbruch");    // notice window, cancel button
    QString HinweisText_Menu_Shutdown = QStringLiteral("Wollen Sie wirklich den Computer ABSCHALTEN?");
    QString HinweisText_Menu_SDTitel = QStringLiteral("Abschalten?");
    QString Hinweis_Menu_Beenden = QStringLiteral("Wollen Sie wirklich RUX beenden und in Windows wechseln?");
    QString Hinweis_Menu_BTitel = QStringLiteral("Beenden?");
};

inline SprachTexte Sprache;

} // namespace rux
