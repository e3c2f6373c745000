#pragma once
// The protocol pages of the page printer: the status line at the top of a page, the page
// header with the title lines, and the pagination of the current record, one document a
// page. Each routine sets its font and positions itself.
#include <QString>
#include <cstdint>

namespace rux {

class SchussDaten;

// Prints AktDaten as pages of 30 shots (series length up to 5) or 40 shots, each page its
// own document: status line, header, shot table and, with mitSerienbildern, the series
// pictures. istProbe and mitSerienbildern are Booleans as integers (-1 true, 0 false);
// istProbe selects the table's heading. No shot: nothing is printed.
void SeitenDrucken(int istProbe, int mitSerienbildern);

// The status line at the top margin: maker text, version, date, time and "page/pages".
// Only while DruckEin is 1.
void SeitenFussDrucken(int Seite, int Seiten);

// The page header: two blank lines from the top margin, then the title lines of
// <SprachNr>_titel.dat (TitelDruck 1; none when the file is missing) or the maker's three
// lines.
void SeitenKopfDrucken();

// The title lines of the header, each starting at the left margin DruckXPos, from where
// the printer stands. False on a printer error (not shown).
bool TitelZeilenDrucken();

// The maker text of the status line: platform.ini [Hersteller] Text, empty when missing.
QString HerstellerText();

// Sets the page font: "Courier New", 10 points.
void SeitenSchriftSetzen();

// The shot table of Daten's shots Erster to Letzter with the heading of istProbe; a
// Letzter beyond the newest shot is lowered to it. Placeholder until the shot tables are
// built.
void SchussTabelleDrucken(SchussDaten& Daten, int istProbe, int Erster, int& Letzter);

// The series pictures of the page's shots Erster to Letzter. Placeholder until the series
// pictures are built.
void SerienBilderDrucken(int Erster, int Letzter);

} // namespace rux
