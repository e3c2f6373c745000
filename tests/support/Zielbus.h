#pragma once
// The target bus as the lane's windows leave it, read in tests: the commands a bus master
// holds for an address, and the warning boxes of the bus.
#include "targetbus/BusObjekte.h"
#include "targetbus/TgtCmdPuffer.h"

#include <QApplication>
#include <QMessageBox>

namespace ruxtest {

// Whether bus master "1" holds a command of kind Kind for the address.
inline bool BusBefehl(rux::TgtCmd Kind, int Adresse)
{
    const rux::clsComObject* bus = rux::ComObjects.Item(QStringLiteral("1"));
    int gruppe = 0, byte = 0;
    uint8_t bit = 0;
    if (!bus || !rux::TgtCmdPuffer::AdresseAbbilden(Adresse, gruppe, byte, bit))
        return false;
    return (bus->TgtCmdBuffers().Buf(Kind)[gruppe][byte] & bit) != 0;
}

// The visible warning box with this text, or nullptr.
inline QMessageBox* BusWarnung(const QString& Text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text() == Text)
            return b;
    return nullptr;
}

} // namespace ruxtest
