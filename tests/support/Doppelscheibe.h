#pragma once
// The double target-unit panel in tests: whether it is loaded and shown, and a side brought
// to a mirror colour the way the operator or the bus would leave it.
#include "config/fenster/Fenster.h"
#include "devices/fenster/frmDZORM.h"

#include <QCheckBox>
#include <cstdint>

namespace ruxtest {

// "" not loaded, "h" loaded and hidden, "s" shown.
inline const char* DzormZustand()
{
    const rux::Form* f = rux::Fenster::Suchen(QString::fromLatin1(rux::frmDZORMFenster::FormName));
    return !f ? "" : f->isVisible() ? "s" : "h";
}

inline bool DzormGeladen()
{
    return *DzormZustand() != 0;
}

inline bool DzormSichtbar()
{
    return *DzormZustand() == 's';
}

// Side Index of the panel (loaded by this) left with its mirror in colour Farbe and its
// lock over: red as loaded, green by the friend box, white lowered, black raised with the
// friend box greyed.
inline void SpiegelSetzen(int16_t Index, uint32_t Farbe)
{
    rux::frmDZORMFenster& z = rux::frmDZORM();
    auto* freund = z.findChild<QCheckBox*>(QStringLiteral("chkFreund") + QString::number(Index));
    if (Farbe == rux::frmDZORMFenster::Gruen) {
        freund->setChecked(true);
    } else if (Farbe == rux::frmDZORMFenster::Weiss) {
        z.ScheibeRunter(Index);
    } else if (Farbe == rux::frmDZORMFenster::Schwarz) {
        freund->setCheckState(Qt::PartiallyChecked);
        z.ScheibeHoch(Index);
    }
    z.ImpulsZeit_Timer(Index);
}

} // namespace ruxtest
