#pragma once
// What the results panel did, seen on its widgets: whether it arranged its controls and
// whether it was painted anew.
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QRect>
#include <QWidget>

namespace ruxtest {

// The panel's own named controls (not the inner parts of a list such as its viewport).
inline QList<QWidget*> AnzeigeSteuerelemente()
{
    QList<QWidget*> liste;
    for (QWidget* w : rux::AnzeigeFensterLaden().findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            liste << w;
    return liste;
}

// Arrangement: AnzeigeVerruecken puts every control on one pixel in the corner;
// AnzeigeAngeordnet is true once the panel has put them back in their places.
inline void AnzeigeVerruecken()
{
    for (QWidget* w : AnzeigeSteuerelemente())
        w->setGeometry(0, 0, 1, 1);
}

inline bool AnzeigeAngeordnet()
{
    for (QWidget* w : AnzeigeSteuerelemente())
        if (w->geometry() != QRect(0, 0, 1, 1))
            return true;
    return false;
}

// Counts the paints of the panel while it lives.
class AnzeigeGemalt : public QObject {
public:
    AnzeigeGemalt() { rux::AnzeigeFensterLaden().installEventFilter(this); }
    ~AnzeigeGemalt() override { rux::AnzeigeFensterLaden().removeEventFilter(this); }
    int Anzahl = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &rux::AnzeigeFensterLaden() && e->type() == QEvent::Paint)
            ++Anzahl;
        return false;
    }
};

} // namespace ruxtest
