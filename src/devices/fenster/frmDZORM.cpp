/*
 * Drives two target sides from one panel. The click handlers turn a button into one of five
 * operations according to the side's mode, and all five run through bedienen, which starts the
 * side's lock, redraws its picture, sets its buttons and passes the command to frmDemo. When the
 * lock's timer fires, ImpulsZeit_Timer ends the lock and turns the lamp green. The state of a side
 * lives in its widgets and timer in seiten_: the mirror's fill colour and visibility are data that
 * Spiegel hands to callers, not just decoration.
 */
#include "devices/fenster/frmDZORM.h"

#include "config/fenster/Aktivierung.h"
#include "config/Einstellungen.h"
#include "devices/fenster/Figur.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/Anzeige.h"
#include "targetbus/fenster/frmComCtrl.h"
#include "targetbus/fenster/frmDemo.h"

#include <algorithm>
#include <QCheckBox>
#include <QEvent>
#include <QPushButton>

namespace rux {

namespace {

// Places of the two sides in twips: side 1 lies 3360 twips right of side 0.
constexpr double Versatz = 3360;

// Read afresh at each call, so a changed setting counts from the next click. Any index other than
// 0 answers for side 1, so callers check the index first.
uint8_t modus(int16_t Index)
{
    return Index == 0 ? LinienEinstellungen.ZORM0Mode : LinienEinstellungen.ZORM1Mode;
}

} // namespace

frmDZORMFenster::frmDZORMFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowTitle(QStringLiteral("dZORM - Double-Zorm-Control"));
    // No maximise and no minimise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FensterBauer b(this);
    b.Groesse(6630, 3495);

    for (int16_t i = 0; i < 2; ++i) {
        Seite& s = seiten_[i];
        // The offset moves a whole side: the target lies at 240 twips on side 0 and at 3600 on
        // side 1.
        const double x = i * Versatz;
        const QString n = QString::number(i);
        s.Scheibe = b.Element<Figur>(QStringLiteral("Scheibe") + n, 240 + x, 360, 1215, 2505, Figur::Art::Rechteck,
                                     0xC0FFFFu, 10);
        s.Spiegel = b.Element<Figur>(QStringLiteral("Spiegel") + n, 480 + x, 840, 735, 615, Figur::Art::Kreis,
                                     Schwarz, 1);
        s.ImpulsLED = b.Element<Figur>(QStringLiteral("ImpulsLED") + n, 480 + x, 3000, 735, 255,
                                       Figur::Art::AbgerundetesRechteck, Rot, 3);
        s.Auf = b.Knopf(QStringLiteral("Auf") + n, 1680 + x, 240, 1455, 495, QStringLiteral("Auf"));
        s.Nieder = b.Knopf(QStringLiteral("Nieder") + n, 1680 + x, 840, 1455, 495, QStringLiteral("Nieder"));
        s.Feind = b.Knopf(QStringLiteral("Feind") + n, 1680 + x, 1440, 1455, 495, QStringLiteral("Feind"));
        s.chkFreund = b.Kasten(QStringLiteral("chkFreund") + n, 1680 + x, 2040, 1455, 375, QStringLiteral("Freund"));
        for (QPushButton* k : {s.Auf, s.Nieder, s.Feind})
            k->setFont(ArialSchrift(15.75, true));
        s.chkFreund->setFont(ArialSchrift(11.25, true));
        // Enabling it later in bedienen does not make it visible.
        s.Feind->hide();
        // A repeating timer: the lock lasts until ImpulsZeit_Timer stops it.
        s.ImpulsZeit.setInterval(ImpulsMs);
        // The index is captured by value, since the loop variable is gone when a click arrives.
        connect(s.Auf, &QPushButton::clicked, this, [this, i] { Auf_Click(i); });
        connect(s.Nieder, &QPushButton::clicked, this, [this, i] { Nieder_Click(i); });
        connect(s.Feind, &QPushButton::clicked, this, [this, i] { Feind_Click(i); });
        connect(s.chkFreund, &QCheckBox::stateChanged, this, [this, i] { chkFreund_Click(i); });
        connect(&s.ImpulsZeit, &QTimer::timeout, this, [this, i] { ImpulsZeit_Timer(i); });
    }
    Schliessen = b.Knopf(QStringLiteral("Schliessen"), 5040, 2880, 1455, 375, QStringLiteral("Schließen"));
    Schliessen->setFont(ArialSchrift(11.25, true));
    connect(Schliessen, &QPushButton::clicked, this, [this] { Schliessen_Click(); });

    // Load: every step goes on whatever the one before did.
    for (Seite& s : seiten_) {
        // Before the first command the lamp shows red and the mirror reads as foe.
        s.ImpulsLED->setFillColor(Rot);
        s.Spiegel->setFillColor(Rot);
    }
    // A friend-foe side starts with the buttons as after a foe command: Auf is off until a command
    // such as Nieder frees it.
    for (int16_t i = 0; i < 2; ++i)
        if (modus(i) == 1)
            seiten_[i].Auf->setEnabled(false);
    // Looks for the results panel without loading it; if there is none, the window keeps its
    // default place.
    if (Form* anzeige = Fenster::Suchen(QString::fromLatin1(AnzeigeForm::FormName))) {
        // Beside the results panel, but never partly off the work area: on a narrow screen
        // the panel's place would cut off the window's right edge and its buttons.
        QPoint ort(qRound(0.9 * anzeige->x()), anzeige->y());
        const QRect a = Arbeitsbereich();
        // Before the window is first shown its frame may not be known yet, so its plain size is
        // the least that counts.
        const QSize g = frameGeometry().size().expandedTo(size());
        // QRect's right() is the last pixel inside, hence the + 1. With a work area of 0 to 1023,
        // a window 442 wide and the panel at 700, the place is 630; 630 + 442 passes 1024, so it
        // moves to 582. The max keeps the left edge visible when the window is wider than the
        // area.
        if (ort.x() + g.width() > a.right() + 1)
            ort.setX(std::max(a.left(), a.right() + 1 - g.width()));
        if (ort.y() + g.height() > a.bottom() + 1)
            ort.setY(std::max(a.top(), a.bottom() + 1 - g.height()));
        move(ort);
    }
    // 240 and 3600, the fixed base for the pictures: bedienen reckons from it and not from the
    // current geometry, which may be that of the narrow strip.
    for (int16_t i = 0; i < 2; ++i)
        seiten_[i].Links = 240 + i * Versatz;
    Texte_Setzen_frmDZORM();
    frmDemo().hide();
}

frmDZORMFenster::~frmDZORMFenster()
{
    for (Seite& s : seiten_)
        s.ImpulsZeit.stop();
}

bool frmDZORMFenster::Form_Unload()
{
    for (Seite& s : seiten_)
        s.ImpulsZeit.stop();
    Fenster::Unload(QString::fromLatin1(frmDemoFenster::FormName));
    Fenster::Unload(QString::fromLatin1(frmComCtrlFenster::FormName));
    return true;
}

// ---- operations ---------------------------------------------------------------------------------

void frmDZORMFenster::bedienen(int16_t Index, Op op)
{
    if (!seiteGueltig(Index))
        return;
    Seite& s = seiten_[Index];
    // A command during the lock is dropped, not queued.
    if (s.ImpulsZeit.isActive())
        return;
    // The lock is set before anything else, so a further command for this side that arrives while
    // this one is carried out is refused.
    s.ImpulsZeit.start();

    // The picture: a raised target stands full height, a lowered one is a low strip at the
    // foot, a turned-away one a narrow strip where the target stood.
    const bool oben = op != Op::Runter;
    const double breite = op == Op::Weg ? 160 : 1215;
    // The narrow strip is centred on the target's place: on side 0, 240 + 607.5 - 80 = 767.5.
    const double links = op == Op::Weg ? s.Links + 1215.0 / 2 - 160.0 / 2 : s.Links;
    s.Scheibe->setGeometry(TwRect(links, oben ? 260 : 2700, breite, oben ? 2500 : 160));
    switch (op) {
    case Op::Hoch: {
        // A partly checked box is neither friend nor foe and gives black.
        const Qt::CheckState k = s.chkFreund->checkState();
        s.Spiegel->setFillColor(k == Qt::Checked ? Gruen : k == Qt::Unchecked ? Rot : Schwarz);
        s.Spiegel->show();
        break;
    }
    case Op::Freund:
        s.Spiegel->setFillColor(Gruen);
        s.Spiegel->show();
        break;
    case Op::Feind:
        s.Spiegel->setFillColor(Rot);
        s.Spiegel->show();
        break;
    case Op::Runter:
    case Op::Weg:
        s.Spiegel->hide();
        // White is set although the mirror is hidden, because the colour is read as the side's
        // state even then.
        s.Spiegel->setFillColor(Weiss);
        break;
    }
    s.ImpulsLED->setFillColor(Rot);
    // After a foe command Auf is off and after a friend command Feind is off, so changing over by
    // button goes through Nieder, which frees both. These are button states only; a direct call of
    // an operation is held back by the lock alone.
    s.Auf->setEnabled(op != Op::Feind);
    s.Nieder->setEnabled(true);
    s.Feind->setEnabled(op != Op::Freund);

    // The units are numbered from 1.
    const int16_t einheit = static_cast<int16_t>(Index + 1);
    // Hoch is sent as foe whatever the check box says; the box only colours the mirror. Runter and
    // Weg differ in the picture but send the same command.
    switch (op) {
    case Op::Hoch:
    case Op::Feind: frmDemo().UpFoe(einheit); break;
    case Op::Freund: frmDemo().UpFriend(einheit); break;
    case Op::Runter:
    case Op::Weg: frmDemo().Down(einheit); break;
    }
}

void frmDZORMFenster::ScheibeHoch(int16_t Index) { bedienen(Index, Op::Hoch); }
void frmDZORMFenster::ScheibeRunter(int16_t Index) { bedienen(Index, Op::Runter); }
void frmDZORMFenster::ScheibeFreund(int16_t Index) { bedienen(Index, Op::Freund); }
void frmDZORMFenster::ScheibeFeind(int16_t Index) { bedienen(Index, Op::Feind); }
void frmDZORMFenster::ScheibeWeg(int16_t Index) { bedienen(Index, Op::Weg); }

// ---- queries ------------------------------------------------------------------------------------

frmDZORMFenster::Markenzustand frmDZORMFenster::Spiegel(int16_t Index) const
{
    if (!seiteGueltig(Index))
        return {};
    const Figur* f = seiten_[Index].Spiegel;
    // isHidden tells whether the mirror itself was hidden. isVisible would also be false while the
    // whole panel is closed, and the state must stay readable then.
    return {f->FillColor(), !f->isHidden()};
}

bool frmDZORMFenster::AufFrei(int16_t Index) const
{
    // The button's state alone: it may be enabled while the lock runs and commands are dropped,
    // which ImpulsLaeuft tells.
    return seiteGueltig(Index) && seiten_[Index].Auf->isEnabled();
}

bool frmDZORMFenster::FeindFrei(int16_t Index) const
{
    return seiteGueltig(Index) && seiten_[Index].Feind->isEnabled();
}

bool frmDZORMFenster::ImpulsLaeuft(int16_t Index) const
{
    return seiteGueltig(Index) && seiten_[Index].ImpulsZeit.isActive();
}

void frmDZORMFenster::ImpulsLEDFaerben(int16_t Index, uint32_t Farbe)
{
    // Changes only the lamp; a running lock goes on and turns it green at its end.
    if (seiteGueltig(Index))
        seiten_[Index].ImpulsLED->setFillColor(Farbe);
}

// ---- events -------------------------------------------------------------------------------------

void frmDZORMFenster::Auf_Click(int16_t Index)
{
    if (!seiteGueltig(Index))
        return;
    // Mode 0 raises plainly and mode 1 raises as friend; other modes match neither branch.
    const uint8_t m = modus(Index);
    if (m == 0)
        ScheibeHoch(Index);
    else if (m == 1)
        ScheibeFreund(Index);
}

void frmDZORMFenster::Nieder_Click(int16_t Index)
{
    if (!seiteGueltig(Index))
        return;
    const uint8_t m = modus(Index);
    if (m == 0)
        ScheibeRunter(Index);
    else if (m == 1)
        ScheibeWeg(Index);
}

void frmDZORMFenster::Feind_Click(int16_t Index)
{
    if (seiteGueltig(Index) && modus(Index) == 1)
        ScheibeFeind(Index);
}

void frmDZORMFenster::chkFreund_Click(int16_t Index)
{
    if (!seiteGueltig(Index))
        return;
    Seite& s = seiten_[Index];
    // The colour changes at once, whatever the side's state and lock.
    switch (s.chkFreund->checkState()) {
    case Qt::Checked: s.Spiegel->setFillColor(Gruen); break;
    case Qt::Unchecked: s.Spiegel->setFillColor(Rot); break;
    // Partly checked leaves the colour alone; the next Hoch turns it black.
    default: break;
    }
}

void frmDZORMFenster::ImpulsZeit_Timer(int16_t Index)
{
    if (!seiteGueltig(Index))
        return;
    // Stopping the timer is what releases the side, as bedienen asks whether it is active.
    seiten_[Index].ImpulsZeit.stop();
    seiten_[Index].ImpulsLED->setFillColor(Gruen);
}

void frmDZORMFenster::Schliessen_Click()
{
    // Hidden, not unloaded: mirrors, buttons and running locks keep their state.
    hide();
}

void frmDZORMFenster::Form_Activate()
{
    // Set again at each activation, so texts changed in the meantime appear.
    Texte_Setzen_frmDZORM();
}

void frmDZORMFenster::changeEvent(QEvent* e)
{
    Form::changeEvent(e);
    AktivierungVerfolgen(*this, e, aktiv_, [this] { Form_Activate(); });
}

} // namespace rux
