/*
 * Turns Qt key events into Windows virtual-key codes and lets them drive scoring, target choice
 * and the function-key commands. An application-wide event filter takes a key once, checks the
 * window and the box it was typed into, and translates it. A press goes to TasteGedrueckt and
 * then, unless the window intercepts it, to FunktionsTasteAuswerten; a release goes to
 * TasteLosgelassen. Press and release share state in global records such as AktDaten,
 * KX90PC().PositionWertungsTaste and the WertungsBlock values, so what a release does depends on
 * the presses before it. TastaturInstallieren must run after the application object exists.
 */
#include "app/Tastatur.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "devices/DigitalEingang.h"
#include "devices/KX90PC.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "hitlink/fenster/frmMain.h"
#include "config/Netzwerk.h"
#include "panel/Bedienfeld.h"
#include "platform/vb.h"
#include "programme/fenster/Programm.h"
#include "shots/Menu.h"
#include "shots/NeueScheibe.h"
#include "shots/Tabellen.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <cmath>

namespace rux {

namespace {

int32_t ScheibenArt()
{
    return DefGanz(AktScheibe.ScheibenArt);
}

bool IstUniversal(int32_t art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

// Turning target on a group slave, or on a group master synchronised from outside.
bool WendeScheibeMitWertungstaste()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    return ScheibenArt() == 4 && (e.Rechnerfunktion == 1 || (e.MasterSync == 1 && e.Rechnerfunktion == 0));
}

QString Wahrheit(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// End of the scoring window: the target has turned away; it stays open Delay seconds.
int32_t FensterEndeNachDelay()
{
    // The synchronised clock counts in ticks of 55 ms, so the limited delay is converted and
    // rounded down, then added to the next tick. A delay of 1 second gives floor(18.18) = 18, and
    // the window ends at tick + 19.
    const int32_t tick = frmMain().GetSynchroniseTime();
    return static_cast<int32_t>(std::floor(DelayBegrenzt(Delay) * 1000.0 / 55.0)) + (tick + 1);
}

// Conditions of the function-key table.
bool ProgrammTasten()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    return e.TastaturModulTyp >= 3 && ProgrammGesperrt == 0 && e.ModeProgrammAuswahl != 0;
}

bool QuickMenu()
{
    return ProgrammTasten() && ProgrammAuswahlAktiv == 1;
}

} // namespace

// ---- key down: scoring keys -------------------------------------------------------------

void TasteGedrueckt(int16_t KeyCode, int16_t /*Shift*/)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // Once the flag is set this block is skipped, so the repeats of a held key cannot move
    // FensterStart or restart TastenZeit.
    if (WendeScheibeMitWertungstaste() && !KX90PC().PositionWertungsTaste) {
        if (KeyCode == e.KX90PCWertungsKey2) {
            KX90PC().PositionWertungsTaste = false;
            AktDaten.FensterEnde = FensterEndeNachDelay();
            Diagnose().Eintragen(2, QStringLiteral("WertungscodeE122(TFWTR) = ") + QString::number(KeyCode)
                                        + QLatin1Char('\t') + Wahrheit(KX90PC().PositionWertungsTaste)
                                        + QLatin1Char('\t') + QString::number(AktDaten.FensterEnde)
                                        + QLatin1Char('\t') + vb::CStr(Delay));
        } else if (KeyCode == e.KX90PCWertungsKey1) {
            TastenZeit = vb::Timer();
            // A countdown that is already running keeps its remaining time; starting it again
            // would begin its interval anew.
            if (!Menu().tmrSlaveCountDown.isActive())
                Menu().tmrSlaveCountDown.start();
            KX90PC().PositionWertungsTaste = true;
            // The end is not known yet, so the largest 32-bit value keeps the window open until a
            // real end tick replaces it.
            AktDaten.FensterEnde = 2147483647;
            // The start lies 10 ticks, about 550 ms, before the key press, so the window also
            // covers the moment just before it.
            AktDaten.FensterStart = frmMain().GetSynchroniseTime() - 10;
            Diagnose().Eintragen(2, QStringLiteral("WertungscodeA(TFWTR) = ") + QString::number(KeyCode)
                                        + QLatin1Char('\t') + Wahrheit(KX90PC().PositionWertungsTaste)
                                        + QLatin1Char('\t') + QString::number(AktDaten.FensterStart));
        }
    }

    if (IstUniversal(ScheibenArt())) {
        if (KeyCode == vk::F9)
            UniversalScheibe0Waehlen();
        else if (KeyCode == vk::F11)
            UniversalScheibe1Waehlen();
        else if (KeyCode == vk::F10)
            TasteF10Frei = 0;
    }
}

namespace {

// Switches to face neu and opens the scoring block. The index is stored before ScheibeWaehlen
// runs. Only when the block belongs to the newly chosen face are its start index and the input
// timing set afresh; on the other face they keep their values.
void UniversalScheibeWaehlen(int16_t neu)
{
    AktScheibenIndex = neu;
    ScheibeWaehlen(AktScheibenIndex, 1);
    WertungsBlockAktiv = 1;
    if (WertungsBlockScheibe == AktScheibenIndex) {
        // Halves round to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
        WertungsBlockStart = static_cast<int16_t>(vb::RoundHalfEven(AktDaten.Index));
        EingangDauer = -1;
        EingangPhase = 1;
        EingangStartZeit = vb::Timer();
        EingangStopZeit = -1;
        EingangLetzterWert = LinienEinstellungen.Weg / 100000.0;
    }
}

} // namespace

void UniversalScheibe0Waehlen()
{
    // Acts only when coming from the other face. The repeats of a held F9 therefore find index 0
    // and do not restart the block or its timing.
    if (AktScheibenIndex == 1)
        UniversalScheibeWaehlen(0);
}

void UniversalScheibe1Waehlen()
{
    if (AktScheibenIndex == 0)
        UniversalScheibeWaehlen(1);
}

// ---- key down: function keys ------------------------------------------------------------

void FunktionsTasteAuswerten(int16_t KeyCode, int16_t Shift)
{
    // Logging comes before the shift test, so a key pressed with Shift, Ctrl or Alt is recorded
    // although it triggers nothing below.
    Diagnose().Eintragen(2, QStringLiteral("Wertungscode = ") + QString::number(KeyCode));
    if (Shift != 0)
        return;

    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // Each handled key stops the barcode scanner before its own conditions are tested, so the
    // scanner stops even when the key is locked or has no effect. Of these cases only F3/Enter
    // starts it again, after closing the quick menu or showing the shooter entry.
    switch (KeyCode) {
    case vk::F1:
    case vk::Up:
        BarcodeScannerStoppen();
        if (QuickMenu())
            Programm().QMAuswahlHoch();
        break;
    case vk::F2:
    case vk::Down:
        BarcodeScannerStoppen();
        if (QuickMenu())
            Programm().QMAuswahlRunter();
        break;
    case vk::F3:
    case vk::Enter:
        BarcodeScannerStoppen();
        if (ProgrammTasten()) {
            // The order matters: an open quick menu takes Enter first, even in mode 3. Only with
            // the menu closed does the mode decide between shooter entry and programme window.
            if (ProgrammAuswahlAktiv == 1) {
                Programm().QMSchliessenKnopf();
                BarcodeScannerStarten();
            } else if (e.Modus == 3) {
                frmSchuetzeEingabe().Show();
                BarcodeScannerStarten();
            } else {
                Programm().Show();
            }
        }
        break;
    case vk::F4:
        BarcodeScannerStoppen();
        // F4 shuts down only while the quick menu is open; outside it the key does nothing but
        // stop the scanner.
        if (QuickMenu() && e.ShutDownTaste == 1)
            ComputerAbschalten();
        break;
    case vk::F5:
        BarcodeScannerStoppen();
        if (e.TastaturModulTyp >= 2 && ProgrammGesperrt == 0)
            NeueScheibeStarten();
        break;
    case vk::F6:
        BarcodeScannerStoppen();
        if (e.TastaturModulTyp >= 1) {
            // With a notice open, F6 and F8 answer it instead of operating the panel: F6 leaves 1
            // in HinweisMeldung and F8 leaves 2. The answer is stored before Unload so that it is
            // already there while the window closes. Only F6 rebuilds the target afterwards.
            if (HinweisOffen == 0) {
                Bedienfeld().ZoomKnopfdruecken();
            } else {
                Hinweis().HinweisMeldung = 1;
                Hinweis().Unload();
                Scheibe().Scheiben_Aufbau();
            }
        }
        break;
    case vk::F7:
        BarcodeScannerStoppen();
        // ShutDownStattDruck takes printing off F7 completely. With it at 1 and ShutDownTaste at
        // 0, the key neither shuts down nor prints.
        if (e.ShutDownStattDruck == 1) {
            if (e.TastaturModulTyp >= 2 && ProgrammGesperrt == 0 && e.ShutDownTaste == 1)
                ComputerAbschalten();
        } else if (e.TastaturModulTyp >= 2 && ProgrammGesperrt == 0) {
            Bedienfeld().DruckKnopfDruecken();
        }
        break;
    case vk::F8:
        BarcodeScannerStoppen();
        if (e.TastaturModulTyp >= 1) {
            if (HinweisOffen == 0) {
                Bedienfeld().MatchKnopfDruecken();
            } else {
                Hinweis().HinweisMeldung = 2;
                Hinweis().Unload();
            }
        }
        break;
    default:
        break;
    }
}

// ---- key up -------------------------------------------------------------------------------

void TasteLosgelassen(int16_t KeyCode, int16_t /*Shift*/)
{
    // Hold mode of the scoring key: any key-up closes the window the key-down opened.
    if (WendeScheibeMitWertungstaste() && KX90PC().PositionWertungsTaste
        && LinienEinstellungen.KX90PCWertungsKey2 == 0) {
        // Clearing the flag makes later key-ups skip this block, so they cannot push the end
        // further out. The filter drops the releases of auto-repeat, so a key that is still held
        // does not close the window.
        KX90PC().PositionWertungsTaste = false;
        AktDaten.FensterEnde = FensterEndeNachDelay();
        Diagnose().Eintragen(2, QStringLiteral("WertungscodeE(TFWTH) = ") + QString::number(KeyCode)
                                    + QLatin1Char('\t') + Wahrheit(KX90PC().PositionWertungsTaste)
                                    + QLatin1Char('\t') + QString::number(AktDaten.FensterEnde)
                                    + QLatin1Char('\t') + vb::CStr(Delay));
    }

    if (IstUniversal(ScheibenArt())) {
        // F10 only records that it is up again. Releasing F9 or F11 starts the block's closing
        // time, even when the press did not change the face.
        if (KeyCode == vk::F10)
            TasteF10Frei = 1;
        else if (KeyCode == vk::F9 || KeyCode == vk::F11)
            WertungsBlockStarten();
    }
}

void WertungsBlockStarten()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // With DoppelRadero at 1 and no time synchronisation, the link is pointed at the address after
    // the base address: base 4 selects 5.
    if (e.DoppelRadero == 1 && e.ZeitSync != 1)
        frmMain().Adresse = static_cast<uint8_t>(e.BaseAdress + 1);
    // Stopping and starting gives the block a full interval from this release, so a quick change
    // between F9 and F11 does not end it early. The active flag is set again in case the block had
    // already ended.
    Menu().tmrWertungsTasteLS.stop();
    WertungsBlockAktiv = 1;
    Menu().tmrWertungsTasteLS.start();
}

void BarcodeScannerStoppen()
{
    if (LinienEinstellungen.BarCodeScanner == 1)
        frmBarcodeScanner().BCSStoppen();
}

void BarcodeScannerStarten()
{
    if (LinienEinstellungen.BarCodeScanner == 1)
        frmBarcodeScanner().BCSStarten();
}

// ---- keys from the window system --------------------------------------------------------

int16_t VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Both number ranges run without gaps, so the offset carries over: F5 is 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<int16_t>(112 + (qtKey - Qt::Key_F1));
    // The number pad has codes of its own: 5 there is 96 + 5 = 101, while 5 on the main row is 53,
    // where Qt and Windows agree.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        if (modifiers & Qt::KeypadModifier)
            return static_cast<int16_t>(96 + (qtKey - Qt::Key_0));  // number pad
        return static_cast<int16_t>(qtKey);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<int16_t>(qtKey);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; Windows knows only Tab, and the difference travels
    // in the shift state.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Enter;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Menu: return 93;
    // Outside the number pad there is no fixed code for this character, so it yields 0 and the
    // filter does not dispatch it.
    case Qt::Key_Asterisk: return (modifiers & Qt::KeypadModifier) ? 106 : 0;
    case Qt::Key_Plus: return (modifiers & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (modifiers & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Slash: return (modifiers & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return (modifiers & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

// Adds up the modifier bits, so Shift with Ctrl gives 3. The number pad modifier is left out,
// which lets Enter on the pad pass as an unshifted key.
int16_t ShiftZustand(Qt::KeyboardModifiers modifiers)
{
    int16_t s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= 1;
    if (modifiers & Qt::ControlModifier)
        s |= 2;
    if (modifiers & Qt::AltModifier)
        s |= 4;
    return s;
}

bool NimmtTastenTeil(const QString& FormName)
{
    // Names are compared exactly, including case. A window missing from this set still receives
    // its keys, but they trigger no scoring or function key, so a new window has to be entered
    // here to take part.
    static const QSet<QString> fenster = {
        QStringLiteral("Menu"), QStringLiteral("Bedienfeld"), QStringLiteral("Titelleiste"),
        QStringLiteral("Scheibe"), QStringLiteral("Anzeige"), QStringLiteral("SchussSimulator"),
        QStringLiteral("Options"), QStringLiteral("Programm"), QStringLiteral("frmMain"),
        QStringLiteral("CodeSchloss"), QStringLiteral("MultiEditor"), QStringLiteral("LadenAlterDaten"),
        QStringLiteral("Netzwerk"), QStringLiteral("Hinweis"), QStringLiteral("frmDZORM"),
        QStringLiteral("Druckmenu"), QStringLiteral("frmPreisWCheck"), QStringLiteral("frmSchuetzeEingabe"),
        QStringLiteral("frmPreisSchiessen"), QStringLiteral("KX90PC"), QStringLiteral("KX90PCSettings"),
        QStringLiteral("Diagnose"), QStringLiteral("frmWerbung"), QStringLiteral("frmLoginZielAdresse"),
        QStringLiteral("frmCamera"), QStringLiteral("frmKartenLeser"), QStringLiteral("KST"),
        QStringLiteral("frmBarcodeScanner"), QStringLiteral("frmProjektor"),
    };
    return fenster.contains(FormName);
}

namespace {

// A box whose text is not shown (a password): what is typed into it must leave no trace.
bool VerdeckteEingabe(const QWidget* w)
{
    // Every echo mode other than Normal counts as hidden, including the one that shows nothing at
    // all. Boxes of other kinds are recognised by their input hints below.
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        if (box->echoMode() != QLineEdit::Normal)
            return true;
    return (w->inputMethodHints() & (Qt::ImhHiddenText | Qt::ImhSensitiveData)) != 0;
}

// Keys that put no text into a box: function keys, Enter, Escape and the cursor keys. In a
// password box only these reach the dispatcher, whose first step logs every key code;
// letters, digits, Shift (where the capitals are) and the editing keys do not.
bool OhneText(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return true;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Sees every key event of the application. Qt hands a key the focused control does not
// take on to its parents, and the filter sees it at every step: only the first delivery
// counts, so each key reaches the dispatcher once, before the control.
class TastenFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        // Qt delivers a key to the native window object before the widget. Skipping objects that
        // are not widgets keeps that delivery from counting as a key.
        if (!w)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // The address alone does not identify an event, because a later one can reuse it; type,
        // key and timestamp must match too. The remembered target stays the first widget while the
        // event climbs, so each parent on the way is recognised as its ancestor. If that widget
        // has been deleted, the pointer is null and the event counts as new.
        if (e == letztes_ && letztesZiel_ && w != letztesZiel_ && w->isAncestorOf(letztesZiel_)
            && k->type() == letzterTyp_ && k->key() == letzteTaste_ && k->timestamp() == letzteZeit_)
            return false;
        letztes_ = e;
        letztesZiel_ = w;
        letzterTyp_ = k->type();
        letzteTaste_ = k->key();
        letzteZeit_ = k->timestamp();

        auto* f = dynamic_cast<Form*>(w->window());
        if (!f || !NimmtTastenTeil(f->Name()))
            return false;
        if (VerdeckteEingabe(w) && !OhneText(k->key()))
            return false;
        // X11 repeats a held key as release/press pairs; the key is still down.
        if (e->type() == QEvent::KeyRelease && k->isAutoRepeat())
            return false;
        const int16_t code = VirtualKeyCode(k->key(), k->modifiers());
        if (code == 0)
            return false;
        // The window can hold back a code here from both scoring and function keys, for press and
        // release alike.
        if (f->TasteNichtVerteilen(code))
            return false;
        const int16_t shift = ShiftZustand(k->modifiers());
        if (e->type() == QEvent::KeyPress) {
            TasteGedrueckt(code, shift);
            // The window is asked only after the scoring part has run, so intercepting a function
            // key does not suppress scoring.
            if (!f->FunktionsTasteAbfangen(code, shift))
                FunktionsTasteAuswerten(code, shift);
        } else {
            TasteLosgelassen(code, shift);
        }
        return false;  // the control still gets its key
    }

private:
    // Kept only to compare addresses and never dereferenced, since the event may no longer exist.
    const QEvent* letztes_ = nullptr;
    QPointer<QWidget> letztesZiel_;
    QEvent::Type letzterTyp_ = QEvent::None;
    int letzteTaste_ = 0;
    quint64 letzteZeit_ = 0;
};

} // namespace

void TastaturInstallieren()
{
    // The application owns the filter, and this pointer becomes null when it is destroyed. A
    // second call therefore adds no second filter, while a new application object gets its own.
    static QPointer<TastenFilter> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || filter)
        return;
    filter = new TastenFilter(app);
    app->installEventFilter(filter);
}

void TastaturZuruecksetzen()
{
    // Resets only these values; the installed filter, the chosen face and the scoring-key flag
    // stay as they are.
    TastenZeit = 0;
    TasteF10Frei = 0;
    WertungsBlockAktiv = 0;
    WertungsBlockScheibe = 0;
    WertungsBlockStart = 0;
}

} // namespace rux
