#pragma once
// The record resets of the lane control and the start stamp of the shooting time: used
// between two shooters or two targets, by the sighting/match switch, the turning-target
// group exchange, the barcode scanner, the programme selection and server commands.
#include <QDateTime>

namespace rux {

class SchussDaten;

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
// The time of shot i of record d (the shots before it are d's stored ones) since the
// record's start stamp (StartTimer), in seconds:
// from the monotonic clock, anchored once per record, so a clock set meanwhile (by hand, a
// time server, daylight saving) moves no shot time and the times keep their order and the
// real intervals. A record stamped by ZeitStarten is anchored there; one whose stamp came
// from elsewhere (read from a file, continued from its stored shots) is anchored at its
// first shot here, from the time of day as before, so it continues from its stored times.
double SchussZeitSeitStart(const SchussDaten& d, int i);
// The records were read from the result file of an earlier run: their start stamps are of
// that run's clock, which may have been set since. Their next shot takes at least the time
// of their newest stored shot, so the times of a record never go back.
void SchussZeitenGeladen();
// Forgets the anchors and the stamps read from a file (the start of a run).
void SchussZeitenZuruecksetzen();
// Text forms of a date and a time of day as the lane writes them.
QString DatumText(const QDate& Datum);
QString UhrzeitText(const QTime& Zeit);

} // namespace rux
