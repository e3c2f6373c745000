#pragma once
// The strip printer: the lane writes rux_i.dat (the printer's arrow characters) and
// rux_d.dat (the lines to print) into the program folder and hands both to the platform's
// strip-printer output (platform/StreifenAusgabe.h).
#include <QByteArray>
#include <QList>
#include <QString>

#include "print/SchussFelder.h"

namespace rux {

// The 183 bytes of rux_i.dat.
QByteArray StreifenZeichensatz();

// Writes rux_i.dat anew; a file error ends it quietly.
void StreifenZeichensatzLaden();

// Starts rux_d.dat anew with the strip header: two blank lines, then the title lines of
// <SprachNr>_titel.dat (TitelDruck 1) or the maker's three lines. False after an error,
// which has been shown as the printer-error notice.
bool StreifenKopfDrucken();

// The whole current record appended to rux_d.dat (after StreifenKopfDrucken), then sent.
// False when the print was abandoned and nothing was sent.
bool SerieStreifenDrucken();

// Prints the newest shot of the current record on the strip printer.
void SchussStreifenDrucken();

// Starts rux_d.dat anew and empty. False on a file error.
bool StreifenDateiLeeren();

// Appends whole lines to rux_d.dat (each with its line end). False on a file error.
bool StreifenZeilenAnfuegen(const QList<QByteArray>& Zeilen);

// The maker's three lines of the strip header and the printed pages:
// platform.ini [Hersteller] Zeile1 to Zeile3, empty when missing.
QString HerstellerZeile(int n);

} // namespace rux
