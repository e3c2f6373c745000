#include "app/FensterAnbindung.h"

#include "config/DiagnoseSensoren.h"
#include "config/fenster/DiagnoseForm.h"
#include "config/fenster/HinweisFenster.h"
#include "hitlink/Antworten.h"
#include "hitlink/fenster/frmMain.h"

#include <QColor>
#include <QPalette>

namespace rux {

namespace {

// The sensor lamps of the diagnosis window (loaded hidden when it is not): green for a
// set bit, the window text colour for a clear one.
void sensorLampenFaerben(uint8_t zustand)
{
    DiagnoseForm& f = DiagnoseFenster();
    const QColor an(0, 192, 0);
    const QColor aus = f.palette().color(QPalette::WindowText);
    for (int bit = 0; bit < 8; ++bit)
        for (int shape : SensorLampen(bit))
            f.SensorFaerben(shape, (zustand >> bit) & 1 ? an : aus);
}

} // namespace

void FensterAnbinden()
{
    static bool angebunden = false;
    if (angebunden)
        return;
    angebunden = true;
    HinweisFensterAnbinden();
    MsgBoxAnzeige = [](const MsgBoxAufruf& a) { return MsgBox(a.Text, a.Knoepfe, a.Titel, nullptr); };
    QObject::connect(&DiagnoseSensoren(), &DiagnoseSensorenModul::Gemeldet, &DiagnoseSensoren(), &sensorLampenFaerben);
}

} // namespace rux
