#include "hitlink/BahnLink.h"

#include "hitlink/LinkFensterHalten.h"

namespace rux {

namespace {
bool linkFensterGehalten = false;
} // namespace

void LinkFensterFesthalten(bool an)
{
    linkFensterGehalten = an;
}

bool LinkFensterFestgehalten()
{
    return linkFensterGehalten;
}

frmMainForm& frmMain()
{
    // Created once and kept to the end of the process, as the window's module data is.
    static frmMainForm* f = new frmMainForm();
    return *f;
}

frmMainForm::frmMainForm()
{
    // A failed port shows the window again.
    connect(this, &SerialLink::FensterZeigenGewuenscht, this, [this] { Show(); });
}

frmMainForm::~frmMainForm()
{
    delete fenster_.data();
}

void frmMainForm::Load()
{
    if (geladenModul_)
        return;
    geladenModul_ = true;
    emit FensterLadenAngefordert();
    const QObject* f = fenster_.data();
    // Input mode, port number (0 or above 64 becomes 1), the link's start sequence, the
    // lamp, the id mask, the synchronisation clock. The poll timer keeps 50 ms:
    // ComAbfrage takes effect when the operator applies it.
    Laden();
    emit FensterGeladenMelden();
    if (LinkFensterFestgehalten() && geladenModul_ && fenster_.data() == f)
        emit ZeigenAngefordert(false);
}

void frmMainForm::Unload()
{
    if (fenster_) {
        emit EntladenAngefordert();
        return;
    }
    geladenModul_ = false;
    if (Geladen())
        Entladen();
}

void frmMainForm::Neustart()
{
    Unload();
    Load();
}

void frmMainForm::Show()
{
    Load();
    if (geladenModul_)
        emit ZeigenAngefordert(true);
}

void frmMainForm::Hide()
{
    emit VerbergenAngefordert();
}

void frmMainForm::FensterEntladen(QObject* fenster)
{
    if (fenster_.data() == fenster) {
        fenster_ = nullptr;
        geladenModul_ = false;
    }
    // Port, timers and link state end; the title bar's link lamp turns black.
    Entladen();
}

void frmMainForm::FensterWeg(QObject* fenster)
{
    if (fenster_.data() != fenster)
        return;
    fenster_ = nullptr;
    geladenModul_ = false;
    if (Geladen())
        Entladen();
}

} // namespace rux
