#pragma once
// The notice window: the message and question service of the whole lane.
//
// Hinweis().HinweisFenster(Text, Bild, Titel, Knopf, Ausdruck) shows one notice in the
// one notice window and returns at once. The answer is left in Hinweis().HinweisMeldung:
// 0 closed by its timer, 1 OK, 2 cancel; 10 while shown and unanswered. A caller that
// needs the answer sets HinweisMeldung to 9 right after the call and waits with
// MeldungZeigen (shots/MeldungZeigen.h).
//
// Bild: 1 warning, 2 information, other values the general symbol.
// Knopf (button set):  1, 2  OK and cancel, cancel default, closes itself after 5 s
//                      3     no usable button, 60 s
//                      4     OK and cancel, cancel default, never closes itself
//                      5     OK only, 10 s
//                      other OK only, 5 s
// Ausdruck: 1 checks for the automatic printout of a finished match when the notice ends.
//
// Every notice gets a number. A caller waiting for a notice that a later notice replaced
// receives 0 (no answer), never the answer given to the later notice.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class QTimer;

namespace rux {

// 1 while a notice is shown, 0 otherwise; the key dispatcher sends F6 and F8 to the
// notice instead of the control panel while it is 1.
inline uint8_t HinweisOffen = 0;

// The notice's module: its state, answer and numbering, its timer and its pictures. It
// exists for the whole run and never names the window; the window (config/fenster/
// HinweisFenster.h) is loaded and driven through the signals below, which the window side
// connects once at start-up, and keeps the module told whether it is loaded and shown.
class HinweisModul : public QObject {
    Q_OBJECT
public:
    // State and answer of the notice (table above).
    int HinweisMeldung = 0;
    // 1 when the current notice was opened with Ausdruck = 1.
    int mAusdruck = 0;

    // Shows a notice; returns at once, always 0.
    int HinweisFenster(const QString& Text, int Bild, const QString& Titel, int Knopf, int Ausdruck);

    // Starts the printout of a finished match when the notice that ended asked for it.
    void AusdruckAbfrage();

    // The number of the notice shown last (each HinweisFenster counts on).
    uint64_t HinweisNummer() const { return nummer_; }

    // Whether the window is loaded, and whether it is shown.
    bool IsLoaded() const { return geladen_; }
    bool IsVisible() const { return geladen_ && sichtbar_; }
    // Shows the loaded window again (it may have been hidden); loads nothing.
    void Show();
    // Hides the window; the notice stays until it is answered or its timer ends it.
    void Hide();
    // Unload request: refused while HinweisMeldung is 10 (the window stays), but in
    // every case HinweisOffen drops to 0 and the target view is redrawn.
    bool Unload();

    // The pictures are read from the program folder once and kept while it stays the
    // program folder; this drops them, so the next notice reads them again (after the
    // picture files were replaced).
    void BilderVergessen();

    // The window's answers (left mouse button pressed on OK / cancel) and its timer.
    void Bestaetigen_MouseDown();
    void Abrechen_MouseDown();
    void AutoEnd_Timer();

    // The timer that ends a notice by itself ("AutoEnd").
    QTimer* AutoEnd();

    // ---- for the window ----------------------------------------------------------------
    // The picture file of picture art 0 (warning), 1 (information) or 2 (general symbol),
    // and its picture as read from the program folder; a missing or unreadable file gives
    // Ersatz(art), the platform's own symbol of that kind.
    static QString BildDatei(int art);
    QPixmap Bild(int art, const std::function<QPixmap(int art)>& Ersatz);
    // The window's unload step (its close box, Fenster::Unload): true when it may go.
    bool Entladen();
    // The window reports that it was loaded or shown/hidden; the notice's timer ends with
    // the window.
    void FensterGeladen(bool geladen);
    void FensterSichtbar(bool sichtbar) { sichtbar_ = sichtbar; }

signals:
    // A notice was asked for, with the values of its HinweisFenster call; sent before
    // anything of it is shown.
    void HinweisAngefordert(const QString& Text, int Bild, const QString& Titel, int Knopf, int Ausdruck);
    // Loads the window unless it is loaded (hidden until Vorzeigen).
    void LadenAngefordert();
    // Picture art 0 warning, 1 information, 2 general symbol.
    void BildSetzen(int art);
    // Which buttons answer, and whether cancel (else OK) is the default button.
    void KnoepfeSetzen(bool ok, bool abbruch, bool abbruchVorgabe);
    // Shows, raises and activates the window.
    void Vorzeigen();
    // The message and the window title.
    void TexteSetzen(const QString& Text, const QString& Titel);
    // Shows the hidden window again; hides it; unload request (the window answers Entladen).
    void ZeigenAngefordert();
    void VerbergenAngefordert();
    void EntladenAngefordert();
    // The target view is to be redrawn (the notice no longer covers it).
    void ScheibeAufbauen();
    // The printout of the finished match is to start.
    void AusdruckAngefordert();

private:
    friend void HinweisZuruecksetzen();
    uint64_t nummer_ = 0;
    bool geladen_ = false;
    bool sichtbar_ = false;
    QPointer<QTimer> autoEnd_;
};

// The notice window's module: exists from its first use; the window itself is loaded
// by each notice and unloaded when the notice ends.
HinweisModul& Hinweis();

// Puts the records of this module back to their start values (tests start from them).
void HinweisZuruecksetzen();

} // namespace rux
