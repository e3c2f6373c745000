#pragma once
// The sensor byte of the hit detector's last upload (bit i set: sensor row i sees light),
// for the diagnosis window, which colours the lamps of its sensor-frame drawings after it.
// The link reports the byte here; the window side follows Gemeldet.
#include <QObject>
#include <cstdint>

namespace rux {

class DiagnoseSensorenModul : public QObject {
    Q_OBJECT
public:
    void Melden(uint8_t Zustand) { emit Gemeldet(Zustand); }

signals:
    void Gemeldet(uint8_t Zustand);
};

// Exists from its first use to the end of the program.
inline DiagnoseSensorenModul& DiagnoseSensoren()
{
    static DiagnoseSensorenModul* m = new DiagnoseSensorenModul();
    return *m;
}

} // namespace rux
