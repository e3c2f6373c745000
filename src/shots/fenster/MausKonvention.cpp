/*
 * Routes mouse presses by button for a whole window tree. One shared event filter sits on the
 * window and its descendants, acts on right and middle presses itself and lets left ones through
 * to the control; widgets added later join through their parent's ChildAdded event.
 */
#include "shots/fenster/MausKonvention.h"

#include "panel/Bedienfeld.h"
#include "shots/NeueScheibe.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QWidget>

namespace rux {

namespace {

class MausKonventionFilter : public QObject {
public:
    static MausKonventionFilter& Instanz()
    {
        static MausKonventionFilter f;
        return f;
    }

    void Installieren(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* kind : w->findChildren<QWidget*>())
            kind->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::ChildAdded:
            // Takes the new widget's own children along. Qt keeps a filter once per object, so a
            // repeated installation does not double the action.
            if (auto* kind = qobject_cast<QWidget*>(static_cast<QChildEvent*>(ereignis)->child()))
                Installieren(kind);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Item views and buttons would act on any button: the filter takes right and
            // middle before the control sees them.
            const auto* maus = static_cast<QMouseEvent*>(ereignis);
            if (maus->button() == Qt::RightButton) {
                Bedienfeld().MatchKnopfDruecken();
                // Consuming the press also stops it from travelling up to the parent, whose filter
                // would start the action again.
                return true;
            }
            if (maus->button() == Qt::MiddleButton) {
                NeueScheibeStarten();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(ereignis)->button() != Qt::LeftButton;
        default:
            return QObject::eventFilter(objekt, ereignis);
        }
    }
};

} // namespace

void MausKonventionInstallieren(QWidget* Fenster)
{
    if (Fenster)
        MausKonventionFilter::Instanz().Installieren(Fenster);
}

} // namespace rux
