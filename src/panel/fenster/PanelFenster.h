#pragma once
// What every panel window (title bar, control panel) does for its module: it follows the
// module's requests to show, raise, focus and enable it, and reports itself to the module,
// loaded or gone, shown or hidden.
#include "config/fenster/Fenster.h"
#include "panel/PanelModul.h"

namespace rux {

class PanelFenster : public Form {
    Q_OBJECT
public:
    PanelFenster(const QString& name, PanelModul& modul);
    ~PanelFenster() override;

    // Unloaded: from here on the window is only waiting to be deleted, and a window loaded
    // in its place may already serve the module; this one no longer reports to it.
    bool Form_Unload() override;

protected:
    // Where the window's construction has built its controls: from here on it follows the
    // module's requests and counts as loaded.
    void modulFolgen();
    // At the end of the construction: a module that was disabled before its window loaded.
    void freigabeUebernehmen();
    // Unloaded (deleted later): the window no longer reports itself to the module, which a
    // window loaded in its place may already serve.
    void abmelden();

    void showEvent(QShowEvent* ev) override;
    void hideEvent(QHideEvent* ev) override;

private:
    PanelModul& panelModul_;
    bool abgemeldet_ = false;
};

} // namespace rux
