#pragma once
// A device window that the lane names without loading it. Its module exists for the whole
// run; the window (the Form W, registered under W::FormName) is loaded by Load, Show or an
// operation that needs it, and only then do its load steps run (W::Form_Load). Unloading
// an unloaded window, hiding it or asking whether it is shown loads nothing.
#include "config/fenster/Fenster.h"

namespace rux {

template <class W>
class FensterModul {
public:
    // The window while it is loaded (one that was unloaded and waits for its deletion is
    // not), or nullptr.
    W* Fenster() const { return dynamic_cast<W*>(::rux::Fenster::Suchen(QString::fromLatin1(W::FormName))); }
    bool IsLoaded() const { return Fenster() != nullptr; }
    bool IsVisible() const { return Fenster() && Fenster()->isVisible(); }

    // Loads the window hidden, running its load steps; nothing when it is loaded.
    void Load()
    {
        if (Fenster())
            return;
        W* w = new W();
        w->Form_Load();
    }
    void Unload()
    {
        if (W* w = Fenster())
            ::rux::Fenster::Unload(w);
    }
    // Loads the window when needed and shows it in front.
    void Show()
    {
        Load();
        if (W* w = Fenster()) {
            w->show();
            w->raise();
        }
    }
    void Hide()
    {
        if (W* w = Fenster())
            w->hide();
    }
    // Visible loads the window when needed.
    void SetVisible(bool sichtbar)
    {
        if (sichtbar)
            Show();
        else
            Hide();
    }

protected:
    // The loaded window, loading it first (an operation of the window names it).
    W& geladen()
    {
        Load();
        return *Fenster();
    }
};

} // namespace rux
