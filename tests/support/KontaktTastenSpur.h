#pragma once
// Records the keys the contact inputs send, in order: "v120" for a key-down of 120, "^0"
// for a key-up of 0. Installed with its construction in place of the key dispatcher,
// removed when it goes.
#include "devices/Kontakttasten.h"

#include <QString>
#include <QStringList>

namespace ruxtest {

class KontaktTastenSpur : public rux::KontaktTastenZiel {
public:
    KontaktTastenSpur() { rux::SetKontaktTastenZiel(this); }
    ~KontaktTastenSpur() override { rux::SetKontaktTastenZiel(nullptr); }
    void Gedrueckt(int16_t KeyCode) override { Spur << QStringLiteral("v%1").arg(KeyCode); }
    void Losgelassen(int16_t KeyCode) override { Spur << QStringLiteral("^%1").arg(KeyCode); }
    // The keys so far, blank-separated, and forgotten.
    QString Nehmen()
    {
        const QString s = Spur.join(QLatin1Char(' '));
        Spur.clear();
        return s;
    }
    QStringList Spur;
};

} // namespace ruxtest
