// The bus master's listening mode: it sends nothing, frames the telegrams of another master
// and of the devices answering it, shows the bytes and lets each device take up what its
// own telegrams report.
#include "targetbus/clsComObject.h"

#include "platform/SerialPort.h"

namespace rux {

namespace {

const QString TagZiel = QStringLiteral("TargetObject");

QString hex2(uint8_t b)
{
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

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
    if (const int f = portBereit())
        return f;
    mComPort->setInputLen(1);
    while (mComPort->InBufferCount() > 0) {
        const QByteArray eins = mComPort->Input();
        const uint8_t b = eins.isEmpty() ? 0 : static_cast<uint8_t>(eins.at(0));
        anzeigenAnhaengen(ComLabel::lblReceiveData, QLatin1Char(' ') + hex2(b));
        if (mRxActive) {
            if (mRxIndex >= static_cast<int>(RxdBuf.size()))
                return 9;
            RxdBuf[mRxIndex] = b;
            ++mRxIndex;
            if (mRxIndex == 2) {
                // Address 0 is the broadcast of a host telegram; no device answers from it,
                // so a device telegram from 0 is dropped like one from an unknown address
                // rather than taken as a report of whichever device was found last.
                const bool rundruf = b == 0 && RxdBuf[0] == 0xC3;
                if (!rundruf && !FindComDeviceByAddress(b)) {
                    mRxActive = false;
                    mRxComplete = false;
                    mRxIndex = 0;
                    mRxLength = 0;
                }
            } else if (mRxIndex == 3) {
                if (RxdBuf[0] == 0x3C) {
                    if (!mCurComDevice)
                        return 91;
                    const bool ziel = mCurComDevice->Tag() == TagZiel;
                    const int typ = ziel ? (b & 0x0E) : (b & 7);
                    if (typ >= static_cast<int>(TgtReplyLength.size()))
                        return 9;
                    mRxLength = ziel ? TgtReplyLength[typ] : DevReplyLength[typ];
                } else if (RxdBuf[1] == 0) {
                    mRxLength = 13;
                } else {
                    if (!mCurComDevice)
                        return 91;
                    // The telegram type stands in bits 2 to 0; bit 3 is the toggle.
                    const int typ = b & 7;
                    mRxLength = mCurComDevice->Tag() == TagZiel ? TgtTelegramLength[typ] : DevTelegramLength[typ];
                }
            } else if (mRxIndex == mRxLength) {
                mRxComplete = true;
                mRxActive = false;
                mRxError = 0;
                return 0;
            }
        } else if (b == 0x3C || b == 0xC3) {
            RxdBuf[0] = b;
            mRxActive = true;
            mRxIndex = 1;
            mRxLength = 0;
            if (b == 0x3C)
                zeigen(ComLabel::lblReceiveData, hex2(b));
        }
    }
    return 0;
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
