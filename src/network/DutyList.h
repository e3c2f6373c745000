#pragma once
// The outgoing queues of the network link ("DutyList"): one first-in-first-out list of
// text lines per channel. Producers (the hit processing, the sighting/match switch, server
// commands, the card reader, the group exchange) add a line at the end; the polling loop
// posts the oldest line of a channel and removes it only once the channel reported success.
//
// The queues belong to the main menu window, which exists for the whole run; they are kept
// here, apart from the window, so that they work before the window exists and in tests.
// The menu exposes them as Menu().DutyList(n); everyone else may use DutyList(n) directly.
//
// Channels: 0 range server, 1 first result display, 2 card-reader station, 3 slave lane to
// its group master, 4 second result display, 10 + n group master to lane n.
#include "network/NachrichtBauen.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>

namespace rux {

// One queue, with the operations of the list box it stands for.
class DutyListe {
public:
    // Adds a line at the end.
    void AddItem(const QString& Zeile)
    {
        zeilen_.append(Zeile);
        geaendert();
    }
    // Number of lines waiting.
    int ListCount() const { return static_cast<int>(zeilen_.size()); }
    // Line i (0 = the oldest); an empty text for a line the queue does not hold.
    QString List(int i) const { return (i >= 0 && i < zeilen_.size()) ? zeilen_[i] : QString(); }
    // Removes line i; nothing happens for a line the queue does not hold.
    void RemoveItem(int i)
    {
        if (i >= 0 && i < zeilen_.size()) {
            zeilen_.removeAt(i);
            geaendert();
        }
    }
    void Clear()
    {
        zeilen_.clear();
        geaendert();
    }
    bool Leer() const { return zeilen_.isEmpty(); }
    // All lines, oldest first.
    const QStringList& Zeilen() const { return zeilen_; }

    // Puts Zeilen before the lines already queued (what an earlier run left queued).
    void Voranstellen(const QStringList& Zeilen)
    {
        zeilen_ = Zeilen + zeilen_;
        geaendert();
    }
    // Called with all lines after every change (the server queue keeps a copy on disk).
    void Beobachten(std::function<void(const QStringList&)> f)
    {
        beobachter_ = std::move(f);
        geaendert();
    }
    bool Beobachtet() const { return static_cast<bool>(beobachter_); }

    // While a Sammeln of this queue lives, its changes are told once, when the outermost
    // ends (a hit adds several lines, and the server queue's copy on disk is written once
    // for all of them); Festschreiben tells what changed so far at once.
    void Festschreiben()
    {
        if (std::exchange(ungemeldet_, false) && beobachter_)
            beobachter_(zeilen_);
    }

private:
    friend class DutyListeSammeln;

    void geaendert()
    {
        if (sammeln_ > 0)
            ungemeldet_ = true;
        else if (beobachter_)
            beobachter_(zeilen_);
    }

    QStringList zeilen_;
    std::function<void(const QStringList&)> beobachter_;
    int sammeln_ = 0;
    bool ungemeldet_ = false;
};

// Collects the changes of a queue for as long as it lives (see DutyListe::Festschreiben).
class DutyListeSammeln {
public:
    explicit DutyListeSammeln(DutyListe& Liste) : liste_(Liste) { ++liste_.sammeln_; }
    ~DutyListeSammeln()
    {
        if (--liste_.sammeln_ == 0)
            liste_.Festschreiben();
    }
    DutyListeSammeln(const DutyListeSammeln&) = delete;
    DutyListeSammeln& operator=(const DutyListeSammeln&) = delete;

private:
    DutyListe& liste_;
};

// The queues of all channels.
class DutyListen {
public:
    DutyListen() { Zuruecksetzen(); }

    // The queue of channel n; created empty when it does not exist yet (the group code
    // creates 10 + n on first use). References stay valid for the whole run.
    DutyListe& operator()(int n) { return listen_[n]; }
    // True when channel n has a queue.
    bool Vorhanden(int n) const { return listen_.count(n) != 0; }
    // Creates the queue of channel n when it is missing; an existing queue keeps its lines.
    DutyListe& Laden(int n) { return listen_[n]; }

    // Back to the state of program start: the empty queues 0 to 4, nothing else.
    void Zuruecksetzen()
    {
        listen_.clear();
        for (int n = 0; n <= 4; ++n)
            listen_[n];
    }

private:
    std::map<int, DutyListe> listen_;  // node-based: references to a queue never move
};

// The process-wide queues (Menu.DutyList).
inline DutyListen DutyList;

// Adds one line to the queue of channel n.
inline void DutyListAnfuegen(int n, const QString& Zeile)
{
    DutyList(n).AddItem(Zeile);
}

} // namespace rux
