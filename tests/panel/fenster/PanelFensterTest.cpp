// The panel windows and their modules across an unload: the old window is deleted only
// later, by when a window loaded in its place serves the module; the old one must not
// report itself gone then.
#include "shots/TabellenTestHilfe.h"

#include "config/fenster/Fenster.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct PanelFall {
    const char* name;
    const char* formName;
    std::function<rux::PanelModul&()> modul;
    std::function<QWidget&()> laden;
    friend void PrintTo(const PanelFall& f, std::ostream* os) { *os << f.name; }
};

class PanelFensterTest : public ruxtest::LaneTest, public ::testing::WithParamInterface<PanelFall> {};

TEST_P(PanelFensterTest, AWindowLoadedInPlaceOfAnUnloadedOneKeepsServingTheModule)
{
    const PanelFall& f = GetParam();
    QPointer<QWidget> alt = &f.laden();
    alt->show();
    rux::Fenster::Unload(QString::fromLatin1(f.formName));
    QWidget& neu = f.laden();
    ASSERT_NE(&neu, alt.data());
    neu.show();
    EXPECT_TRUE(f.modul().FensterGeladen());
    EXPECT_TRUE(f.modul().IsVisible());
    // The old window goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alt.isNull());
    EXPECT_TRUE(f.modul().FensterGeladen());
    EXPECT_TRUE(f.modul().IsVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Panel, PanelFensterTest,
    ::testing::Values(
        PanelFall{"Titelleiste", rux::TitelleisteFenster::FormName, []() -> rux::PanelModul& { return rux::Titelleiste(); },
                  []() -> QWidget& { return rux::TitelleisteFensterLaden(); }},
        PanelFall{"Bedienfeld", rux::BedienfeldFenster::FormName, []() -> rux::PanelModul& { return rux::Bedienfeld(); },
                  []() -> QWidget& { return rux::BedienfeldFensterLaden(); }},
        PanelFall{"Anzeige", rux::AnzeigeForm::FormName, []() -> rux::PanelModul& { return rux::Anzeige(); },
                  []() -> QWidget& { return rux::AnzeigeFensterLaden(); }}),
    [](const ::testing::TestParamInfo<PanelFall>& i) { return std::string(i.param.name); });

} // namespace
