#include "panel/fenster/PanelFenster.h"

#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"

namespace rux {

void PanelFensterVerbinden()
{
    static bool verbunden = false;
    if (verbunden)
        return;
    verbunden = true;
    QObject::connect(&Titelleiste(), &PanelModul::LadenAngefordert, [] { TitelleisteFensterLaden(); });
    QObject::connect(&Bedienfeld(), &PanelModul::LadenAngefordert, [] { BedienfeldFensterLaden(); });
}

} // namespace rux
