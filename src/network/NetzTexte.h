/*
 * Gives the network code short names for entries of the global Sprache. Each function returns a
 * reference, not a copy, so a later change of the texts shows through it; a caller that must keep
 * the old wording copies it.
 */
#pragma once
// The language texts the network link shows, in one place.
#include "lang/Sprache.h"

namespace rux::netztexte {

inline const QString& Achtung() { return Sprache.Hinweis.HW_Vexlan_Achtung; }
inline const QString& Hinweis() { return Sprache.Hinweis.HW_Hinweis; }
// For an unknown H message partnerEmpfang appends the code: H07 shows this text, then " > 7".
inline const QString& NichtDefiniert() { return Sprache.Hinweis.HW_Vexlan0_NDefBef; }
inline const QString& Kontrolle() { return Sprache.Hinweis.HW_Kontrolle2V3; }
// A fetch that ends with 3 shows this text, one that ends with 4 the next.
inline const QString& EmpfangFehler3() { return Sprache.Hinweis.HW_Vexlan3_UebertF; }
inline const QString& EmpfangFehler4() { return Sprache.Hinweis.HW_Vexlan4_KnComMode; }
inline const QString& SendeFehler3() { return Sprache.Hinweis.HW_Vexlan3S_UebertF; }
inline const QString& SendeFehler4() { return Sprache.Hinweis.HW_Vexlan4S_KnComMode; }
// partnerEmpfang joins this and the next three with CR into one notice titled NetzFehlerTitel.
inline const QString& AchtungAusruf() { return Sprache.Hinweis.HW_Achtung; }
inline const QString& Netzwerkfehler() { return Sprache.Hinweis.HW_Netzwerkfehler; }
inline const QString& KeinServer() { return Sprache.Hinweis.HW_NoServerFound; }
inline const QString& WechselOffline() { return Sprache.Hinweis.HW_WechselZumOffline; }
inline const QString& NetzFehlerTitel() { return Sprache.Hinweis.HW_RUXNetzFehler; }
inline const QString& WettkampfBeendet() { return Sprache.Hinweis.HW_WKbeendet; }
inline const QString& HinweisTitel() { return Sprache.Hinweis.Form_Caption; }
inline const QString& Linie() { return Sprache.Titelleiste.Linie; }
inline const QString& Online() { return Sprache.Menu.MN_Online; }
inline const QString& Offline() { return Sprache.Menu.MN_Offline; }
// Follows the lane caption and " - " once WettkampfLaeuft turns 1; Online replaces it at 0.
inline const QString& WettkampfLaeuft() { return Sprache.Menu.MN_WettkampfLauft; }
inline const QString& DbOeffnen() { return Sprache.DBZugriff.DB_Oeffnen; }
inline const QString& DbZugriff() { return Sprache.DBZugriff.DB_Zugriff; }
inline const QString& DbLeiter() { return Sprache.DBZugriff.DB_Leiter; }

} // namespace rux::netztexte
