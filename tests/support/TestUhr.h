#pragma once
// The lane's clock under a test's control. Each reading stays the system's until the test
// sets it: Stellen fixes the date and time (shot times, start stamps, vb::Timer), MsQuelle
// the monotonic milliseconds (the link's synchronisation clock). The clock is installed
// for the whole test run; Zuruecksetzen (called from AllesZuruecksetzen) frees both.
#include "platform/Uhr.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace ruxtest {

class TestUhr : public rux::platform::Uhr {
public:
    QDateTime Jetzt() const override { return jetzt_ ? *jetzt_ : system_.Jetzt(); }
    int64_t Millisekunden() const override { return ms_ ? ms_() : system_.Millisekunden(); }

    // Fixes the date and time until it is set again.
    void Stellen(const QDateTime& jetzt) { jetzt_ = jetzt; }
    // Fixes the time of day (seconds since midnight, with fractions) on today's date, or
    // on the date already set.
    void UhrzeitStellen(double sekunden)
    {
        const QDate datum = jetzt_ ? jetzt_->date() : QDate::currentDate();
        jetzt_ = QDateTime(datum, QTime::fromMSecsSinceStartOfDay(static_cast<int>(sekunden * 1000.0 + 0.5)));
    }
    // The time of day set, in seconds since midnight.
    double Uhrzeit() const { return Jetzt().time().msecsSinceStartOfDay() / 1000.0; }
    // The monotonic milliseconds from quelle; an empty function gives the system's back.
    void MsQuelle(std::function<int64_t()> quelle) { ms_ = std::move(quelle); }

    // Both readings back to the system's.
    void Zuruecksetzen()
    {
        jetzt_.reset();
        ms_ = nullptr;
    }

private:
    rux::platform::SystemUhr system_;
    std::optional<QDateTime> jetzt_;
    std::function<int64_t()> ms_;
};

// The clock of the test run (installed by the test main).
inline TestUhr& Uhr()
{
    static TestUhr uhr;
    return uhr;
}

} // namespace ruxtest
