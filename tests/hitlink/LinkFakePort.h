/*
 * Input and output are two separate streams kept in memory. Bytes given to feed() queue up in
 * input, and pos marks how far the link has read, so the waiting bytes are those from pos to the
 * end. Output() stores each telegram as one entry in outputs and also logs it in events, where its
 * order against RTS switches and drains can be checked.
 */
#pragma once
// An in-memory serial control for the link tests: records every output and every switch
// of the control lines in order, and hands the link the bytes a test puts in.
#include "platform/SerialPort.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ruxtest {

class FakePort : public rux::platform::SerialControl {
public:
    bool setPortOpen(bool open) override
    {
        // Only opening can be refused; open_ then keeps its old value, and closing still succeeds.
        if (open && failOpen) {
            lastError_ = QStringLiteral("belegt");
            lastErrorNumber_ = failOpenNumber;
            return false;
        }
        open_ = open;
        return true;
    }
    bool PortOpen() const override { return open_; }
    int InBufferCount() override { return open_ ? static_cast<int>(input.size() - pos) : 0; }
    QByteArray Input() override
    {
        // A length of 0 takes all that waits; with length 2 and five bytes waiting, two are
        // returned and three stay.
        const qsizetype n = inputLen_ == 0 ? input.size() - pos : std::min<qsizetype>(inputLen_, input.size() - pos);
        const QByteArray out = input.mid(pos, n);
        pos += n;
        // Emptied only past 1 MiB and when fully read, so below that pos counts every byte taken
        // so far.
        if (pos > (1 << 20) && pos == input.size()) {
            input.clear();
            pos = 0;
        }
        return out;
    }
    // Peeks without moving pos.
    QByteArray Vorschau() override { return open_ ? input.mid(pos) : QByteArray(); }
    bool Output(const QByteArray& bytes) override
    {
        // Runs before the telegram is recorded, so anything written from inside the hook comes
        // first in outputs.
        if (whileOutput)
            whileOutput();
        if (failOutput) {
            lastError_ = QStringLiteral("Schreibfehler");
            return false;
        }
        outputs.append(bytes);
        events.append(QStringLiteral("OUT %1").arg(QString::fromLatin1(bytes.toHex(' '))));
        return true;
    }
    bool Drain(int) override
    {
        events.append(QStringLiteral("DRAIN"));
        return true;
    }
    void setRTSEnable(bool on) override
    {
        rts_ = on;
        events.append(on ? QStringLiteral("RTS 1") : QStringLiteral("RTS 0"));
    }
    void setDTREnable(bool on) override { dtr_ = on; }
    bool CTSHolding() override { return false; }
    bool DSRHolding() override { return false; }
    bool CDHolding() override { return false; }

    // All bytes written, in order.
    QByteArray written() const
    {
        QByteArray all;
        for (const QByteArray& o : outputs)
            all += o;
        return all;
    }
    void clearOutput()
    {
        outputs.clear();
        events.clear();
    }
    void feed(const QByteArray& bytes) { input += bytes; }

    QByteArray input;
    qsizetype pos = 0;
    QList<QByteArray> outputs;
    QStringList events;
    bool failOpen = false;
    int failOpenNumber = 8002;  // the control's number of the refused open
    bool failOutput = false;
    std::function<void()> whileOutput;

private:
    bool open_ = false;
};

} // namespace ruxtest
