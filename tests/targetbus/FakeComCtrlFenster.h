#pragma once
// A control window for a bus master in tests: it keeps every caption written into its
// label arrays, so a test reads what a window would show.
#include "targetbus/ComSchnittstellen.h"

#include <QHash>
#include <QObject>
#include <QPair>

namespace ruxtest {

class FakeComCtrlFenster : public QObject, public rux::ComCtrlFenster {
public:
    bool Aktiv = true;

    bool Enabled() const override { return Aktiv; }
    QString Caption(rux::ComLabel Label, int16_t Index) const override
    {
        return captions_.value({static_cast<int>(Label), Index});
    }
    void setCaption(rux::ComLabel Label, int16_t Index, const QString& Caption) override
    {
        captions_.insert({static_cast<int>(Label), Index}, Caption);
    }
    bool HatCaption(rux::ComLabel Label, int16_t Index) const
    {
        return captions_.contains({static_cast<int>(Label), Index});
    }

private:
    QHash<QPair<int, int>, QString> captions_;
};

} // namespace ruxtest
