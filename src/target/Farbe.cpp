#include "target/Farbe.h"

namespace rux {

QColor FarbeAusNummer(uint32_t Nummer)
{
    if (Nummer & 0x80000000u) {
        switch (Nummer) {
        case SystemFarbeAktiverTitel: return QColor(0, 84, 227);
        case SystemFarbeFensterText: return QColor(0, 0, 0);
        case SystemFarbeKnopf: return QColor(240, 240, 240);
        case SystemFarbeInfoText: return QColor(0, 0, 0);
        case SystemFarbeInfoHintergrund: return QColor(255, 255, 225);
        default: return QColor(0, 0, 0);
        }
    }
    return QColor(int(Nummer & 0xFF), int((Nummer >> 8) & 0xFF), int((Nummer >> 16) & 0xFF));
}

} // namespace rux
