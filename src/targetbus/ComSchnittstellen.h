#pragma once
// What the bus master knows of the things around it: its devices through ComGeraet,
// its control window through ComCtrlFenster. Both are typed interfaces with exactly the
// members the bus master uses, so that any kind of device (the target units of this
// system, others later) and any window offering the label arrays can take the part.
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

namespace rux {

class clsComObject;

// Transmit and receive buffer of one bus master: 31 bytes, the telegram from index 0.
using TelegrammPuffer = std::array<uint8_t, 31>;

// A device on the bus. Property writes take a value of any type and return 0 or an
// error number (targetbus/Umwandlung.h).
class ComGeraet {
public:
    virtual ~ComGeraet() = default;

    // "TargetObject" marks a target unit.
    virtual QString Tag() const = 0;
    // Key of the device in the bus master's list (its decimal text).
    virtual int16_t Index() const = 0;
    // The bus master adopts a device whose ComIndex equals its own Index and whose
    // ComCfgFlag is true.
    virtual int16_t ComIndex() const = 0;
    virtual bool ComCfgFlag() const = 0;
    // Resets the device's link state when a bus master adopts it.
    virtual void InitComControl() = 0;
    virtual int16_t ComAddr() const = 0;

    // 0 not heard yet, 1 answering, 2 not answering.
    virtual uint8_t ComState() const = 0;
    virtual int setComState(const QVariant& v) = 0;
    virtual bool ComInitState() const = 0;
    virtual int setComInitState(const QVariant& v) = 0;
    virtual bool CfgState() const = 0;
    virtual int setCfgState(const QVariant& v) = 0;
    virtual bool ZuzodCfgState() const = 0;
    virtual int setZuzodCfgState(const QVariant& v) = 0;
    virtual bool ZuzodFlag() const = 0;
    virtual uint8_t ComErrCnt() const = 0;
    virtual int setComErrCnt(const QVariant& v) = 0;
    // Poll level 0 to 5.
    virtual uint8_t ComLevel() const = 0;
    virtual int setComLevel(const QVariant& v) = 0;
    // Pending telegram kinds: bit 0 Init, bit 1 Cfg, bit 2 Zuzod configuration.
    virtual uint8_t ComFlags() const = 0;
    virtual int setComFlags(const QVariant& v) = 0;
    virtual int16_t IconID() const = 0;
    virtual int setIconID(const QVariant& v) = 0;

    // Build the device's telegram into TxdBuf and send it through the bus master;
    // 0 or the error number of a failed build (nothing is sent then).
    virtual int SendTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf) = 0;
    virtual int InitTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf) = 0;
    virtual int CfgTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf) = 0;
    virtual int ZuzodTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf) = 0;
    // Evaluates a reply whose check byte is valid.
    virtual int SaveTelegram(const TelegrammPuffer& RxdBuf) = 0;
};

// The label arrays of a bus control window, one element per bus master (by its Index).
enum class ComLabel {
    lblPollAddrData,   // "Address:"
    lblComCntVal,      // "Com-Count:"
    lblComErrCntVal,   // "ComError-Count:"
    lblComErrCnt1Val,  // "Timeout (STX):"
    lblComErrCnt2Val,  // "Timeout (gen):"
    lblComErrCnt3Val,  // "Address-Error:"
    lblComErrCnt4Val,  // "Checksum-Error:"
    lblSendData,       // the last telegram sent
    lblReceiveData,    // the bytes received
};

// A window that shows a bus master. The implementing class must also be a QObject: the
// bus master keeps it by a guarded reference and forgets it when the window goes.
class ComCtrlFenster {
public:
    virtual ~ComCtrlFenster() = default;
    // The bus master writes into the window only while this is true.
    virtual bool Enabled() const = 0;
    virtual QString Caption(ComLabel Label, int16_t Index) const = 0;
    virtual void setCaption(ComLabel Label, int16_t Index, const QString& Caption) = 0;
};

} // namespace rux
