/*
 * Shows the live camera picture in a window that can sit in a corner of the work area or move
 * round its corners, and writes single pictures or a timed series to the Data folder. Check11 is
 * the master switch: activating the window ticks it, unloading unticks it, and its handler
 * connects or disconnects the capture session. Other code switches the camera by setting that box,
 * and the handlers of the remaining boxes run as a consequence. The measured frame size in
 * CamBildBreite and CamBildHoehe feeds both the window sizes and the saved pictures; width 0 means
 * not measured yet.
 */
#include "extras/fenster/frmCamera.h"

#include "config/Einstellungen.h"
#include "config/fenster/Anwendung.h"
#include "extras/Kamera.h"
#include "platform/Paths.h"
#include "platform/Uhr.h"
#include "platform/vb.h"
#include "config/Layout.h"

#include <QCheckBox>
#include <QEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <cmath>

namespace rux {

namespace {
// Twips per pixel of the design.
constexpr double kTwipsProPixel = 15;
} // namespace

// Start values are set before the signals are connected, so no handler runs while the window is
// being built. The connections must stay behind them, as the handlers use controls and the camera
// driver.
frmCameraFenster::frmCameraFenster()
    : Form(QString::fromLatin1(FormName))
{
    // CustomizeWindowHint drops the default decorations, leaving the title and the close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("RUX-CAM"));
    FensterBauer b(this);
    // Not fixed: the window takes its size from the settings and the capture sizes.
    resize(Tw(2010), Tw(2640));

    Check11_ = b.Kasten(QStringLiteral("Check11"), 60, 60, 900, 300, QStringLiteral("Off"));
    Check10_ = b.Kasten(QStringLiteral("Check10"), 1000, 60, 900, 300, QStringLiteral("Tape Off"));
    Check10_->setEnabled(false);
    Check11_->hide();
    Check10_->hide();

    // The control strip.
    Frame7_ = b.Element<QWidget>(QStringLiteral("Frame7"), 0, 420, 1920, 2160);
    // Disabling the frame disables all controls inside it, so one call locks the whole strip.
    Frame7_->setEnabled(false);
    Frame7_->hide();
    FensterBauer s = b.In(Frame7_);
    auto* kopie = s.Knopf(QStringLiteral("Command3"), 60, 0, 900, 360, QStringLiteral("Copy"));
    auto* ordner = s.Knopf(QStringLiteral("Command10"), 1000, 0, 860, 360, QString());
    ordner->setToolTip(QStringLiteral("CopyMap"));
    HScroll3_ = s.Element<QScrollBar>(QStringLiteral("HScroll3"), 60, 420, 1800, 255, Qt::Horizontal);
    // The lower bound matters: HScroll3_Change subtracts 19 for the timer interval, and 20 is the
    // smallest value here that gives 1 ms.
    HScroll3_->setRange(20, 10000);
    HScroll3_->setSingleStep(10);
    HScroll3_->setPageStep(1000);
    HScroll3_->setValue(20);
    Label23_ = s.Beschriftung(QStringLiteral("Label23"), 60, 720, 1800, 255, QStringLiteral("0.02 sec"));
    Frame8_ = s.Element<QWidget>(QStringLiteral("Frame8"), 0, 1020, 1920, 1080);
    FensterBauer r = s.In(Frame8_);
    auto* quelle = r.Knopf(QStringLiteral("Command24"), 60, 0, 420, 360, QStringLiteral("S"));
    quelle->setToolTip(QStringLiteral("Source"));
    auto* format = r.Knopf(QStringLiteral("Command18"), 540, 0, 420, 360, QStringLiteral("F"));
    format->setToolTip(QStringLiteral("Format"));
    const char* tipps[3] = {"Window Min.", "Window Origineel", "Window max."};
    for (int i = 0; i < 3; ++i) {
        Option3_[i] = r.Option(QStringLiteral("Option3%1").arg(i), 60 + 480.0 * i, 420, 420, 300, QString());
        Option3_[i]->setToolTip(QString::fromLatin1(tipps[i]));
    }
    Option3_[0]->setChecked(true);
    Check9_ = r.Kasten(QStringLiteral("Check9"), 60, 780, 1800, 300, QString());
    Check9_->setToolTip(QStringLiteral("Window On Top"));
    Check9_->setChecked(true);

    tmrPos_.setObjectName(QStringLiteral("tmrPos"));
    // The timers are members with a parent. Members are destroyed before the base class deletes
    // its children, and they leave the parent's list then, so they are not deleted twice.
    tmrPos_.setParent(this);
    tmrPos_.setInterval(10000);
    Timer5_.setObjectName(QStringLiteral("Timer5"));
    Timer5_.setParent(this);
    // Holds until Check11_Click first applies the scroll bar's value.
    Timer5_.setInterval(1000);

    connect(&tmrPos_, &QTimer::timeout, this, &frmCameraFenster::tmrPos_Timer);
    connect(&Timer5_, &QTimer::timeout, this, &frmCameraFenster::Timer5_Timer);
    connect(Check11_, &QCheckBox::toggled, this, &frmCameraFenster::Check11_Click);
    connect(Check10_, &QCheckBox::toggled, this, &frmCameraFenster::Check10_Click);
    connect(Check9_, &QCheckBox::toggled, this, &frmCameraFenster::Check9_Click);
    for (int i = 0; i < 3; ++i)
        connect(Option3_[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // Changing the choice toggles two buttons, one off and one on; without this test the
            // window would be resized for the old choice too.
            if (an)
                Option3_Click(i);
        });
    connect(kopie, &QPushButton::clicked, this, &frmCameraFenster::Command3_Click);
    connect(ordner, &QPushButton::clicked, this, &frmCameraFenster::Command10_Click);
    connect(format, &QPushButton::clicked, this, &frmCameraFenster::Command18_Click);
    connect(quelle, &QPushButton::clicked, this, &frmCameraFenster::Command24_Click);
    connect(HScroll3_, &QScrollBar::valueChanged, this, &frmCameraFenster::HScroll3_Change);
    TastaturInstallieren();
    tmrPos_.start();
}

frmCameraFenster::~frmCameraFenster()
{
    // Disconnects directly instead of unticking the box, whose handler would also change controls
    // and window flags. The session is a member and still exists in this body.
    if (Check11_->isChecked())
        AktKameraTreiber().Trennen(sitzung_);
}

void frmCameraFenster::Show()
{
    show();
    raise();
    activateWindow();
}

bool frmCameraFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return Form::event(e);
}

// Runs at every activation, so it has to bear repetition: the preview is made once, and ticking a
// box that is already ticked sends no toggled signal and does not connect again.
void frmCameraFenster::Form_Activate()
{
    move(Tw(ArbeitsLinks), Tw(ArbeitsOben));
    SizeCamWin();
    vorschauAnlegen();
    // Follows SizeCamWin, because it takes over the window's new width and height.
    vorschau_->setGeometry(4, 2, width(), height());
    Check11_->setChecked(true);
}

// The capture window is made at the first activation and reused at every later one.
void frmCameraFenster::vorschauAnlegen()
{
    if (vorschau_)
        return;
    vorschau_ = new QVideoWidget(this);
    vorschau_->setObjectName(QStringLiteral("CamPreview"));
    vorschau_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    // Puts the preview behind the window's other controls.
    vorschau_->lower();
    vorschau_->show();
    sitzung_.setVideoOutput(vorschau_);
    // Without a frame at switching on, the first frame gives the size.
    connect(vorschau_->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
        // Measures once: as soon as a width is stored, later frames pass by until the camera is
        // switched on again.
        if (CamBildBreite == 0 && Check11_->isChecked() && f.isValid())
            bildMessen();
    });
}

QVideoSink* frmCameraFenster::VideoSink() const
{
    // Null until vorschauAnlegen has run; callers have to test for it.
    return vorschau_ ? vorschau_->videoSink() : nullptr;
}

bool frmCameraFenster::Form_Unload()
{
    // The box's handler stops a running series and disconnects the camera; the window itself is
    // just hidden.
    Check11_->setChecked(false);
    hide();
    return true;
}

void frmCameraFenster::SizeCamWin()
{
    const auto& E = LinienEinstellungen;
    // CamWinSize is a percentage: 25 with a work width of 28800 twips gives 7200 twips. The cast
    // keeps the fraction.
    resize(Tw(E.CamWinSize * static_cast<double>(ArbeitsBreite) / 100),
           Tw(E.CamWinSize * static_cast<double>(ArbeitsHoehe) / 100));
}

// Corners run clockwise: 0 upper left, 1 upper right, 2 lower right, 3 lower left. With a margin
// of 2 percent and a size of 25 percent the far position is 1 - 0.25 - 0.02 = 0.73, so the window
// ends at 0.98 and leaves the same margin there.
void frmCameraFenster::PosCamWin(uint8_t pEcke)
{
    const auto& E = LinienEinstellungen;
    const double R = E.CamWinRand / 100.0;
    const double S = E.CamWinSize / 100.0;
    const double H = ArbeitsHoehe;
    const double B = ArbeitsBreite;
    const double nah = R;
    const double fern = 1 - S - R;
    const double oben = (pEcke == 2 || pEcke == 3 ? fern : nah) * H;
    const double links = (pEcke == 1 || pEcke == 2 ? fern : nah) * B;
    move(Tw(links), Tw(oben));
    SizeCamWin();
}

void frmCameraFenster::tmrPos_Timer()
{
    // The timer runs from construction on, but the window moves only in mode 2.
    if (LinienEinstellungen.CamWin != 2)
        return;
    // Goes 0, 1, 2, 3 and back to 0.
    mCamPos = mCamPos >= 3 ? 0 : mCamPos + 1;
    PosCamWin(mCamPos);
}

// Prefers the size of the frame being shown and otherwise asks the driver. An invalid QSize is -1
// by -1; cutting it to 0 keeps the "not measured" mark, so the first valid frame measures again.
void frmCameraFenster::bildMessen()
{
    QSize groesse;
    if (const QVideoSink* s = VideoSink(); s && s->videoFrame().isValid())
        groesse = s->videoFrame().size();
    else
        groesse = AktKameraTreiber().Bildgroesse();
    CamBildBreite = std::max(0, groesse.width());
    CamBildHoehe = static_cast<float>(std::max(0, groesse.height()));
}

void frmCameraFenster::Check11_Click(bool an)
{
    if (an) {
        vorschauAnlegen();
        if (!AktKameraTreiber().Verbinden(sitzung_)) {
            // Unticking inside the handler runs it again with false, which restores the complete
            // off state before this call returns.
            Check11_->setChecked(false);
            return;
        }
        // Passes the preview rate to the driver for the new connection and sets the series
        // interval.
        HScroll3_Change(HScroll3_->value());
        CamBildBreite = 0;
        CamBildHoehe = 0;
        bildMessen();
        Frame7_->setEnabled(true);
        Check10_->setEnabled(true);
        Check11_->setText(QStringLiteral("On"));
        // The meaning is inverted: clearing this box puts the window on top.
        Check9_->setChecked(false);
    } else {
        Check9_->setChecked(true);
        // Stops a running series before the camera goes. Its handler enables Frame7 again, so the
        // strip has to be locked after this line.
        Check10_->setChecked(false);
        Option3_[0]->setChecked(true);
        AktKameraTreiber().Trennen(sitzung_);
        Frame7_->setEnabled(false);
        Check10_->setEnabled(false);
        Check11_->setText(QStringLiteral("Off"));
    }
}

void frmCameraFenster::Check10_Click(bool an)
{
    if (an) {
        Check9_->setChecked(false);
        // Locks copy, source, format and rate during a series, as they share its counter, timer
        // and connection.
        Frame7_->setEnabled(false);
        // Timer5_Timer counts up before use, so a series starts with picture 1.
        mBildNr = 0;
        Timer5_.start();
    } else {
        Timer5_.stop();
        Frame7_->setEnabled(true);
        Check10_->setText(QStringLiteral("Tape Off"));
    }
}

void frmCameraFenster::Check9_Click(bool an)
{
    // Cleared: the window stays in front. A new flag hides the window; shown again, it takes
    // the focus from nobody.
    const bool warSichtbar = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, !an);
    if (warSichtbar) {
        // The attribute is borrowed for this one show() and then gets its earlier value back.
        const bool ohneAktivieren = testAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, ohneAktivieren);
    }
}

// A 640 by 480 frame at original size needs 640 * 15 + 2010 = 11610 by 480 * 15 + 375 = 7575
// twips; at factor 1.5 it needs 16410 by 11175. The picture starts at pixel 128, beside the
// control strip.
void frmCameraFenster::Option3_Click(int Index)
{
    const double px = kTwipsProPixel;
    const double b = CamBildBreite;
    const double h = CamBildHoehe;
    double breite = 2010, hoehe = 2640;
    // The choice may come before the first activation, when no preview exists yet.
    vorschauAnlegen();
    switch (Index) {
    case 0:
        vorschau_->setGeometry(4, 2, 120, 98);
        break;
    case 1:
        vorschau_->setGeometry(128, 0, static_cast<int>(b), static_cast<int>(std::lround(h)));
        breite = b * px + 2010;
        hoehe = h * px + 375;
        break;
    default:
        vorschau_->setGeometry(128, 0, static_cast<int>(std::lround(1.5 * b)), static_cast<int>(std::lround(1.5 * h)));
        breite = b * px * 1.5 + 2010;
        hoehe = 375 + 1.5 * px * h;
        break;
    }
    // The lower limits keep the window at its minimum while no frame size is known.
    setGeometry(TwRect(1200, 1200, std::max(2010.0, breite), std::max(2640.0, hoehe)));
}

void frmCameraFenster::HScroll3_Change(int v)
{
    AktKameraTreiber().VorschauRate(v);
    Label23_->setText(VorschauText(v));
    // 20 gives 1 ms, 10000 gives 9981 ms.
    Timer5_.setInterval(v - 19);
}

void frmCameraFenster::Timer5_Timer()
{
    ++mBildNr;
    Check10_->setText(vb::CStr(static_cast<int>(mBildNr)));
    LetzteDatei = KameraBildDatei(platform::InProgramFolder(QStringLiteral("Data")), platform::Jetzt(), mBildNr);
    QImage frame;
    if (const QVideoSink* s = VideoSink())
        frame = s->videoFrame().toImage();
    const QImage bild = KameraBildAusschnitt(frame, CamBildBreite, static_cast<int>(std::lround(CamBildHoehe)));
    // Without a usable frame nothing is written, though the counter and LetzteDatei have already
    // moved on.
    if (!bild.isNull())
        KameraBildSchreiben(bild, LetzteDatei);
}

void frmCameraFenster::Command3_Click()
{
    // The counter goes up to 0, so a single copy carries number 0, apart from a series that begins
    // at 1.
    mBildNr = -1;
    Timer5_Timer();
    // Timer5_Timer has put the number on the box. Unticked, this call restores the caption "Tape
    // Off"; ticked, it starts the series over from 0.
    Check10_Click(Check10_->isChecked());
}

void frmCameraFenster::Command10_Click()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(platform::InProgramFolder(QStringLiteral("Data"))));
}

void frmCameraFenster::Command18_Click()
{
    const QStringList formate = AktKameraTreiber().Formate();
    bool ok = false;
    const QString wahl = QInputDialog::getItem(this, QStringLiteral("Format"), QString(), formate, 0, false, &ok);
    // The chosen text is turned back into its list position, which the driver takes. Cancelling
    // keeps the format, yet the camera is still switched off and on below.
    if (ok)
        AktKameraTreiber().FormatWaehlen(static_cast<int>(formate.indexOf(wahl)));
    // Off and on again: the frame size is measured anew.
    Check11_->setChecked(false);
    Check11_->setChecked(true);
}

void frmCameraFenster::Command24_Click()
{
    const QStringList quellen = AktKameraTreiber().Quellen();
    bool ok = false;
    const QString wahl = QInputDialog::getItem(this, QStringLiteral("Source"), QString(), quellen, 0, false, &ok);
    // Unlike the format choice, cancelling here leaves the connection untouched.
    if (!ok)
        return;
    AktKameraTreiber().QuelleWaehlen(static_cast<int>(quellen.indexOf(wahl)));
    // Connecting happens in the box's handler, so the new source takes effect through switching
    // off and on.
    Check11_->setChecked(false);
    Check11_->setChecked(true);
}

} // namespace rux
