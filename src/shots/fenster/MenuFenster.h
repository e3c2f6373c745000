#pragma once
// The main menu's window: the column of ten large buttons. It attaches itself to the menu
// module (Menu(), shots/Menu.h) when it is built and follows the module's signals through
// direct connections: shown or hidden, in front, its height, which buttons are enabled or
// take the focus, and the windows the buttons open. It reports back what the module holds
// of it (visible, outer height, frame). An unload request only hides it: the menu stays
// for the whole run.
#include "config/fenster/Fenster.h"
#include "shots/Menu.h"

namespace rux {

class MenuFenster : public Form {
public:
    static constexpr const char* FormName = MenuForm::FormName;

    MenuFenster();
    ~MenuFenster() override;

    bool Form_Unload() override;
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* e) override;

private:
    void hoeheSetzen(int32_t twips);
    void rahmenMessen();
    void melden();
    void oeffnen(MenuZiel ziel);

    MenuForm& modul_;
    int rahmen_ = 0;  // frame height in pixels, as measured by rahmenMessen
};

// The menu's window; built on first use (the start-up builds it hidden).
inline MenuFenster& MenuAnsicht()
{
    return Fenster::Laden<MenuFenster>();
}

// Makes the menu module ask for its window when it must show with none attached.
void MenuFensterBereitstellen();

} // namespace rux
