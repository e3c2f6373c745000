#pragma once
// Diagnosis log: the lane's running log. Every link and every timing-sensitive part
// writes lines into it with Diagnose().Eintragen(Gruppe, Text). The log works from the
// start of the program, before and without its window (DiagnoseProtokollFenster), which shows it
// and ticks the group selectors.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace rux {

// The groups that have a selector in the diagnosis window; every other group number
// (0 among them) is always logged. Tab 0 "Ueberwachungen", 1 "Telegramme",
// 2 "Scheibenmonitor".
struct DiagnoseGruppe {
    int Gruppe;
    const char* Caption;
    int Tab;
};
const QList<DiagnoseGruppe>& DiagnoseGruppen();

class DiagnoseLog : public QObject {
    Q_OBJECT
public:
    // The list keeps at most this many lines; the oldest goes first.
    static constexpr int MaxZeilen = 201;

    // Appends "<number>\t :  <text>" when the group is selected or has no selector, and
    // writes that line with the time of day to standard error (DiagnoseAusgabeZeile).
    // Never fails towards the caller and never lets the message queue run.
    void Eintragen(int Gruppe, const QString& Text);

    // Group selectors: not selected after start-up; their state is not stored.
    static bool HatAuswahl(int Gruppe);
    bool Ausgewaehlt(int Gruppe) const;
    void Auswaehlen(int Gruppe, bool an);

    // Appends every line, first to last, to the file: the line in double quotes and a
    // line end, in the station code page. An empty list writes nothing. False when the
    // file could not be written.
    bool Speichern(const QString& Datei) const;

    // The number the next line gets; counts on across dropped lines.
    int LaufendeNummer() const { return nummer_; }

    // Back to the state of program start: number 1, no lines, no group selected.
    void Zuruecksetzen();

    // The log, oldest line first (the window's monitor list).
    QStringList Zeilen;

signals:
    void Angefuegt(bool ersteEntfernt);
    void AuswahlGeaendert(int Gruppe, bool an);
    void Zurueckgesetzt();

private:
    int nummer_ = 1;
    QSet<int> ausgewaehlt_;
};

// A log line as it goes to standard error: "yyyy-MM-dd HH:mm:ss.zzz <line>" and a line
// end, UTF-8; a control character inside the line (other than the tab) is written as
// \xNN, so each log line is exactly one output line.
QByteArray DiagnoseAusgabeZeile(const QDateTime& Zeit, const QString& Zeile);

// The log; exists from its first use to the end of the program.
DiagnoseLog& Diagnose();

} // namespace rux
