/*
 * Collects typed characters in an input box and turns finished lines into actions. Each text
 * change restarts a one-shot timer; once typing has paused, EingabeAuswerten has BarcodeSchneiden
 * cut the first code off the text, writes the remainder back and hands the code to
 * BarcodeAusfuehren. That function chooses the action by prefix, and a competition set goes on
 * through BarcodeSatzLaden to its target and weapon files. A second timer, run by BCSStarten and
 * BCSStoppen, keeps fetching the focus, while event and eventFilter keep the strip's colour in
 * step with it.
 */
#include "devices/fenster/frmBarcodeScanner.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/SeqDefDateien.h"
#include "config/fenster/Anwendung.h"
#include "extras/PreisDateien.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "hitlink/fenster/frmMain.h"
#include "network/DutyList.h"
#include "network/Melden.h"
#include "network/NachrichtBauen.h"
#include "network/NetzBefehle.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "config/Layout.h"
#include "shots/Zuruecksetzen.h"

#include <QLineEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace rux {

const QColor frmBarcodeScannerFenster::FarbeAnfang = Qt::black;
const QColor frmBarcodeScannerFenster::FarbeAktiv = QColor(0, 255, 0);
const QColor frmBarcodeScannerFenster::FarbeInaktiv = QColor(255, 0, 0);

namespace {

// The enlarged window that shows the input box and the stop button (twips).
constexpr double kGrossBreite = 6500;
constexpr double kGrossHoehe = 900;

// The box holds line ends as LF; the evaluation works on the scanner's CR LF.
QString zeilenAlsCrLf(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString zeilenAlsLf(const QString& text)
{
    // Pairs go first: if single CRs were replaced before them, each CR LF would turn into two line
    // ends.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// folder + the bare name, when that file exists; else empty.
QString vorhandeneDatei(const QString& folder, const QString& name)
{
    // An empty path counts as no file, and isFile also turns down a folder of that name.
    const QString pfad = platform::SafeJoin(folder, name);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return {};
    return pfad;
}

} // namespace

// ---- the window -----------------------------------------------------------------------------

frmBarcodeScannerFenster::frmBarcodeScannerFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("BarCodeScanner"));

    FensterBauer b(this);
    const QSize streifen = streifenGroesse();
    // Pixels to twips, 1440 to the inch: a strip 48 pixels wide at 96 dpi gives 720. The max keeps
    // a reported dpi of 0 from dividing by zero.
    const double streifenBreite = streifen.width() * 1440.0 / std::max(1, logicalDpiX());
    shpBCSAktiv_ = b.Element<QWidget>(QStringLiteral("shpBCSAktiv"), 0, 0, 300, 300);
    // The strip's size is known in pixels, so it replaces the 300 by 300 twips given at creation.
    shpBCSAktiv_->setGeometry(QRect(QPoint(0, 0), streifen));
    shpBCSAktiv_->setAutoFillBackground(true);
    streifenFaerben(FarbeAnfang);

    // The box and the button lie beside the strip, shown only in the enlarged window.
    const double boxLinks = streifenBreite + 60;
    tbxEingabe_ = b.Element<QPlainTextEdit>(QStringLiteral("tbxEingabe"), boxLinks, 60, 5175, 765);
    tbxEingabe_->setLineWrapMode(QPlainTextEdit::NoWrap);
    tbxEingabe_->setTabChangesFocus(true);
    const double knopfLinks = boxLinks + 5175 + 60;
    // The button takes what the enlarged width leaves, but at least 600 twips. With a strip of 300
    // twips the box starts at 360, the button at 5595, and 6500 - 5595 - 60 = 845 remain.
    cmdStop_ = b.Knopf(QStringLiteral("cmdStop"), knopfLinks, 60, std::max(600.0, kGrossBreite - knopfLinks - 60),
                       765, QStringLiteral("stop"));

    // A label over the whole strip receives the mouse presses; it has to be raised above the strip
    // to get them.
    lblBSCHotspot_ = b.Beschriftung(QStringLiteral("lblBSCHotspot"), 0, 0, 300, 300);
    lblBSCHotspot_->setGeometry(shpBCSAktiv_->geometry());
    lblBSCHotspot_->raise();

    tmrBCSFocus_.setObjectName(QStringLiteral("tmrBCSFocus"));
    tmrBCSFocus_.setParent(this);
    tmrBCSFocus_.setInterval(1000);
    tmrFindeEingabe_.setObjectName(QStringLiteral("tmrFindeEingabe"));
    tmrFindeEingabe_.setParent(this);
    tmrFindeEingabe_.setInterval(1000);
    tmrFindeEingabe_.setSingleShot(true);

    connect(&tmrBCSFocus_, &QTimer::timeout, this, &frmBarcodeScannerFenster::tmrBCSFocus_Timer);
    connect(&tmrFindeEingabe_, &QTimer::timeout, this, &frmBarcodeScannerFenster::EingabeAuswerten);
    // Starting a running timer begins its second again, so the evaluation waits for a pause in the
    // typing and does not cut into a code that is still arriving.
    connect(tbxEingabe_, &QPlainTextEdit::textChanged, &tmrFindeEingabe_, qOverload<>(&QTimer::start));
    connect(cmdStop_, &QPushButton::clicked, this, &frmBarcodeScannerFenster::cmdStop_Click);
    // The filter sees the events of these three widgets before they do, so they need no subclasses
    // of their own.
    tbxEingabe_->installEventFilter(this);
    cmdStop_->installEventFilter(this);
    lblBSCHotspot_->installEventFilter(this);
    TastaturInstallieren();

    // Only the strip is seen, in the screen's top left corner.
    resize(streifen);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().topLeft());
    BCSGestoppt = 0;
}

// The strip reaches from the screen's left edge to the title bar's serial-link lamp and is
// as high as the title bar.
QSize frmBarcodeScannerFenster::streifenGroesse() const
{
    const TitelleistenLayout& t = Titelleiste().Anordnung();
    const double breite = ArbeitsLinks + TitelleisteLayout.Links + t.shpComDisplay.Links;
    const double hoehe = TitelleisteLayout.Hoehe > 0 ? TitelleisteLayout.Hoehe : 420;
    return {std::max(1, Tw(breite)), std::max(1, Tw(hoehe))};
}

void frmBarcodeScannerFenster::Show()
{
    show();
}

// Leaves BCSGestoppt alone, as BCSStoppen does; only the stop button records the operator's choice
// there. The first grab for the focus comes one interval later.
void frmBarcodeScannerFenster::BCSStarten()
{
    tmrBCSFocus_.start();
    cmdStop_->setText(QStringLiteral("stop"));
}

void frmBarcodeScannerFenster::BCSStoppen()
{
    tmrBCSFocus_.stop();
    cmdStop_->setText(QStringLiteral("start"));
}

void frmBarcodeScannerFenster::tmrBCSFocus_Timer()
{
    // The timer keeps running while the lane is blocked, so the focus is fetched again at the
    // first tick after the block ends.
    if (LinienEinstellungen.Blockieren == 1)
        return;
    show();
    raise();
    activateWindow();
    aktivZeigen();
}

void frmBarcodeScannerFenster::aktivZeigen()
{
    tbxEingabe_->setFocus(Qt::OtherFocusReason);
    // Coloured here directly, because no FocusIn event comes when the box already has the focus.
    streifenFaerben(FarbeAktiv);
}

void frmBarcodeScannerFenster::streifenFaerben(const QColor& farbe)
{
    QPalette p = shpBCSAktiv_->palette();
    // The focus timer comes through here every second; an unchanged colour needs no new palette.
    if (p.color(QPalette::Window) == farbe)
        return;
    p.setColor(QPalette::Window, farbe);
    shpBCSAktiv_->setPalette(p);
}

void frmBarcodeScannerFenster::cmdStop_Click()
{
    // The running timer decides, not BCSGestoppt: after a stop by mouse on the strip the flag may
    // still be 0, and the button must start the input then.
    if (tmrBCSFocus_.isActive()) {
        BCSStoppen();
        BCSGestoppt = 1;
    } else {
        BCSStarten();
        BCSGestoppt = 0;
    }
}

void frmBarcodeScannerFenster::lblBSCHotspot_MouseDown(Qt::KeyboardModifiers tasten)
{
    // State 1 stops the input, state 3 switches between strip and enlarged window, and any other
    // state starts the input. BCSGestoppt stays as it was in all of these cases.
    switch (ShiftZustand(tasten)) {
    case 1:
        BCSStoppen();
        break;
    case 3: {
        // The enlarged window grows from the strip's top left corner.
        const QSize streifen = shpBCSAktiv_->size();
        resize(size() == streifen ? QSize(Tw(kGrossBreite), Tw(kGrossHoehe)) : streifen);
        break;
    }
    default:
        BCSStarten();
        break;
    }
}

bool frmBarcodeScannerFenster::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        aktivZeigen();
        break;
    case QEvent::WindowDeactivate:
        streifenFaerben(FarbeInaktiv);
        break;
    default:
        break;
    }
    return Form::event(e);
}

bool frmBarcodeScannerFenster::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == lblBSCHotspot_ && e->type() == QEvent::MouseButtonPress) {
        lblBSCHotspot_MouseDown(static_cast<QMouseEvent*>(e)->modifiers());
        // The press ends here; the other events below are only watched and go on to Form.
        return true;
    }
    if (obj == tbxEingabe_ && e->type() == QEvent::FocusOut)
        streifenFaerben(FarbeInaktiv);
    if (obj == tbxEingabe_ && e->type() == QEvent::FocusIn)
        streifenFaerben(FarbeAktiv);
    // A key pressed on the stop button moves the focus to the box, so the characters after it land
    // there.
    if ((obj == tbxEingabe_ || obj == cmdStop_) && e->type() == QEvent::KeyPress)
        aktivZeigen();
    return Form::eventFilter(obj, e);
}

void frmBarcodeScannerFenster::EingabeAuswerten()
{
    // Needed when the evaluation is called directly rather than by the timer, so that the pending
    // tick does not run it again.
    tmrFindeEingabe_.stop();
    const QString text = zeilenAlsCrLf(tbxEingabe_->toPlainText());
    // Without a line end nothing is finished: the box stays untouched, and the next text change
    // starts the timer again.
    if (!text.contains(QLatin1Char('\r')))
        return;
    const BarcodeSchnitt s = BarcodeSchneiden(text);
    const QString rest = zeilenAlsLf(s.Rest);
    // Setting the text fires textChanged and so restarts the timer, which drives the next round.
    // From "TN12" and a line end, the first round takes TN12 and leaves the line end; the second
    // empties the box; the third finds no line end and stops.
    if (rest != tbxEingabe_->toPlainText()) {
        // A second code waiting behind this one is evaluated one second later.
        tbxEingabe_->setPlainText(rest);
        // setPlainText puts the cursor at the start; further characters must be appended behind
        // the waiting text.
        tbxEingabe_->moveCursor(QTextCursor::End);
    }
    // Runs last, when the code is already out of the box, so an evaluation during the action
    // cannot take it a second time.
    BarcodeAusfuehren(s.Code);
}

// ---- the codes ------------------------------------------------------------------------------

BarcodeSchnitt BarcodeSchneiden(const QString& text)
{
    QString t = text;
    // Line ends and other control characters in front of a code are dropped.
    qsizetype anfang = 0;
    // Values below 32 are the control characters, CR and LF among them; a space is 32 and belongs
    // to the code. CR LF "TN12" CR LF "SD" gives the code TN12 and the rest CR LF "SD"; the next
    // cut gives an empty code and the rest "SD".
    while (anfang < t.size() && t[anfang].unicode() < 32)
        ++anfang;
    t.remove(0, anfang);
    qsizetype ende = 0;
    while (ende < t.size() && t[ende].unicode() >= 32)
        ++ende;
    // A code that runs to the end of the text has no line end yet: it stays in the box
    // and is taken once its line end has come.
    if (ende == t.size())
        return {QString(), t};
    return {t.left(ende), t.mid(ende)};
}

void BarcodeAusfuehren(const QString& code)
{
    // The empty code of an unfinished cut ends here too.
    if (code.size() < 3)
        return;
    // Only the prefix is put in upper case; names and file names keep their spelling.
    const QString praefix = code.left(2).toUpper();
    const QString nutzlast = code.mid(2);
    auto& E = LinienEinstellungen;

    if (praefix == QLatin1String("TN")) {
        TitelleisteForm& t = Titelleiste();
        // Cleaned where it enters, as every shooter's name.
        t.Schuetze.Caption = AusgangText(nutzlast, true);
        t.Abgleichen();
        // Taken from the title bar, not from the payload, so both hold the same cleaned name
        // before it is reported.
        AktuellerSchuetze = t.Schuetze.Caption;
        SchuetzeMelden();
    } else if (praefix == QLatin1String("SD")) {
        BarcodeSatzLaden(platform::MapPath(E.NetzwerkPfad_Aktiv), nutzlast);
    } else if (praefix == QLatin1String("LD")) {
        BarcodeSatzLaden(platform::ProgramFolder(), nutzlast);
    } else if (praefix == QLatin1String("PN")) {
        if (!PreisPartnerVerbunden())
            return;
        DutyList(0).AddItem(QStringLiteral("75") + PreisFeldText(nutzlast));
        // An entry window that is not loaded is not loaded for this; the name goes only into one
        // the shooter can see.
        if (frmSchuetzeEingabeFenster* k = frmSchuetzeEingabeWennGeladen(); k && k->isVisible())
            k->NameSetzen(nutzlast);
        if (E.Modus == 3) {
            frmPreisSchiessen().Hide();
            frmSchuetzeEingabe().Show();
        }
    } else if (praefix == QLatin1String("ED")) {
        if (!PreisPartnerVerbunden())
            return;
        // Without a FernStartKennung nothing is queued, yet the change of windows below still
        // takes place.
        if (!FernStartKennung.isEmpty()) {
            DutyList(0).AddItem(QStringLiteral("78") + PreisFeldText(nutzlast) + QStringLiteral(" ; ")
                                + vb::CStr(PreisStartModus[1]) + QStringLiteral(" ; ") + vb::CStr(FernStartNummer));
        }
        if (E.Modus == 3) {
            frmPreisSchiessen().Show();
            frmSchuetzeEingabe().Hide();
        }
    }
}

void BarcodeSatzLaden(const QString& folder, const QString& name)
{
    const QString pfad = vorhandeneDatei(folder, name);
    if (pfad.isEmpty())
        return;
    // Read into a set of its own, so that a missing file leaves the active competition as it is.
    WettbewerbDef neu;
    const DefLesung l = WettbewerbAltLesen(pfad, neu);
    if (l.Ergebnis == DefLesung::Status::Fehlt)
        return;
    AktWettbewerb = neu;
    // A set that ends early is taken as far as it was read, and loading ends there.
    if (!l.Gelesen())
        return;

    WettbewerbDef& w = AktWettbewerb;
    // A default address of 0 means the set brings none, and the present address stays.
    if (w.AdresseVorgabe != 0)
        frmMain().Adresse = w.AdresseVorgabe;
    // The steps from here on work on the new set, so they have to follow its takeover above.
    ProgrammWerteAbleiten();
    AktWettbewerbMelden();
    AlleSchuesseLoeschen();
    BarcodeScheibeLaden(folder, DefText(w.DateiScheibe1));
    BarcodeWaffeLaden(folder, DefText(AktWettbewerb.DateiWaffe));
}

void BarcodeScheibeLaden(const QString& folder, const QString& name)
{
    // A missing target file keeps the present target, and the caller still goes on to the weapon.
    const QString pfad = vorhandeneDatei(folder, name);
    if (!pfad.isEmpty())
        ScheibeAltUebernehmen(pfad);
}

void BarcodeWaffeLaden(const QString& folder, const QString& name)
{
    const QString pfad = vorhandeneDatei(folder, name);
    if (!pfad.isEmpty())
        WaffeAltUebernehmen(pfad);
}

} // namespace rux
