#pragma once
// A start of a new target, seen from the shooter's side. While new targets are allowed with
// the question before saved shots are discarded, and a shot is saved, every start of a new
// target shows that question first. NeueScheibeFrage sets the lane up so; the questions are
// left to time out (no), so a start changes nothing else.
#include "config/Einstellungen.h"
#include "support/Hinweise.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"
#include "shots/Menu.h"
#include "config/SchussDaten.h"

#include <QChar>
#include <QPushButton>
#include <QString>
#include <QTimer>

namespace ruxtest {

// The question a start of a new target asks before the saved shots are discarded.
inline QString NeueScheibeFrageText()
{
    return rux::Sprache.Hinweis.HW_ProgWechsel1 + QChar(13) + rux::Sprache.Hinweis.HW_ProgWechsel2;
}

// True when the newest notice is that question.
inline bool NeueScheibeGefragt()
{
    return ruxtest::LetzterHinweis().Text == NeueScheibeFrageText();
}

class NeueScheibeFrage {
public:
    explicit NeueScheibeFrage(bool selbstAntworten = true)
    {
        rux::LinienEinstellungen.HDAktNeuStart = 1;
        rux::LinienEinstellungen.HDAktNeuStartAbfrage = 1;
        rux::Menu().ProgrammAuswahl->setEnabled(true);
        if (rux::ProbeDaten.Index < 0 && rux::MatchDaten.Index < 0)
            rux::ProbeDaten.Index = 0;  // one saved sighting shot
        basis_ = ruxtest::GezeigteHinweise();
        if (selbstAntworten) {
            antwort_.setInterval(0);
            QObject::connect(&antwort_, &QTimer::timeout, [] {
                if (rux::Hinweis().IsLoaded() && NeueScheibeGefragt())
                    rux::Hinweis().AutoEnd_Timer();
            });
            antwort_.start();
        }
    }

    // Starts of a new target since the set-up (every notice since then was its question).
    int Anzahl() const
    {
        const int n = ruxtest::GezeigteHinweise() - basis_;
        return n > 0 && NeueScheibeGefragt() ? n : 0;
    }

private:
    int basis_ = 0;
    QTimer antwort_;
};

} // namespace ruxtest
