/*
 * Keeps a panel window and its module in step in both directions. The module's signals show,
 * raise, focus and enable the window, while showing, hiding and teardown send back a loaded flag
 * and a visible flag. A single member flag, set at unload, silences all later reports.
 */
#include "panel/fenster/PanelFenster.h"

namespace rux {

PanelFenster::PanelFenster(const QString& name, PanelModul& modul)
    : Form(name)
    , panelModul_(modul)
{
    SchliessAnfrageAbweisen();
}

PanelFenster::~PanelFenster()
{
    if (!abgemeldet_)
        panelModul_.FensterMelden(false, false);
}

bool PanelFenster::Form_Unload()
{
    abmelden();
    return true;
}

void PanelFenster::abmelden()
{
    if (abgemeldet_)
        return;
    abgemeldet_ = true;
    // Also drops the connections a derived class made from its module to this window.
    disconnect(&panelModul_, nullptr, this, nullptr);
    panelModul_.FensterMelden(false, false);
}

void PanelFenster::modulFolgen()
{
    PanelModul& m = panelModul_;
    connect(&m, &PanelModul::ZeigenAngefordert, this, [this] { show(); });
    connect(&m, &PanelModul::NachVorneAngefordert, this, [this] { raise(); });
    connect(&m, &PanelModul::FokusAngefordert, this, [this] { setFocus(); });
    connect(&m, &PanelModul::FreigabeGeaendert, this, [this] { setEnabled(panelModul_.Freigegeben()); });
    m.FensterMelden(true, false);
}

void PanelFenster::freigabeUebernehmen()
{
    if (!panelModul_.Freigegeben())
        setEnabled(false);
}

void PanelFenster::showEvent(QShowEvent* ev)
{
    Form::showEvent(ev);
    if (!abgemeldet_)
        panelModul_.FensterMelden(true, isVisible());
}

void PanelFenster::hideEvent(QHideEvent* ev)
{
    Form::hideEvent(ev);
    // Qt still counts a minimised window as visible although it gets a hide event, so the state is
    // asked, not assumed.
    if (!abgemeldet_)
        panelModul_.FensterMelden(true, isVisible());
}

} // namespace rux
