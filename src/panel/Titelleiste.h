#pragma once
// Title bar. Placeholder until the title bar is built: the window with its real name and
// the labels the lane control sets, as plain data.
#include "config/Platzhalter.h"

#include "config/Fenster.h"
#include "panel/Anzeige.h"

#include <QColor>

namespace rux {

class TitelleisteForm : public Form {
public:
    static constexpr const char* FormName = "Titelleiste";
    TitelleisteForm()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowFlag(Qt::FramelessWindowHint);
    }

    // Clock, countdown, and lane and shooter.
    BeschriftungsFeld Uhr, CountDown, Schuetze;
    // The lane's name with its network state ("Linie 3 - Online").
    BeschriftungsFeld Linie;
    // The small online lamp beside it: hidden, green (online) or black (offline).
    struct Lampe {
        bool Visible = false;
        QColor FillColor;
    } shpOnlineDisplay;

    // Lays out and colours the bar for the display mode after a size change.
    // Placeholder.
    void TLInitialisieren() { PlatzhalterGerufen("Titelleiste.TLInitialisieren"); }
};

// The title bar; created on first use.
inline TitelleisteForm& Titelleiste()
{
    return Fenster::Laden<TitelleisteForm>();
}

} // namespace rux
