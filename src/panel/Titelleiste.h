#pragma once
// The title bar: the borderless strip across the top of the work area with the clock, the
// lane, the countdown and the shooter's name, the serial-link lamp on the left and the
// network lamp on the right. It arranges and colours them; the texts and lamp colours are
// written by the parts that own the information (as plain data: Abgleichen puts them on
// the widgets).
#include "config/fenster/Fenster.h"
#include "hitlink/Link.h"
#include "panel/Anzeige.h"
#include "panel/LeistenLayout.h"

#include <QHash>
#include <QColor>
#include <QString>

class QLabel;

namespace rux {

class LampenFeld;

class TitelleisteForm : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Titelleiste";
    TitelleisteForm();
    ~TitelleisteForm() override;

    // Clock, countdown, and lane and shooter.
    BeschriftungsFeld Uhr, CountDown, Schuetze;
    // The lane's name with its network state ("Linie 3 - Online").
    BeschriftungsFeld Linie;
    // The small online lamp at the right end: hidden, green (online) or black (offline).
    struct Lampe {
        bool Visible = false;
        QColor FillColor;
    } shpOnlineDisplay;

    // Lays out and colours the bar for the display mode from the lane layout's sizes of
    // the bar, the target view and the results panel; empties clock and countdown and
    // turns the serial-link lamp red until the link reports again.
    void TLInitialisieren();

    // Puts captions and the network lamp as the writers left them on the widgets.
    void Abgleichen();

    // Colours as Windows colour numbers (0 to &HFFFFFF): the bar's background with the
    // lane label's, and the text of the lane, clock, countdown and shooter labels. Until
    // the next layout of the bar.
    void FarbenSetzen(uint32_t BackColor, uint32_t ForeColor);

    // The serial link's state on the bar's lamp, in the link window's colours. Called on
    // every poll tick: repaints only when the state changed.
    void ComLampeZeigen(rux::Lampe zustand);
    rux::Lampe ComLampe() const;

    // The last arrangement made by TLInitialisieren.
    const TitelleistenLayout& Anordnung() const { return layout_; }

    // The bar when it is loaded, else nullptr; cheap enough for the poll tick.
    static TitelleisteForm* WennGeladen() { return instanz_; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    class OnlineLampe;

    QLabel *uhr_ = nullptr, *linie_ = nullptr, *countDown_ = nullptr, *schuetze_ = nullptr, *lblLogon_ = nullptr;
    LampenFeld* com_ = nullptr;
    OnlineLampe* online_ = nullptr;
    TitelleistenLayout layout_;
    // What each label's font was last fitted to (text, box, size): the clock ticks twice a
    // second and most ticks change nothing a font depends on.
    QHash<const QLabel*, QString> eingepasst_;
    static inline TitelleisteForm* instanz_ = nullptr;
};

// The title bar; loaded with its first use.
inline TitelleisteForm& Titelleiste()
{
    return Fenster::Laden<TitelleisteForm>();
}

} // namespace rux
