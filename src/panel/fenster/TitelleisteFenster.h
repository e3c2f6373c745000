#pragma once
// The title bar's window: the labels of clock, lane, countdown and shooter, the serial-link
// lamp on the left, the network lamp on the right and the hidden click area over the top
// left corner. It follows its module Titelleiste() (panel/Titelleiste.h): places and colours
// after each arrangement, captions and the network lamp at each Abgleichen.
#include "panel/fenster/PanelFenster.h"
#include "panel/Titelleiste.h"

#include <QHash>
#include <QString>

class QLabel;

namespace rux {

class LampenFeld;

class TitelleisteFenster : public PanelFenster {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Titelleiste";
    TitelleisteFenster();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    class OnlineLampe;

    void anordnen();
    void farbenAnwenden();
    void abgleichen();

    TitelleisteForm& modul_;
    QLabel *uhr_ = nullptr, *linie_ = nullptr, *countDown_ = nullptr, *schuetze_ = nullptr, *lblLogon_ = nullptr;
    LampenFeld* com_ = nullptr;
    OnlineLampe* online_ = nullptr;
    // What each label's font was last fitted to (text, box, size): the clock ticks twice a
    // second and most ticks change nothing a font depends on.
    QHash<const QLabel*, QString> eingepasst_;
};

// The title bar's window; loaded with its first use.
inline TitelleisteFenster& TitelleisteFensterLaden()
{
    return Fenster::Laden<TitelleisteFenster>();
}

} // namespace rux
