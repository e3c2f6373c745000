// The bus master's listening mode: it sends nothing, frames the telegrams of another master
// and of the devices answering it, shows the bytes and lets each device take up what its
// own telegrams report.
#include "targetbus/clsComObject.h"

#include "platform/SerialPort.h"

namespace rux {


void clsComObject::SendByte()
{
    if (mComPort && mComPort->PortOpen())
        mComPort->Output(QByteArrayLiteral("x"));
}

bool clsComObject::FindComDeviceByAddress(uint8_t Address)
{
    for (ComGeraet* g : mColComDevices)
        if (g->ComAddr() == Address) {
            mCurComDevice = g;
            mComAddr = Address;
            return true;
        }
    return false;
}

void clsComObject::MonitorCommunication()
{
    if (mComState == 2)
        return;
    // Each complete telegram is evaluated before the next one is framed; all waiting bytes
    // are framed in this tick, so none are left to discard.
    bool vollstaendig = false;
    for (;;) {
        HandleMonitorReception();
        if (!mRxComplete)
            break;
        vollstaendig = true;
        // Only a device telegram reports on its device; a host telegram is shown only.
        if (RxdBuf[0] == 0x3C)
            EvaluateDeviceReply();
        empfangZuruecksetzen();
        zeitSetzen(550);
    }
    if (!vollstaendig)
        CheckMonitorTimeout();
}

void clsComObject::HandleMonitorReception()
{
    fehler("HandleMonitorReception", handleMonitorReceptionIntern());
}

int clsComObject::handleMonitorReceptionIntern()
{
    return empfangen(true);
}

void clsComObject::CheckMonitorTimeout()
{
    fehler("CheckMonitorTimeout", [this]() -> int {
        if (mTimeoutTicks > 0)
            --mTimeoutTicks;
        if (mTimeoutTicks != 0)
            return 0;
        empfangZuruecksetzen();
        mTimeoutTicks = ticksFuer(550);
        return flushIntern();
    }());
}

} // namespace rux
