#pragma once
// The protocol pages of the page printer: the status line at the top of a page, the page
// header with the title lines, and the pagination of the current record, one document a
// page. Each routine sets its font and positions itself.
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace rux {

class SchussDaten;

// Prints AktDaten as pages of 30 shots (series length up to 5) or 40 shots, each page its
// own document: status line, header, shot table and, with mitSerienbildern, the series
// pictures. A page ends earlier where the next row (with the blocks that follow it) would
// come nearer than SeitenRandUnten to the bottom of the printable area; that row begins
// the next page. istProbe and mitSerienbildern are Booleans as integers (-1 true, 0
// false); istProbe selects the table's heading. No shot: nothing is printed.
void SeitenDrucken(int istProbe, int mitSerienbildern);

// The space (mm) a page keeps free above the bottom of the printer's printable area. A PDF
// document's printable area is the whole sheet, and a printer that prints it later cuts
// its own margin of 4 to 5 mm off the sheet.
inline constexpr double SeitenRandUnten = 10.0;

// The first and last shot index of each page SeitenDrucken prints of Daten.
std::vector<std::pair<int, int>> SeitenPlanen(const SchussDaten& Daten);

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

// The shot table of Daten's shots Erster to Letzter (0-based) as fixed-pitch text from
// where the printer stands, headed "Probe:" (istProbe -1) or "Match:" (0), each row's
// direction mark in the arrow font over its "L" column. A Letzter beyond the newest shot
// is lowered to it. ScheibeDruckLayout 1 takes the running-target layout, else the
// standard one. Afterwards the arrow font stays set; a printer error or a series length
// of 0 ends the table where it stands, without a notice (the print action learns of it).
// No shot: nothing is printed.
void SchussTabelleDrucken(SchussDaten& Daten, int istProbe, int Erster, int& Letzter);
// The number of lines the shot table of Daten's shots Erster to Letzter takes, heading
// included, in the layout SchussTabelleDrucken would choose.
int SchussTabellenZeilen(const SchussDaten& Daten, int Erster, int Letzter);
// 63 columns: one row per shot, a result block after each series, the total block after
// the programme's last counted shot; the printer ends below the table.
void SchussTabelleNormalDrucken(SchussDaten& Daten, int istProbe, int Erster, int& Letzter);
// 83 columns: first-target shots on the left, second-target shots 43 columns further
// right on the same lines, the totals after the record's last shot; the printer ends
// where the target pictures take their reference.
void SchussTabelleLaufDrucken(SchussDaten& Daten, int istProbe, int Erster, int& Letzter);

// The pictures of the target view for the page's shots Erster to Letzter of AktDaten,
// printed after the page's table: ScheibeDruckLayout 1 takes the two targets below the
// table, else one picture per series in a column right of it. Printer errors show
// "Druckerfehler!". The view is back in its screen look afterwards.
void SerienBilderDrucken(int Erster, int Letzter);
// One square picture per series with shots on the page, that series selected, from 40 mm
// down in a column at DruckXPos + 135 mm, or right of the page's widest row when a row
// (with its time of day and hundredths) reaches further; a picture that would run off the
// sheet is made narrower, so every row and every picture shows whole.
void SerienBilderNormalDrucken(int Erster, int Letzter);
// Width (mm) of the widest shot row of the 63-column table for the shots Erster to
// Letzter of Daten, in the table's font; 0 for none.
double SchussZeilenBreite(const SchussDaten& Daten, int Erster, int Letzter);
// The first and the second target side by side, each shown alone, below the
// running-target table.
void ScheibenBilderLaufDrucken(int Erster, int Letzter);

} // namespace rux
