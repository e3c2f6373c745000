/*
 * Connects the print requests of the core to the routines that carry them out. Five requests go
 * through assigned hooks, which can hand a result or a changed argument back; the others are
 * signals on direct connections, so the routine has finished when the emit returns. Call it once,
 * before the first request: a second call would merely replace the hooks but would add another
 * connection to each signal, and those prints would then run twice.
 */
#include "print/fenster/DruckFenster.h"

#include "print/DruckAuftrag.h"
#include "print/Streifendrucker.h"
#include "print/fenster/Ausdruck.h"
#include "print/fenster/Druckmenu.h"
#include "print/fenster/ScheibenBild.h"
#include "print/fenster/Seiten.h"

namespace rux {

void DruckFensterAnschliessen()
{
    // Direct, whatever thread asks: the print runs where the call to it ran before.
    const auto direkt = Qt::DirectConnection;
    DruckAuftragModul& a = DruckAuftrag();
    a.StreifenKopfDruckenHaken = [] { return StreifenKopfDrucken(); };
    a.SerieStreifenDruckenHaken = [] { return SerieStreifenDrucken(); };
    a.StreifenDateiLeerenHaken = [] { return StreifenDateiLeeren(); };
    a.StreifenZeilenAnfuegenHaken = [](const QList<QByteArray>& Zeilen) { return StreifenZeilenAnfuegen(Zeilen); };
    // Letzter stays a reference through the hook because the table lowers it to the newest shot:
    // with 40 shots, a 99 comes back as 39.
    a.SchussTabelleDruckenHaken = [](SchussDaten& Daten, int istProbe, int Erster, int& Letzter) {
        SchussTabelleDrucken(Daten, istProbe, Erster, Letzter);
    };
    QObject::connect(&a, &DruckAuftragModul::AusdruckStarten, &a, [] { AusdruckStarten(); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::ProbeMatchDrucken, &a,
                     [](int scope, bool mitSerienbildern) { ProbeMatchDrucken(scope, mitSerienbildern); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::DruckKnopfAktualisieren, &a, [] { DruckKnopfAktualisieren(); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::SeitenFussDrucken, &a,
                     [](int Seite, int Seiten) { SeitenFussDrucken(Seite, Seiten); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::SeitenKopfDrucken, &a, [] { SeitenKopfDrucken(); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::SeitenSchriftSetzen, &a, [] { SeitenSchriftSetzen(); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::ScheibenBildDrucken, &a, [] { ScheibenBildDrucken(); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::DruckmenuZeigen, &a, [] { Druckmenu().show(); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::SchussStreifenDrucken, &a, [] { SchussStreifenDrucken(); }, direkt);
    QObject::connect(&a, &DruckAuftragModul::DruckerFehlerMelden, &a, [] { DruckerFehlerMelden(); }, direkt);
}

} // namespace rux
