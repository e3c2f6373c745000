#pragma once
// Qt reports an ActivationChange for every change of the active window; a form's
// activation handling should run once each time the form itself becomes active.
#include <QEvent>
#include <QWidget>

namespace rux {

template <class F>
void AktivierungVerfolgen(const QWidget& w, const QEvent* e, bool& aktiv, F&& aktivieren)
{
    if (e->type() != QEvent::ActivationChange)
        return;
    if (!w.isActiveWindow()) {
        aktiv = false;
        return;
    }
    if (!aktiv) {
        aktiv = true;
        aktivieren();
    }
}

// The same, and deaktivieren once each time the form stops being the active window.
template <class F, class G>
void AktivierungVerfolgen(const QWidget& w, const QEvent* e, bool& aktiv, F&& aktivieren, G&& deaktivieren)
{
    if (e->type() != QEvent::ActivationChange)
        return;
    if (w.isActiveWindow()) {
        if (!aktiv) {
            aktiv = true;
            aktivieren();
        }
    } else if (aktiv) {
        aktiv = false;
        deaktivieren();
    }
}

} // namespace rux
