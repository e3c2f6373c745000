#pragma once
// The serial control of the benchmarks: the bytes of the line in memory, what is written
// goes nowhere.
#include "platform/SerialPort.h"

#include <QByteArray>
#include <algorithm>

namespace ruxbench {

class SpeicherPort : public rux::platform::SerialControl {
public:
    bool setPortOpen(bool open) override
    {
        open_ = open;
        return true;
    }
    bool PortOpen() const override { return open_; }
    int InBufferCount() override { return open_ ? static_cast<int>(daten.size() - pos) : 0; }
    // InputLen bytes, all waiting when it is 0.
    QByteArray Input() override
    {
        const qsizetype rest = daten.size() - pos;
        const qsizetype n = inputLen_ == 0 ? rest : std::min<qsizetype>(inputLen_, rest);
        const QByteArray out = daten.mid(pos, n);
        pos += n;
        return out;
    }
    bool Output(const QByteArray&) override { return true; }
    bool Drain(int) override { return true; }
    void setRTSEnable(bool) override {}
    void setDTREnable(bool) override {}
    bool CTSHolding() override { return false; }
    bool DSRHolding() override { return false; }
    bool CDHolding() override { return false; }

    // Appends bytes to the line; what was read is dropped first.
    void zufuehren(const QByteArray& t)
    {
        if (pos >= daten.size()) {
            daten.clear();
            pos = 0;
        }
        daten += t;
    }

    QByteArray daten;
    qsizetype pos = 0;

private:
    bool open_ = true;
};

} // namespace ruxbench
