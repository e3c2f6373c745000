#pragma once
// The results panel's window: the frames, labels, lists and logo of the panel, placed and
// sized by its module Anzeige() (panel/Anzeige.h). It puts the module's model on its
// controls at each Abgleichen, follows the control set and the layout, fits the fonts,
// scrolls the four columns of the full list as one and hands presses on the lists and the
// headings to the module.
#include "panel/Anzeige.h"
#include "panel/fenster/PanelFenster.h"

#include <QFont>
#include <QStringList>
#include <array>
#include <vector>

class QLabel;
class QListWidget;

namespace rux {

class AnzeigeFenster : public PanelFenster {
    Q_OBJECT
public:
    static constexpr const char* FormName = AnzeigeForm::FormName;
    AnzeigeFenster();
    ~AnzeigeFenster() override;

    bool Form_Unload() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The widget of control e.
    QWidget* Steuerelement(anzeige::E e) const { return w_[static_cast<int>(e)]; }

    struct ListenBindung;
    struct SchildBindung;

    void abgleichen();
    void umschalten();
    void logoZeigen();
    void geometrieAnwenden();
    // The font of control e by the layout, and that font shrunk until a value label's
    // text, or a list's widest row, fits its box.
    QFont regelSchrift(anzeige::E e) const;
    void schriftEinpassen(anzeige::E e);
    void rollen(QListWidget* quelle, int wert);
    void vollListeAusrichten(QListWidget* w);

    AnzeigeForm& modul_;
    std::array<QWidget*, anzeige::ElementZahl> w_{};
    std::vector<ListenBindung*> listen_;
    std::vector<SchildBindung*> schilder_;
    bool rollt_ = false;
    bool rangSchwarz_ = false;
    // Unloaded, waiting for its deletion: no longer the module's window.
    bool entladen_ = false;
};

// The results panel's window; loaded with its first use.
inline AnzeigeFenster& AnzeigeFensterLaden()
{
    return Fenster::Laden<AnzeigeFenster>();
}

// Connects the panel's module to its window, once per run: the module's requests load the
// window; the lane layout places the panels' windows.
void AnzeigeFensterAnschliessen();

} // namespace rux
