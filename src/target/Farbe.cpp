/*
 * Turns stored colour numbers into QColor and back. A settings double is first narrowed to 32
 * bits, the form in which a number is split into colour bytes or looked up as a system colour.
 */
#include "target/Farbe.h"

#include "platform/vb.h"

#include <cmath>

namespace rux {

uint32_t FarbNummer(double Wert)
{
    if (!std::isfinite(Wert))
        return 0;
    const double r = vb::RoundHalfEven(Wert);
    // The range covers signed and unsigned readings: -2147483624 and 2147483672 both end as
    // 0x80000018.
    if (r < -2147483648.0 || r > 4294967295.0)
        return 0;
    // A negative Long is the same 32 bits as a system colour (&H80000018 read as Long).
    return r < 0 ? static_cast<uint32_t>(static_cast<int64_t>(r) & 0xFFFFFFFF) : static_cast<uint32_t>(r);
}

QColor FarbeAusNummer(uint32_t Nummer)
{
    if ((Nummer & 0xFF000000u) == 0x80000000u) {
        switch (Nummer) {
        case SystemFarbeInfoHintergrund:
            return QColor(255, 255, 225);
        case SystemFarbeKnopf:
            return QColor(212, 208, 200);
        case SystemFarbeAktiverTitel:
            return QColor(10, 36, 106);
        case SystemFarbeInfoText:
        case SystemFarbeFensterText:
        default:
            return QColor(0, 0, 0);
        }
    }
    return QColor(static_cast<int>(Nummer & 0xFF), static_cast<int>((Nummer >> 8) & 0xFF),
                  static_cast<int>((Nummer >> 16) & 0xFF));
}

uint32_t NummerAusFarbe(const QColor& Farbe)
{
    // Other colour models are converted to RGB first, and alpha is dropped; (10, 36, 106) gives
    // 6956042.
    const QColor c = Farbe.toRgb();
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8)
           | (static_cast<uint32_t>(c.blue()) << 16);
}

} // namespace rux
