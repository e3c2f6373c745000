// The bus master's exchanges: telegram lengths and check bytes, sending, reading and
// framing replies, reply times, and the polling cycle with its broadcasts and poll levels.
#include "targetbus/clsComObject.h"

#include "platform/SerialPort.h"
#include "platform/Uhr.h"
#include "platform/vb.h"
#include "targetbus/Fehlerbehandlung.h"
#include "targetbus/dZormGlobal.h"

#include <QTimer>
#include <algorithm>

namespace rux {

namespace {

// Tag that tells a target unit from the other device kinds; it decides which length table applies
// and from which byte the check byte is formed.
const QString TagZiel = QStringLiteral("TargetObject");

// Errors as the serial control and the language runtime number them.
constexpr int FehlerIndex = 9;            // subscript out of range
constexpr int FehlerAufruf = 5;           // invalid procedure call
constexpr int FehlerObjekt = 91;          // object variable not set
constexpr int FehlerPortGeschlossen = 8018;  // operation valid only while the port is open

// Always two digits, so the hex dumps in the labels stay aligned: 10 gives "0A".
QString hex2(uint8_t b)
{
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// ---- shared helpers ---------------------------------------------------------------------

void clsComObject::fehler(const char* Methode, int Nummer)
{
    // 0 means success, so callers can pass a result straight in without testing it first.
    if (Nummer != 0)
        ProgrammFehlerMelden(QStringLiteral("ComObject"), QString::fromLatin1(Methode), Nummer);
}

// Going through the write keeps the counter's limit and its label in step. The sum is formed in 64
// bits, so adding one cannot overflow before the write has checked the value.
void clsComObject::erhoehen(int32_t (clsComObject::*lesen)() const, int (clsComObject::*schreiben)(const QVariant&))
{
    (this->*schreiben)(QVariant(static_cast<qlonglong>((this->*lesen)()) + 1));
}

// One unit of TickSpeed counts as 10 ms. With TickSpeed 2, 550 ms gives 27.5 and rounds to 28,
// while 50 ms gives 2.5 and rounds to 2.
int16_t clsComObject::ticksFuer(int Ms) const
{
    // A TickSpeed not yet set counts as 1, which avoids a division by zero.
    const int tempo = mTickSpeed > 0 ? mTickSpeed : 1;
    return static_cast<int16_t>(vb::RoundHalfEven(Ms / 10.0 / tempo));
}

// CheckTimeout measures from the start taken here with the value in ms; a second call within the
// same exchange replaces the time and starts it again.
void clsComObject::zeitSetzen(int Ms)
{
    mTimeoutMs = static_cast<int16_t>(Ms);
    mTimeoutTicks = ticksFuer(Ms);
    mExchangeStart = platform::MonotonMs();
}

// Leaves RxdBuf and mComPend alone: only the framing starts over, and the next start byte
// overwrites the buffer from byte 0.
void clsComObject::empfangZuruecksetzen()
{
    mRxActive = false;
    mRxComplete = false;
    mRxIndex = 0;
    mRxLength = 0;
    mRxError = 0;
}

// Clears mRxError too, so it may run only after the reply has been evaluated. Index and length
// stay readable until the next exchange opens.
void clsComObject::austauschSchliessen()
{
    mComPend = false;
    mRxComplete = false;
    mRxActive = false;
    mRxError = 0;
}

// Reads the label's text and writes it back lengthened; without an enabled window nothing happens.
// mIndex selects this bus's label.
void clsComObject::anzeigenAnhaengen(ComLabel Label, const QString& Text)
{
    if (IsConnectedToComCtrlForm()) {
        ComCtrlFenster* f = ComCtrlForm();
        f->setCaption(Label, mIndex, f->Caption(Label, mIndex) + Text);
    }
}

int clsComObject::portBereit() const
{
    if (!mComPort)
        return FehlerObjekt;
    if (!mComPort->PortOpen())
        return FehlerPortGeschlossen;
    return 0;
}

// ---- telegrams --------------------------------------------------------------------------

void clsComObject::InitialiseTelegramLength()
{
    // The position is the masked status or type. Target replies are masked with 0x0E and so use
    // only the even positions; the three other tables are masked with 7 and never reach position
    // 8.
    TgtReplyLength = {4, 4, 7, 0, 9, 0, 8, 0, 9};
    DevReplyLength = {4, 7, 9, 15, 5, 0, 0, 0, 0};
    TgtTelegramLength = {4, 13, 10, 4, 12, 13, 8, 12, 0};
    DevTelegramLength = {4, 7, 4, 0, 4, 0, 0, 0, 0};
}

// A start beyond the buffer leaves a length of 0, and a length that is too long is cut at the
// buffer's end, so no byte outside is read.
uint8_t clsComObject::GenCrcChkSum(int BufIdx, int BufLen, const TelegrammPuffer& Buffer)
{
    const int von = std::clamp(BufIdx, 0, static_cast<int>(Buffer.size()));
    const int n = std::clamp(BufLen, 0, static_cast<int>(Buffer.size()) - von);
    return ZormPruefbyte(Buffer.data() + von, static_cast<size_t>(n));
}

bool clsComObject::VerifyChecksum()
{
    // A timeout has already been counted in CheckTimeout; leaving here keeps it from being counted
    // again as a wrong check byte.
    if (mRxError != 0 || mRxLength <= 0 || mRxLength > static_cast<int>(RxdBuf.size()))
        return false;
    const uint8_t erhalten = RxdBuf[mRxLength - 1];
    // Address 255 is the modem, which has no device object; its mismatch is reported but not
    // counted.
    if (mComAddr == 255)
        return GenCrcChkSum(0, mRxLength - 1, RxdBuf) == erhalten;
    const bool ziel = mCurComDevice && mCurComDevice->Tag() == TagZiel;
    // The last byte is the check byte itself. For a telegram of 4 bytes a target unit covers bytes
    // 0 to 2, another device kind only bytes 1 and 2, without the start byte.
    const uint8_t soll = ziel ? GenCrcChkSum(0, mRxLength - 1, RxdBuf) : GenCrcChkSum(1, mRxLength - 2, RxdBuf);
    if (soll == erhalten)
        return true;
    erhoehen(&clsComObject::DbgComErrCnt, &clsComObject::setDbgComErrCnt);
    erhoehen(&clsComObject::DbgComErrCnt4, &clsComObject::setDbgComErrCnt4);
    return false;
}

void clsComObject::SendModemInitTelegram()
{
    TxdBuf[0] = 0xC3;
    TxdBuf[1] = 0xFF;
    TxdBuf[2] = 0x00;
    TxdBuf[3] = mControlMode;
    // A negative channel (none set) goes out as 0.
    const int kanal = mChannel < 0 ? 0 : mChannel;
    // High byte first: channel 300 goes out as 1 and 44.
    TxdBuf[4] = static_cast<uint8_t>(kanal / 256);
    TxdBuf[5] = static_cast<uint8_t>(kanal % 256);
    // TxdBuf is shared by all telegrams, so bytes of an earlier one would otherwise be sent and
    // enter the check byte.
    std::fill(TxdBuf.begin() + 6, TxdBuf.begin() + 10, uint8_t(0));
    TxdBuf[10] = GenCrcChkSum(0, 10, TxdBuf);
    SendTelegram(11);
}

void clsComObject::SendTelegram(int n)
{
    const int fehlerNr = [&]() -> int {
        if (const int f = portBereit())
            return f;
        // Must stand before the bytes are copied, since n is used as a length into TxdBuf.
        if (n < 0 || n > static_cast<int>(TxdBuf.size()))
            return FehlerIndex;
        mComPort->setRTSEnable(false);
        zeigen(ComLabel::lblSendData, QString());
        const QByteArray bytes(reinterpret_cast<const char*>(TxdBuf.data()), n);
        if (!mComPort->Output(bytes))
            return FehlerPortGeschlossen;
        if (IsConnectedToComCtrlForm()) {
            QString text;
            for (int i = 0; i < n; ++i)
                text += hex2(TxdBuf[i]) + QLatin1Char(' ');
            anzeigenAnhaengen(ComLabel::lblSendData, text);
        }
        // The transmitter is switched with RTS: the last byte must be on the line first.
        // Ten bits a byte at the line's rate, and a margin for the driver.
        const int baud = mBaudrate > 0 ? mBaudrate : 9600;
        // Eleven bytes at 9600 baud take 11 ms after the integer division, so the wait is at most
        // 20 + 11 + 1 = 32 ms; the 1 makes up for the fraction cut off.
        mComPort->Drain(20 + n * 10 * 1000 / baud + 1);
        mComPort->setRTSEnable(true);
        return 0;
    }();
    fehler("SendTelegram", fehlerNr);
}

// ---- reception --------------------------------------------------------------------------

void clsComObject::HandleReception()
{
    fehler("HandleReception", handleReceptionIntern());
}

int clsComObject::handleReceptionIntern()
{
    return empfangen(false);
}

// Polling, a reply must come from the address served and only a device telegram counts;
// listening, host telegrams are framed too and the address names the device.
int clsComObject::empfangen(bool Hoeren)
{
    if (const int f = portBereit())
        return f;
    // The framing below decides byte by byte, and bytes behind a complete telegram must stay in
    // the port's buffer, so each read takes just one.
    mComPort->setInputLen(1);
    while (mComPort->InBufferCount() > 0) {
        const QByteArray eins = mComPort->Input();
        const uint8_t b = eins.isEmpty() ? 0 : static_cast<uint8_t>(eins.at(0));
        anzeigenAnhaengen(ComLabel::lblReceiveData, QLatin1Char(' ') + hex2(b));
        if (!mRxActive) {
            // Outside a telegram everything but a start byte is skipped: 0x3C opens a device
            // telegram, 0xC3 a host telegram.
            if (b == 0x3C || (Hoeren && b == 0xC3)) {
                RxdBuf[0] = b;
                mRxActive = true;
                mRxIndex = 1;
                mRxLength = 0;
                if (b == 0x3C)
                    zeigen(ComLabel::lblReceiveData, hex2(b));
            }
            continue;
        }
        // Checked before the write, so a telegram whose end is never recognised cannot run past
        // RxdBuf.
        if (mRxIndex >= static_cast<int>(RxdBuf.size()))
            return FehlerIndex;
        RxdBuf[mRxIndex] = b;
        ++mRxIndex;
        // The index has already moved on: 2 means the address has just been stored, 3 the control
        // or status byte.
        if (mRxIndex == 2) {
            if (Hoeren) {
                // Address 0 is the broadcast of a host telegram; no device answers from it,
                // so a device telegram from 0 is dropped like one from an unknown address
                // rather than taken as a report of whichever device was found last.
                const bool rundruf = b == 0 && RxdBuf[0] == 0xC3;
                // The search also makes the device current, which laengeSetzen relies on at the
                // next byte to choose the table.
                if (!rundruf && !FindComDeviceByAddress(b))
                    empfangZuruecksetzen();
            } else if (b != mComAddr) {
                // The exchange stays open: the loop looks for another start byte, and a complete
                // telegram sets the error back to 0. Otherwise CheckTimeout ends it.
                mRxActive = false;
                mRxError = 1;
                erhoehen(&clsComObject::DbgComErrCnt, &clsComObject::setDbgComErrCnt);
                erhoehen(&clsComObject::DbgComErrCnt3, &clsComObject::setDbgComErrCnt3);
            }
        } else if (mRxIndex == 3) {
            // The length is known only from the third byte on and is compared from the fourth, so
            // the shortest telegram that can complete has 4 bytes. A length of 0 never matches,
            // and when polling such a reply ends by timeout.
            if (const int f = laengeSetzen(Hoeren, b))
                return f;
        } else if (mRxIndex == mRxLength) {
            mRxComplete = true;
            mRxActive = false;
            mRxError = 0;
            // The telegram stands whole in RxdBuf: what follows on the line waits until
            // this one is evaluated, so it cannot overwrite it.
            return 0;
        }
    }
    return 0;
}

int clsComObject::laengeSetzen(bool Hoeren, uint8_t Steuerbyte)
{
    // A modem reply has a fixed length and must be settled before a current device is asked for.
    if (!Hoeren && mComAddr == 255) {
        mRxLength = 5;
        return 0;
    }
    // A broadcast names no device, so this too comes before the test of mCurComDevice.
    if (RxdBuf[0] == 0xC3 && RxdBuf[1] == 0) {
        mRxLength = 13;
        return 0;
    }
    if (!mCurComDevice)
        return FehlerObjekt;
    const bool ziel = mCurComDevice->Tag() == TagZiel;
    if (RxdBuf[0] == 0xC3) {
        // A host telegram's type stands in bits 2 to 0; bit 3 is the toggle.
        const int typ = Steuerbyte & 7;
        mRxLength = ziel ? TgtTelegramLength[typ] : DevTelegramLength[typ];
        return 0;
    }
    // For a target unit bit 0 is masked out: status 0x05 gives type 4 and 9 bytes. Types 10, 12
    // and 14 lie beyond the table and end in the index error.
    const int typ = ziel ? (Steuerbyte & 0x0E) : (Steuerbyte & 7);
    if (typ >= static_cast<int>(TgtReplyLength.size()))
        return FehlerIndex;
    mRxLength = ziel ? TgtReplyLength[typ] : DevReplyLength[typ];
    return 0;
}

void clsComObject::CheckTimeout()
{
    if (platform::MonotonMs() - mExchangeStart < mTimeoutMs)
        return;
    // Broadcasts are not answered, so running out of time is their normal end: one repeat is used
    // up and nothing is counted as an error. Clearing mComPend lets a later step send the next
    // repeat.
    if (mTgtCmdRepeat != 0) {
        --mTgtCmdRepeat;
        mComPend = false;
        return;
    }
    erhoehen(&clsComObject::DbgComErrCnt, &clsComObject::setDbgComErrCnt);
    // Counted separately: a reply that began but did not finish, and no reply at all.
    if (mRxActive)
        erhoehen(&clsComObject::DbgComErrCnt1, &clsComObject::setDbgComErrCnt1);
    else
        erhoehen(&clsComObject::DbgComErrCnt2, &clsComObject::setDbgComErrCnt2);
    // Marked complete but faulty, so that a following step of HandleCommunication evaluates it as
    // a failed reply and closes the exchange.
    mRxComplete = true;
    mRxActive = false;
    mRxError = 1;
}

bool clsComObject::PollDelayExpired() const
{
    return platform::MonotonMs() - mExchangeEnd >= mPollDelayMs;
}

void clsComObject::FlushComInputBuffer()
{
    fehler("FlushComInputBuffer", flushIntern());
}

int clsComObject::flushIntern()
{
    // A closed port holds nothing to discard: a simulated bus never opens its port.
    if (!mComPort)
        return 91;
    if (!mComPort->PortOpen())
        return 0;
    const int n = mComPort->InBufferCount();
    if (n > 0) {
        // Takes all waiting bytes in one read; afterwards the length goes back to the single byte
        // that the framing needs.
        mComPort->setInputLen(n);
        mComPort->Input();
    }
    mComPort->setInputLen(1);
    return 0;
}

// ---- polling cycle ----------------------------------------------------------------------

void clsComObject::HandleCommunication()
{
    if (mComState == 2)
        return;
    // A reply is gathered over several calls: while an exchange is open this block is skipped and
    // only reception and timeout go on.
    if (!mComPend) {
        if (!PollDelayExpired())
            return;
        mComPend = true;
        empfangZuruecksetzen();
        // Bytes left from an earlier exchange must go before sending, or they would be framed as
        // the answer to this one.
        FlushComInputBuffer();
        // The time for a device poll; a broadcast replaces it in sendTgtCmdIntern.
        zeitSetzen(mControlMode == 1 ? 550 : 100);
        // Broadcasts go ahead of device polls, and the repeats of the last command are used up
        // before a new one is taken.
        if (mTgtCmdRepeat != 0 || mTgtCmd.Pending()) {
            SendTgtCmdTelegram();
        } else {
            ComGeraet* geraet = nullptr;
            GetNextComDevice(geraet);
            if (!geraet) {
                fehler("HandleCommunication", FehlerAufruf);
                return;
            }
            mCurComDevice = geraet;
            erhoehen(&clsComObject::DbgComCnt, &clsComObject::setDbgComCnt);
            // Must be set before reception: empfangen drops a reply whose address differs from it.
            setComAddr(geraet->ComAddr());
            if (const int f = geraet->SendTelegram(*this, TxdBuf)) {
                fehler("HandleCommunication", f);
                return;
            }
        }
    }
    HandleReception();
    if (!mRxComplete) {
        CheckTimeout();
        return;
    }
    // Evaluation reads mRxError and has to come before austauschSchliessen clears it.
    EvaluateDeviceReply();
    austauschSchliessen();
    mPollDelayMs = mControlMode == 1 ? 50 : 0;
    mExchangeEnd = platform::MonotonMs();
}

void clsComObject::SendTgtCmdTelegram()
{
    fehler("SendTgtCmdTelegram", sendTgtCmdIntern());
}

namespace {

// Steps the upper four bits and leaves the lower four free for the telegram type: 16, 32 and so on
// to 224, then 16 again, so 0 and 240 are not produced from these.
uint8_t naechsterZaehler(uint8_t Zaehler)
{
    const int n = Zaehler + 16;
    return static_cast<uint8_t>(n >= 240 ? 16 : n);
}

} // namespace

int clsComObject::sendTgtCmdIntern()
{
    zeitSetzen(mControlMode == 1 ? 300 : 200);
    if (mTgtCmdRepeat != 0) {
        std::copy(mLastTgtCmdBuf.begin(), mLastTgtCmdBuf.begin() + 13, TxdBuf.begin());
        // Byte 11 holds the command in its lower six bits. Command 0x10 gets a new count with each
        // repeat and therefore a new check byte: with the count at 32, byte 2 changes from 0x11 to
        // 0x31. Other commands are repeated unchanged.
        if ((TxdBuf[11] & 0x3F) == 0x10) {
            mTgtCmdCount = naechsterZaehler(mTgtCmdCount);
            TxdBuf[2] = static_cast<uint8_t>((TxdBuf[2] & 0x0F) | mTgtCmdCount);
            TxdBuf[12] = GenCrcChkSum(0, 12, TxdBuf);
        }
        SendTelegram(13);
        return 0;
    }
    if (!TgtCmdEntnehmen(TxdBuf))
        return 0;
    // The upper two bits of byte 11 are the address group: 0x50 is group 1 with command 0x10, and
    // with a count of 16 byte 2 becomes 0x15.
    const int gruppe = TxdBuf[11] >> 6;
    TxdBuf[0] = 0xC3;
    TxdBuf[1] = 0x00;
    TxdBuf[2] = static_cast<uint8_t>(mTgtCmdCount | (gruppe == 0 ? 1 : 5));
    TxdBuf[12] = GenCrcChkSum(0, 12, TxdBuf);
    SendTelegram(13);
    // The first sending is included, because its own timeout already uses up one: 3 gives three
    // sendings in all, 6 gives six.
    mTgtCmdRepeat = (TxdBuf[11] & 0x3F) == 0x10 ? 6 : 3;
    std::copy(TxdBuf.begin(), TxdBuf.begin() + 13, mLastTgtCmdBuf.begin());
    mTgtCmdCount = naechsterZaehler(mTgtCmdCount);
    return 0;
}

// Searches in turn from Cursor, which counts from 1, and visits each position at most once. With 3
// devices and Cursor 3 the order is 3, 1, 2.
ComGeraet* clsComObject::ebeneSuchen(int Level, int32_t& Cursor)
{
    const int n = mColComDevices.Count();
    if (n == 0)
        return nullptr;
    // Devices may have been removed since the last search, leaving the cursor beyond the end.
    if (Cursor < 1 || Cursor > n)
        Cursor = 1;
    const int32_t start = Cursor;
    do {
        ComGeraet* g = mColComDevices.Position(Cursor);
        // Moved on before the test, so after a hit the next search begins behind the device found
        // and all devices of a level get their turn.
        Cursor = Cursor >= n ? 1 : Cursor + 1;
        if (g && g->ComLevel() == Level)
            return g;
    } while (Cursor != start);
    return nullptr;
}

void clsComObject::GetNextComDevice(ComGeraet*& ComDevice)
{
    ComDevice = nullptr;
    // Level 1 goes before everything else and does not advance mPollCycle, so the rhythm of the
    // other levels is kept.
    if (ComLevel1DevCnt() > 0)
        ComDevice = ebeneSuchen(1, mLevelCursor[0]);
    if (ComDevice)
        return;
    mPollCycle = mPollCycle > 10000 ? 0 : static_cast<int16_t>(mPollCycle + 1);
    // With levels 2 to 4 all occupied, cycle 16 serves level 4, cycles 15 and 20 level 3, and
    // cycle 17 level 2; cycle 80 fits both and goes to level 4. An empty level 2, or empty levels
    // 2 and 3, pass their cycles on to the next level.
    if ((mPollCycle % 16 == 0 && ComLevel4DevCnt() > 0) || (ComLevel3DevCnt() == 0 && ComLevel2DevCnt() == 0))
        ComDevice = ebeneSuchen(4, mLevelCursor[3]);
    if (!ComDevice && ((mPollCycle % 5 == 0 && ComLevel3DevCnt() > 0) || ComLevel2DevCnt() == 0))
        ComDevice = ebeneSuchen(3, mLevelCursor[2]);
    if (!ComDevice && ComLevel2DevCnt() > 0)
        ComDevice = ebeneSuchen(2, mLevelCursor[1]);
    if (ComDevice)
        return;
    // If no level search finds a device, one is taken in turn whatever its level; a device outside
    // levels 1 to 4 is reached only here.
    const int n = mColComDevices.Count();
    if (n == 0)
        return;
    if (mDeviceCursor < 1 || mDeviceCursor > n)
        mDeviceCursor = 1;
    ComDevice = mColComDevices.Position(mDeviceCursor);
    mDeviceCursor = mDeviceCursor >= n ? 1 : mDeviceCursor + 1;
}

void clsComObject::EvaluateDeviceReply()
{
    fehler("EvaluateDeviceReply", evaluateDeviceReplyIntern());
}

int clsComObject::evaluateDeviceReplyIntern()
{
    return antwortAuswerten(false);
}

int clsComObject::antwortAuswerten(bool InitMarkieren)
{
    if (!mCurComDevice)
        return FehlerObjekt;
    if (!VerifyChecksum())
        mRxError = 1;
    ComGeraet& g = *mCurComDevice;
    if (mRxError != 0) {
        // Given up on the fourth failure in a row.
        if (g.ComErrCnt() < 3)
            return g.setComErrCnt(g.ComErrCnt() + 1);
        return g.setComState(2);
    }
    // One good reply wipes out earlier failures and also brings a device back from state 2; the
    // telegram is handed over only once these writes have succeeded.
    if (const int f = g.setComErrCnt(0))
        return f;
    if (const int f = g.setComState(1))
        return f;
    if (InitMarkieren)
        if (const int f = g.setComInitState(true))
            return f;
    return g.SaveTelegram(RxdBuf);
}

// ---- poll levels and going offline ------------------------------------------------------

void clsComObject::ReactivateComDevices()
{
    if (mComState != 1)
        return;
    // Level 1 puts the devices given up at the front of the polling, so they are tried again
    // first.
    for (ComGeraet* g : mColComDevices)
        if (g->ComState() == 2)
            g->setComLevel(1);
}

void clsComObject::CancelReactivationOfComDevices()
{
    if (mComState != 1)
        return;
    // The current device keeps its level, as its exchange may still be open; -1 stands for no
    // current device.
    const int aktuell = mCurComDevice ? mCurComDevice->ComAddr() : -1;
    for (ComGeraet* g : mColComDevices)
        if (g->ComAddr() != aktuell && g->ComLevel() == 1 && g->ComState() == 2)
            g->setComLevel(4);
}

void clsComObject::InitialiseDevicesForShutDown(int ShutDownPhase)
{
    if (mComState != 1)
        return;
    for (ComGeraet* g : mColComDevices) {
        if (g->Tag() != TagZiel)
            continue;
        // Phase 1 gives each target unit a fresh start, with state 2 lifted and the full number of
        // attempts; other phases leave state and error count as they are.
        if (ShutDownPhase == 1) {
            if (g->ComState() == 2)
                g->setComState(1);
            g->setComErrCnt(0);
        }
        // Done in every phase: level 1 brings the unit's poll forward, and the switch-off command
        // goes out by broadcast ahead of the polls.
        g->setComLevel(1);
        SetTgtRemoteOffCmd(g->ComAddr());
    }
}

void clsComObject::GoOffline()
{
    if (mComTimer)
        mComTimer->stop();
    // Remove changes the collection, so the loop that removes runs over a copy of the pointers.
    QList<ComGeraet*> geraete;
    for (ComGeraet* g : mColComDevices)
        geraete.append(g);
    for (ComGeraet* g : geraete) {
        g->setIconID(0);
        g->setComInitState(false);
        g->setCfgState(false);
        // The key is the device's Index as text, not its position in the collection.
        mColComDevices.Remove(QString::number(g->Index()));
    }
    if (mComPort && mComPort->PortOpen())
        mComPort->setPortOpen(false);
    mComState = 0;
    mComInitState = 0;
}

} // namespace rux
