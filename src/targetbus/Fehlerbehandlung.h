#pragma once
// The error report of the target-bus classes: a warning titled "Program error handler"
// with the text "<kind>.<operation>(): Error <n> has occured" (the kind word of the
// object, "ComObject" or "TargetObject", or a window's name).
//
// The bus runs on a 10 ms tick, and a step that fails fails again on the next tick: so
// the box does not wait (non-modal, no event loop of its own), a text that is already on
// the screen is not shown a second time, and every report also goes to the diagnosis log,
// where repeats stay countable.
#include <QString>

namespace rux {

inline const QString ProgrammFehlerTitel = QStringLiteral("Program error handler");

// "<Art>.<Methode>(): Error <Nummer> has occured"
QString ProgrammFehlerText(const QString& Art, const QString& Methode, int Nummer);

// Logs the text and shows it unless a box with this text is still open.
void ProgrammFehlerMelden(const QString& Text);
void ProgrammFehlerMelden(const QString& Art, const QString& Methode, int Nummer);

// A warning box of the bus with its own title (the same rules: logged, non-modal, one box
// per text). An empty title gives the program's name.
void BusWarnungZeigen(const QString& Titel, const QString& Text);

// Closes the open error boxes.
void FehlerbehandlungZuruecksetzen();

// How a warning reaches the screen: the window side sets both at start-up (the boxes are
// windows); until then, and in a program without windows, a warning is logged only.
struct BusWarnungsFenster {
    void (*Zeigen)(const QString& Titel, const QString& Text) = nullptr;
    void (*AlleSchliessen)() = nullptr;
};
void BusWarnungsFensterSetzen(const BusWarnungsFenster& fenster);

} // namespace rux
