#pragma once
// The record resets of the lane control and the start stamp of the shooting time: used
// between two shooters or two targets, by the sighting/match switch, the turning-target
// group exchange, the barcode scanner, the programme selection and server commands.
#include <QDateTime>

namespace rux {

// Empties the four saved copies ProbeDaten, ProbeDaten2, MatchDaten, MatchDaten2:
// Index -1, Anzahl 0, SerienIndex 0; every other field keeps its content.
void GespeicherteSerienLoeschen();

// Empties the current record (Index -1, Anzahl 0; SerienIndex keeps its value) and the
// results panel: every list of the full list, the series view and the league lists, and
// the captions of Nummer, Ringe, Anzahl, Summe, Rang, DurchSchnitt and Schild_Gesamt.
void AnzeigeTabellenLoeschen();

// AnzeigeTabellenLoeschen, then GespeicherteSerienLoeschen.
void AlleSchuesseLoeschen();

// Stamps the start of the shooting time into AktDaten and the four copies: StartDatum
// (the date as text), StartUhrzeit (the time of day as text), StartTimer (seconds since
// midnight). Shot times and the countdown count from StartTimer.
void ZeitStarten();

// ---- the clock of the stamps ---------------------------------------------------------------
// The local date and time now, of the lane's clock (platform/Uhr.h).
QDateTime Jetzt();
// Seconds since midnight now, with fractions, of the same clock: shot times and the start
// stamps agree.
double SekundenSeitMitternacht();
// Text forms of a date and a time of day as the lane writes them.
QString DatumText(const QDate& Datum);
QString UhrzeitText(const QTime& Zeit);

} // namespace rux
