/*
 * Ties the program's message objects to its windows, so that code without window headers can drive
 * the windows: the group exchange, for one, only emits ProgrammFensterEntladen and
 * KX90PCSettingsEntladen. Requests travel as signals of NetzMelder() and PreisMelder() into
 * lambdas that call the window. Questions that need an answer go through the function hooks
 * DZORMAufFrei, DZORMFeindFrei, PreisKnopfFrei, PreisKnopfText and ZielSchildVerborgen, because
 * the emitter of a signal gets no result back this way. The connecting has to run once, before the
 * first signal or question: an earlier signal is lost, and a second run would make the windows act
 * twice per signal.
 */
#include "network/fenster/NetzFensterAnschluss.h"

#include "config/fenster/Anwendung.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/fenster/frmDZORM.h"
#include "config/fenster/Fenster.h"
#include "extras/PreisMeldungen.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmPreisWCheck.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "extras/fenster/frmWerbung.h"
#include "network/NetzMeldungen.h"
#include "targetbus/clsTargetObject.h"

#include <QWidget>

namespace rux {

void NetzFensterAnschliessen()
{
    NetzMeldungen& m = NetzMelder();
    // The message object is sender and context at once, so the connection lives as long as it
    // does. Emitted in that object's own thread, the lambda runs to its end before emit returns,
    // and the emitter's next step finds the window already handled.
    QObject::connect(&m, &NetzMeldungen::ProgrammFensterEntladen, &m, [] { ProgrammFensterEntladen(); });
    QObject::connect(&m, &NetzMeldungen::KX90PCSettingsEntladen, &m, [] { KX90PCSettings().Unload(); });
    QObject::connect(&m, &NetzMeldungen::KSTZeigen, &m, [] { KST().Show(); });
    QObject::connect(&m, &NetzMeldungen::KSTScheibeHoch, &m, [] { KST().ScheibeHoch(); });
    QObject::connect(&m, &NetzMeldungen::KSTScheibeRunter, &m, [] { KST().ScheibeRunter(); });
    // Only the accessor is called and its result dropped; fetching the window is the whole effect.
    QObject::connect(&m, &NetzMeldungen::DZORMLaden, &m, [] { frmDZORM(); });
    QObject::connect(&m, &NetzMeldungen::DZORMSchrittAusfuehren, &m, [](int16_t e, DZORMSchritt s) {
        frmDZORMFenster& z = frmDZORM();
        // No default branch: a step outside these five changes nothing. Example: e = 2 with Weg
        // ends in ScheibeWeg(2).
        switch (s) {
        case DZORMSchritt::Hoch: z.ScheibeHoch(e); break;
        case DZORMSchritt::Runter: z.ScheibeRunter(e); break;
        case DZORMSchritt::Freund: z.ScheibeFreund(e); break;
        case DZORMSchritt::Weg: z.ScheibeWeg(e); break;
        case DZORMSchritt::Feind: z.ScheibeFeind(e); break;
        }
    });
    // A plain assignment replaces the hook's former content, whereas connections add up.
    DZORMAufFrei = [](int16_t e) { return frmDZORM().AufFrei(e); };
    DZORMFeindFrei = [](int16_t e) { return frmDZORM().FeindFrei(e); };
    QObject::connect(&m, &NetzMeldungen::WerbungNeuesBild, &m, [](const QString& d) { frmWerbung().NeuesBild(d); });
    QObject::connect(&m, &NetzMeldungen::WerbungZeigen, &m, [] { frmWerbung().ZeigeWerbung(); });
    QObject::connect(&m, &NetzMeldungen::WerbungVerstecken, &m, [] { frmWerbung().VersteckeWerbung(); });
    QObject::connect(&m, &NetzMeldungen::FreieWerbungStarten, &m, [] { frmWerbung().FreieWerbungStarten(); });
    QObject::connect(&m, &NetzMeldungen::FreieWerbungAnhalten, &m, [] { frmWerbung().tmrFreieWerbung.stop(); });
    QObject::connect(&m, &NetzMeldungen::WerbungNachricht, &m,
                     [](const QString& t, uint8_t modus) { frmWerbung().NachrichtAnzeigen(t, modus); });
    QObject::connect(&m, &NetzMeldungen::KartenLeserAbfragen, &m, [] { frmKartenLeser().KLAbfrage(); });
    QObject::connect(&m, &NetzMeldungen::KartenLeserEntladen, &m, [] { KartenLeserEntladen(); });
    QObject::connect(&m, &NetzMeldungen::KarteLoeschen, &m, [] { frmKartenLeser().KarteLoeschen(); });

    // The prize shooting's windows.
    PreisMeldungen& p = PreisMelder();
    QObject::connect(&p, &PreisMeldungen::PreisSchiessenKnopfPEnde, &p, [](int16_t w) { frmPreisSchiessen().KnopfPEnde(w); });
    QObject::connect(&p, &PreisMeldungen::PreisSchiessenVerstecken, &p, [] { frmPreisSchiessen().Hide(); });
    QObject::connect(&p, &PreisMeldungen::PreisMeldungSetzen, &p,
                     [](const QString& t) { frmPreisSchiessen().MeldungSetzen(t); });
    QObject::connect(&p, &PreisMeldungen::PreisKnopfFreigeben, &p, [](int16_t n) {
        // Only a window that is loaded: the lookup does not load it.
        if (frmPreisSchiessenFenster* f = frmPreisSchiessenWennGeladen())
            f->KnopfFreiSetzen(n, true);
    });
    QObject::connect(&p, &PreisMeldungen::PreisWCheckVerstecken, &p, [] { frmPreisWCheck().Hide(); });
    QObject::connect(&p, &PreisMeldungen::SchuetzeEingabeZeigen, &p, [] { frmSchuetzeEingabe().Show(); });
    QObject::connect(&p, &PreisMeldungen::SchuetzeEingabeName, &p,
                     [](const QString& n) { frmSchuetzeEingabe().PartnerNameSetzen(n); });
    QObject::connect(&p, &PreisMeldungen::SchuetzeEingabeOk, &p, [] { frmSchuetzeEingabe().OkKnopf(); });
    QObject::connect(&p, &PreisMeldungen::SchuetzeEingabeNichtWiederZeigen, &p, [] {
        // The mark is set only in a window that already exists. Without one the request is dropped
        // and not kept for a window loaded later.
        if (frmSchuetzeEingabeFenster* k = frmSchuetzeEingabeWennGeladen())
            k->mDeaktivieren = 1;
    });
    QObject::connect(&p, &PreisMeldungen::FensterEntladen, &p, [](const QString& name) { Fenster::Unload(name); });
    // Destroys the window object at once instead of going through Fenster::Unload. An unknown name
    // is harmless if the search yields null, since delete ignores null. Code that emits this must
    // not touch the window afterwards.
    QObject::connect(&p, &PreisMeldungen::FensterVerwerfen, &p,
                     [](const QString& name) { delete Fenster::Suchen(name); });
    QObject::connect(&p, &PreisMeldungen::PreisFensterLaden, &p, [] {
        frmPreisSchiessen();
        frmPreisWCheck();
    });
    QObject::connect(&p, &PreisMeldungen::PreisSchiessenLaden, &p, [] { frmPreisSchiessen(); });
    QObject::connect(&p, &PreisMeldungen::PreisSchiessenZeigen, &p, [] { frmPreisSchiessen().Show(); });
    QObject::connect(&p, &PreisMeldungen::PreisKnopfOhneWettbewerb, &p, [](int16_t i, bool verstecken) {
        frmPreisSchiessenFenster& fenster = frmPreisSchiessen();
        // The flag decides only about the button; the selection box of the same number is hidden
        // either way. Example: (7, true) hides button 7, (7, false) leaves it on show but
        // disabled.
        if (verstecken)
            fenster.KnopfSichtbarSetzen(i, false);
        else
            fenster.KnopfFreiSetzen(i, false);
        frmPreisWCheck().KastenSichtbarSetzen(i, false);
    });
    QObject::connect(&p, &PreisMeldungen::PreisKnopfBeschriften, &p,
                     [](int16_t i, const QString& bezeichnung, bool haken) {
                         frmPreisSchiessenFenster& fenster = frmPreisSchiessen();
                         frmPreisWCheckFenster& wahl = frmPreisWCheck();
                         // The caption is set before the button is shown, so an old text never
                         // appears. It is also what later releases test: an empty caption counts
                         // as unlabelled.
                         fenster.KnopfTextSetzen(i, bezeichnung);
                         wahl.KastenTextSetzen(i, bezeichnung);
                         fenster.KnopfSichtbarSetzen(i, true);
                         wahl.KastenHakenSetzen(i, haken);
                     });
    QObject::connect(&p, &PreisMeldungen::PreisKnopfFreiSetzen, &p,
                     [](int16_t i, bool frei) { frmPreisSchiessen().KnopfFreiSetzen(i, frei); });
    QObject::connect(&p, &PreisMeldungen::PreisKnopfFreiWennBeschriftet, &p, [](int16_t i, bool frei) {
        frmPreisSchiessenFenster& fenster = frmPreisSchiessen();
        // An unlabelled button is disabled even when frei is true: (4, true) with an empty caption
        // on button 4 gives false.
        fenster.KnopfFreiSetzen(i, frei && !fenster.KnopfText(i).isEmpty());
    });
    QObject::connect(&p, &PreisMeldungen::BeschrifteteKnoepfeFreigeben, &p, [] {
        frmPreisSchiessenFenster& fenster = frmPreisSchiessen();
        // Numbers run from 1 to 30, not from 0. Unlabelled buttons keep their state here, while
        // the single release above disables them.
        for (int i = 1; i <= 30; ++i)
            if (!fenster.KnopfText(i).isEmpty())
                fenster.KnopfFreiSetzen(i, true);
    });
    QObject::connect(&p, &PreisMeldungen::WCheckVorauswahlSperren, &p, [] {
        frmPreisWCheckFenster& wahl = frmPreisWCheck();
        // Disabling the window blocks input to its child controls too, so the preselection cannot
        // be altered until the window is enabled again, as WCheckFreigeben does.
        wahl.setEnabled(false);
        wahl.tmrPeselection.start();
    });
    QObject::connect(&p, &PreisMeldungen::WCheckFreigeben, &p, [] { frmPreisWCheck().setEnabled(true); });
    PreisKnopfFrei = [](int16_t i) { return frmPreisSchiessen().KnopfFrei(i); };
    PreisKnopfText = [](int16_t i) { return frmPreisSchiessen().KnopfText(i); };

    // A target unit's label counts as connected while it is not hidden itself; the window
    // around it may be hidden.
    ZielSchildVerborgen = [](const QObject* schild) {
        // The cast gives null for a null pointer or an object that is no widget; the answer is
        // then false, so such a label counts as not hidden.
        const auto* w = qobject_cast<const QWidget*>(schild);
        return w && w->isHidden();
    };
}

} // namespace rux
