/*
 * Builds and runs the window in front of the serial link, together with the lamp widget and the
 * message box helper it uses. The link owns the values: frmMainFensterAnschliessen ties its
 * signals to the window, which then copies the link's fields into its controls in Aktualisieren.
 * In the other direction, edits of the address and hit boxes go straight into the link's fields,
 * while the apply buttons write LinienEinstellungen, save it and adjust the link's port or timers.
 * A load runs in two stages, first Form_Load with the stored settings, then LinkGeladen once the
 * link reports itself loaded. When another lane window becomes active, this one hides itself and
 * has the target redrawn.
 */
#include "hitlink/fenster/frmMain.h"

#include "hitlink/LinkFensterHalten.h"
#include "config/fenster/Aktivierung.h"

#include "config/fenster/DiagnoseProtokollFenster.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmKSController.h"
#include "devices/fenster/frmSerialIn.h"
#include "extras/fenster/frmCamera.h"
#include "hitlink/fenster/frmLoginZielAdresse.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "programme/fenster/frmGeheimesMenu.h"
#include "target/Scheibe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

namespace rux {

// ---- message boxes ------------------------------------------------------------------------

int MsgBox(const QString& Text, int Knoepfe, const QString& Titel, QWidget* parent)
{
    // A set MsgBoxAntwort answers in place of any dialog, so the call never reaches Qt and gets
    // its result at once.
    if (MsgBoxAntwort)
        return MsgBoxAntwort(MsgBoxAufruf{Text, Knoepfe, Titel});
    // The low three bits of Knoepfe hold the button set and the bits under 0x70 the icon, so
    // vbOKOnly + vbExclamation can travel in one number and be taken apart here.
    const bool frage = (Knoepfe & 7) == vbYesNo;
    const bool wiederholen = (Knoepfe & 7) == vbRetryCancel;
    // Without a QApplication no widget may be created. A question is then answered with the choice
    // that does nothing, No or Cancel, and a plain message counts as acknowledged.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return frage ? vbNo : wiederholen ? vbCancel : vbOK;

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (Knoepfe & 0x70) {
    case vbCritical: icon = QMessageBox::Critical; break;
    case vbQuestion: icon = QMessageBox::Question; break;
    case vbExclamation: icon = QMessageBox::Warning; break;
    case vbInformation: icon = QMessageBox::Information; break;
    default: break;
    }
    // The pair CR LF has to be replaced before the single CR; the other way round each pair would
    // turn into two line breaks.
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // exec() runs an event loop in which the parent, and the box with it, can be destroyed. The
    // QPointer is null in that case, and the delete after exec() then does nothing instead of
    // freeing the box twice.
    QPointer<QMessageBox> box = new QMessageBox(icon, Titel, text, QMessageBox::NoButton, parent);
    if (frage) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        const int r = box->exec();
        delete box.data();
        return r == QMessageBox::Yes ? vbYes : vbNo;
    }
    if (wiederholen) {
        box->setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        const int r = box->exec();
        delete box.data();
        return r == QMessageBox::Retry ? vbRetry : vbCancel;
    }
    // A message with just an OK button does not block: the box is shown, vbOK is returned at once
    // and the caller carries on while the text is still on the screen. Nobody keeps the pointer,
    // so the box deletes itself when it is closed.
    box->setStandardButtons(QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return vbOK;
}

// ---- helpers ------------------------------------------------------------------------------

namespace {

// A whole number from the text of a box (leading number, halves to the even neighbour).
double ganzzahl(const QString& text)
{
    // Text without a leading number gives 0, "12abc" gives 12, "2.5" gives 2 and "3.5" gives 4.
    return vb::RoundHalfEven(vb::Val(text));
}

// One step of a stepper: "Plus" wraps from above plusMax to 1, "Minus" from below 1 to 64.
QString schritt(double n, bool plus, int plusMax)
{
    // The range test follows the step, so a start value far outside is caught too: with plusMax
    // 16, Plus turns 16 into 1 and -5 into 1, and Minus turns 100 into 64. This also keeps the
    // value small enough for the cast to int below.
    if (plus) {
        n += 1;
        if (n > plusMax || n < 1)
            n = 1;
    } else {
        n -= 1;
        if (n < 1 || n > 64)
            n = 64;
    }
    return QString::number(static_cast<int>(n));
}

// The port stepper: "Plus" wraps from above 16 to 1, "Minus" from below 1 to 64. A text
// that is no number counts as 0; a number outside the ports steps back into 1 to 64.
QString comPortSchritt(const QString& text, bool plus)
{
    // The two directions have different upper ends. A port 40 typed by hand goes to 39 with Minus,
    // but to 1 with Plus, because 41 is above 16.
    return schritt(ganzzahl(text), plus, 16);
}

// The address stepper: an empty box counts as 1; "Plus" wraps from above 64 to 1,
// "Minus" from below 1 to 64.
QString adressSchritt(const QString& text, bool plus)
{
    // Counting an empty box as 1 makes the first Plus give 2 and the first Minus 64. Other text
    // without a number counts as 0, so Plus gives 1.
    return schritt(text.trimmed().isEmpty() ? 1 : ganzzahl(text), plus, 64);
}

// The value of a text that is a number as a whole (blanks around it allowed, the
// system's decimal separator or a point, an exponent); nullopt for anything else.
std::optional<double> zahl(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The conversion below uses the C locale, which knows the point as its decimal sign. On a
    // system with a decimal comma "12,5" becomes "12.5" first; a point typed there works as well.
    const QChar sep = vb::DecimalSeparator();
    if (sep != QLatin1Char('.'))
        t.replace(sep, QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // The conversion accepts words such as "inf" and "nan" as numbers; the finite test keeps them
    // away from the range checks and casts of the callers.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A hit coordinate entered by hand: a number with -750 < value < 750.
std::optional<double> trefferKoordinate(const QString& text)
{
    const auto v = zahl(text);
    // Both limits are exclusive and apply to the value before rounding: 750 is refused, while
    // 749.6 passes and is rounded to 750 by cmdHitSim_Click.
    if (!v || !(*v > -750 && *v < 750))
        return std::nullopt;
    return v;
}

// The palette's black shows only because autoFillBackground is switched on; a label otherwise
// leaves its background to the parent.
void schild(QLabel* l)
{
    // Green on black, as the values in use are shown.
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, QColor(0, 255, 0));
    l->setPalette(p);
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
}

} // namespace

// ---- lamp ---------------------------------------------------------------------------------

LampenFeld::LampenFeld(QWidget* parent)
    : QWidget(parent)
{
}

QColor LampenFeld::Farbwert(Lampe f)
{
    switch (f) {
    case Lampe::Schwarz: return QColor(0, 0, 0);
    case Lampe::Grau: return QColor(128, 128, 128);
    case Lampe::Rot: return QColor(255, 0, 0);
    case Lampe::Gelb: return QColor(255, 255, 0);
    case Lampe::Gruen: return QColor(0, 255, 0);
    }
    return QColor(0, 0, 0);
}

// Aktualisieren sets every lamp at each display change of the link, so an unchanged colour returns
// early and costs no repaint.
void LampenFeld::setFarbe(Lampe f)
{
    if (f == farbe_)
        return;
    farbe_ = f;
    update();
}

void LampenFeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Farbwert(farbe_));
    // The circle is drawn one pixel inside the widget, as the outline would otherwise be cut off
    // at the edges.
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// ---- the window ---------------------------------------------------------------------------

frmMainFenster::frmMainFenster(frmMainForm& link)
    : Form(QString::fromLatin1(FormName))
    , link_(link)
{
    // CustomizeWindowHint drops the default decorations, which leaves a title bar with a close box
    // and no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(Sprache.frmMain.Form_Caption);
    // The window's controls are laid out for the small dialog font.
    setFont(ArialSchrift(8));
    aufbauen();

    tmrGeheimesMenu.setParent(this);
    tmrGeheimesMenu.setObjectName(QStringLiteral("tmrGeheimesMenu"));
    // Time in milliseconds that the operator has between the left and the right press of the
    // gesture in lblGeheimesMenu_MouseDown.
    tmrGeheimesMenu.setInterval(3000);
    connect(&tmrGeheimesMenu, &QTimer::timeout, this, [this] { tmrGeheimesMenu_Timer(); });
    // Any change of the active window may be another lane window taking over, also after
    // a box of this window had the focus; which window took over is known once the change
    // is complete.
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { deaktivierungPruefen(); }); });
}

frmMainFenster::~frmMainFenster()
{
    // Deleted without an unload (the end of the program): the link ends with its window.
    link_.FensterWeg(this);
}

// Creates the controls once and connects them at the very end. Values set while building, such as
// the scroll bar jumping to 50 when its range is set, therefore reach no handler. The captions
// "2", "3", "5" and "888" are fillers that Form_Load, LinkGeladen and Aktualisieren overwrite.
void frmMainFenster::aufbauen()
{
    FensterBauer b(this);
    b.Groesse(9495, 6135);

    // Link settings.
    Rahmen_ComPort = b.Rahmen(QStringLiteral("Rahmen_ComPort"), 120, 60, 4455, 2400,
                              QStringLiteral("Einstellung der seriellen Schnittstelle"));
    // Positions given to this builder count from the frame's own corner, not from the window's;
    // moving the frame takes its controls along.
    FensterBauer r = b.In(Rahmen_ComPort);
    Schild_ComPort = r.Beschriftung(QStringLiteral("Schild_ComPort"), 180, 360, 735, 255, QStringLiteral("ComPort"));
    Eingabe_ComNr = r.Feld(QStringLiteral("Eingabe_ComNr"), 960, 330, 495, 315, QStringLiteral("2"));
    ComPortTaste[0] = r.Knopf(QStringLiteral("ComPortTaste0"), 1500, 330, 570, 315, QStringLiteral("Plus"));
    ComPortTaste[1] = r.Knopf(QStringLiteral("ComPortTaste1"), 2115, 330, 570, 315, QStringLiteral("Minus"));
    Com_Uebernehmen = r.Knopf(QStringLiteral("Com_Uebernehmen"), 2730, 330, 930, 315, QStringLiteral("Uebernehmen"));
    Schild_ComNr = r.Beschriftung(QStringLiteral("Schild_ComNr"), 3705, 330, 555, 315, QStringLiteral("3"));
    schild(Schild_ComNr);
    Check_RS485 = r.Kasten(QStringLiteral("Check_RS485"), 180, 780, 2295, 255, QStringLiteral("RS485 im PC integriert"));
    chkVerzoegerung = r.Kasten(QStringLiteral("chkVerzoegerung"), 2535, 780, 1755, 255, QStringLiteral("Verzoegerung"));
    // The radio box takes the room up to the delay field: its caption is a long word.
    chkFunk = r.Kasten(QStringLiteral("chkFunk"), 180, 1110, 1380, 255, QStringLiteral("Funk"));
    txtDelay = r.Feld(QStringLiteral("txtDelay"), 1590, 1080, 555, 315, QStringLiteral("0"));
    cmdVerzDelay = r.Knopf(QStringLiteral("cmdVerzDelay"), 2385, 1080, 1215, 315, QStringLiteral("Uebernehmen"));
    lblComAbfrage = r.Beschriftung(QStringLiteral("lblComAbfrage"), 180, 1530, 1335, 255, QStringLiteral("AbfrageInterval"));
    hsbComAbfrage = r.Element<QScrollBar>(QStringLiteral("hsbComAbfrage"), 1590, 1530, 2685, 255, Qt::Horizontal);
    // The same limits 50 and 500 are written out in Form_Load and cmdComAbfrage_Click; a change
    // here has to be made there too.
    hsbComAbfrage->setRange(50, 500);
    hsbComAbfrage->setSingleStep(5);
    hsbComAbfrage->setPageStep(50);
    hsbComAbfrage->setValue(50);
    tbxComAbfrage = r.Feld(QStringLiteral("tbxComAbfrage"), 180, 1920, 555, 315, QStringLiteral("888"));
    cmdComAbfrage = r.Knopf(QStringLiteral("cmdComAbfrage"), 795, 1920, 1215, 315, QStringLiteral("Uebernehmen"));
    Schild_ComAbfrage = r.Beschriftung(QStringLiteral("Schild_ComAbfrage"), 2100, 1920, 555, 315, QStringLiteral("888"));
    schild(Schild_ComAbfrage);
    r.Beschriftung(QString(), 2730, 1950, 400, 255, QStringLiteral("ms"));

    // Unit address.
    frmAddress = b.Rahmen(QStringLiteral("frmAddress"), 120, 2520, 4455, 1260, QStringLiteral("Adresseinstellung"));
    FensterBauer a = b.In(frmAddress);
    lblAddress = a.Beschriftung(QStringLiteral("lblAddress"), 180, 360, 735, 255, QStringLiteral("Adresse:"));
    txtAddress = a.Feld(QStringLiteral("txtAddress"), 960, 330, 555, 315);
    txtAddress->setAlignment(Qt::AlignCenter);
    ComAdress[0] = a.Knopf(QStringLiteral("ComAdress0"), 1590, 330, 735, 315, QStringLiteral("Plus"));
    ComAdress[1] = a.Knopf(QStringLiteral("ComAdress1"), 2385, 330, 735, 315, QStringLiteral("Minus"));
    lblVAddress = a.Beschriftung(QStringLiteral("lblVAddress"), 3705, 330, 555, 315, QStringLiteral("5"));
    schild(lblVAddress);
    cmdAddrOK = a.Knopf(QStringLiteral("cmdAddrOK"), 180, 780, 1335, 345, QStringLiteral("Uebernehmen"));
    cmdSetAdr = a.Knopf(QStringLiteral("cmdSetAdr"), 1590, 780, 2670, 345, QStringLiteral("Adresse ins Ziel uebernehmen"));

    // Hits entered by hand.
    frmHitIn = b.Rahmen(QStringLiteral("frmHitIn"), 120, 3840, 4455, 2175, QStringLiteral("Treffereingabe"));
    FensterBauer h = b.In(frmHitIn);
    h.Beschriftung(QStringLiteral("lblHitX"), 180, 360, 255, 255, QStringLiteral("X:"));
    txtHitX = h.Feld(QStringLiteral("txtHitX"), 480, 330, 855, 315);
    h.Beschriftung(QStringLiteral("lblHitY"), 1440, 360, 255, 255, QStringLiteral("Y:"));
    txtHitY = h.Feld(QStringLiteral("txtHitY"), 1740, 330, 855, 315);
    cmdHitSim = h.Knopf(QStringLiteral("cmdHitSim"), 2700, 330, 1575, 315, QStringLiteral("Treffer senden"));
    cmdCancel = h.Knopf(QStringLiteral("cmdCancel"), 2460, 780, 1815, 315, QStringLiteral("Trefferliste loeschen"));
    h.Beschriftung(QStringLiteral("lblActHitList"), 180, 1170, 2400, 255, QStringLiteral("Aktuelle Trefferliste:"));
    cmbHitList = h.Auswahl(QStringLiteral("cmbHitList"), 180, 1470, 4095, 315);

    // The unit's configuration set.
    fraSettings = b.Rahmen(QStringLiteral("fraSettings"), 4695, 720, 4680, 2295, QStringLiteral("Einstellungen"));
    FensterBauer e = b.In(fraSettings);
    // Caption and value side by side; the captions get the room, as translations run long.
    auto wert = [&](const char* name, const QString& caption, double x, double y) {
        // One name yields both object names, for instance lblGain for the caption and lblVGain for
        // the value. The value starts 1470 to the right, 30 beyond the end of the 1440 wide
        // caption, and is the label returned.
        const QString n = QString::fromLatin1(name);
        e.Beschriftung(QStringLiteral("lbl") + n, x, y, 1440, 255, caption);
        return e.Beschriftung(QStringLiteral("lblV") + n, x + 1470, y, 660, 255);
    };
    lblVGain = wert("Gain", QStringLiteral("Gain:"), 120, 300);
    lblVTimeout = wert("Timeout", QStringLiteral("Timeout:"), 120, 600);
    lblVThPlus = wert("ThPlus", QStringLiteral("Th+:"), 120, 900);
    lblVThMinus = wert("ThMinus", QStringLiteral("Th-:"), 120, 1200);
    lblVXOffset = wert("XOffset", QStringLiteral("X-Offset:"), 2400, 300);
    lblVYOffset = wert("YOffset", QStringLiteral("Y-Offset:"), 2400, 600);
    lblVDDelta = wert("DDelta", QStringLiteral("DDelta:"), 2400, 900);
    lblVDSensor = wert("DSensor", QStringLiteral("DSensor:"), 2400, 1200);
    e.Beschriftung(QStringLiteral("lblSystem"), 2400, 1500, 960, 255, QStringLiteral("System:"));
    lblVSystem = e.Beschriftung(QStringLiteral("lblVSystem"), 3400, 1500, 1100, 255);
    lblGainCalc = e.Beschriftung(QStringLiteral("lblGainCalc"), 120, 1500, 2200, 255);
    cmdUploadTelegram = e.Knopf(QStringLiteral("cmdUploadTelegram"), 3300, 1830, 1215, 345, QStringLiteral("Refresh"));

    // Telegram monitor.
    fraIOMon = b.Rahmen(QStringLiteral("fraIOMon"), 4695, 3075, 4680, 2130, QStringLiteral("Kommunikationsmonitor"));
    FensterBauer m = b.In(fraIOMon);
    m.Beschriftung(QStringLiteral("lblReply"), 120, 300, 1080, 255, QStringLiteral("Sended :"));
    lblActReply = m.Beschriftung(QStringLiteral("lblActReply"), 1230, 300, 3330, 255);
    m.Beschriftung(QStringLiteral("lblReply2"), 120, 570, 1080, 255, QStringLiteral("Recieved :"));
    lblActReply2 = m.Beschriftung(QStringLiteral("lblActReply2"), 1230, 570, 3330, 255);
    m.Beschriftung(QString(), 120, 840, 1080, 255, QStringLiteral("Sync:"));
    lblSyncCount = m.Beschriftung(QStringLiteral("lblSyncCount"), 1230, 840, 1500, 255, QStringLiteral("0"));
    // The telegram parts: each lamp (shpX) with its label (lblX) under it.
    const char* teile[6] = {"STX", "Addr", "ID", "Data", "ChkSum", "ETX"};
    const char* beschriftungen[6] = {"STX", "Adr", "ID", "Daten", "Chk", "ETX"};
    // The table holds the addresses of the member pointers, so the loop can fill the members
    // themselves. Its order must match the two name tables above.
    LampenFeld** rahmenLampen[6] = {&shpSTX, &shpAddr, &shpID, &shpData, &shpChkSum, &shpETX};
    for (int i = 0; i < 6; ++i) {
        // Each part takes a column of 720. For the first, x is 240: the lamp covers 360 to 615 and
        // the label 180 to 800, so both have nearly the same centre, and the next label starts at
        // 900.
        const double x = 240 + i * 720;
        const QString teil = QString::fromLatin1(teile[i]);
        *rahmenLampen[i] = m.Element<LampenFeld>(QStringLiteral("shp") + teil, x + 120, 1140, 255, 255);
        m.Beschriftung(QStringLiteral("lbl") + teil, x - 60, 1410, 620, 225, QString::fromLatin1(beschriftungen[i]))
            ->setAlignment(Qt::AlignHCenter);
    }
    shpComNo = m.Element<LampenFeld>(QStringLiteral("shpComNo"), 120, 1740, 195, 195);
    m.Beschriftung(QStringLiteral("lblComNo"), 360, 1710, 1150, 255, QStringLiteral("Kein Empfang"));
    shpComErr = m.Element<LampenFeld>(QStringLiteral("shpComErr"), 1500, 1740, 195, 195);
    m.Beschriftung(QStringLiteral("lblComdst"), 1740, 1710, 1500, 255, QStringLiteral("Empfang fehlerhaft"));
    shpComOk = m.Element<LampenFeld>(QStringLiteral("shpComOk"), 3330, 1740, 195, 195);
    m.Beschriftung(QStringLiteral("lblComOK"), 3570, 1710, 1050, 255, QStringLiteral("Empfang OK"));

    // Decoration and the two transparent fields, on top of everything.
    imgLogo = b.Beschriftung(QStringLiteral("imgLogo"), 7815, 60, 1560, 615);
    imgLogo->setScaledContents(true);
    // Sits in the lower right corner, at 8640 and 5280 for the window size set at the top of this
    // method; a new size has to be entered here as well.
    lblDiagnose = b.Beschriftung(QStringLiteral("lblDiagnose"), 9495 - 855, 6135 - 855, 855, 855);
    lblGeheimesMenu = b.Beschriftung(QStringLiteral("lblGeheimesMenu"), 6720, 0, 975, 615);
    lblDiagnose->raise();
    lblGeheimesMenu->raise();

    // Steppers act on a press of any mouse button; the two fields take their own clicks.
    for (QObject* o : {static_cast<QObject*>(ComPortTaste[0]), static_cast<QObject*>(ComPortTaste[1]),
                       static_cast<QObject*>(ComAdress[0]), static_cast<QObject*>(ComAdress[1]),
                       static_cast<QObject*>(lblDiagnose), static_cast<QObject*>(lblGeheimesMenu)})
        o->installEventFilter(this);

    connect(Com_Uebernehmen, &QPushButton::clicked, this, [this] { Com_Uebernehmen_Click(); });
    // The boxes use clicked and not toggled because setChecked does not emit clicked: Form_Load
    // can show the stored settings without writing them back to the file.
    connect(Check_RS485, &QCheckBox::clicked, this, [this] { Check_RS485_Click(); });
    connect(chkVerzoegerung, &QCheckBox::clicked, this, [this] { chkVerzoegerung_Click(); });
    connect(chkFunk, &QCheckBox::clicked, this, [this] { chkFunk_Click(); });
    connect(cmdVerzDelay, &QPushButton::clicked, this, [this] { cmdVerzDelay_Click(); });
    // valueChanged also fires for setValue, so Form_Load's call fills the text box through
    // hsbComAbfrage_Change as well.
    connect(hsbComAbfrage, &QScrollBar::valueChanged, this, [this] { hsbComAbfrage_Change(); });
    connect(cmdComAbfrage, &QPushButton::clicked, this, [this] { cmdComAbfrage_Click(); });
    connect(cmdUploadTelegram, &QPushButton::clicked, this, [this] { cmdUploadTelegram_Click(); });
    connect(cmdHitSim, &QPushButton::clicked, this, [this] { cmdHitSim_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdAddrOK, &QPushButton::clicked, this, [this] { cmdAddrOK_Click(); });
    connect(cmdSetAdr, &QPushButton::clicked, this, [this] { cmdSetAdr_Click(); });
    // The boxes the link reads and writes are the link's own fields: an entry goes there
    // at once, and what the link writes (an address, a received hit) is shown.
    connect(txtAddress, &QLineEdit::textChanged, this, [this](const QString& t) { link_.txtAddress = t; });
    // textChanged fires for setText too, so a text that Aktualisieren takes from the link is
    // written back to the link once. It is the same text, and the comparison in Aktualisieren ends
    // the circle there.
    connect(txtHitX, &QLineEdit::textChanged, this, [this](const QString& t) { link_.txtHitX = t; });
    connect(txtHitY, &QLineEdit::textChanged, this, [this](const QString& t) { link_.txtHitY = t; });
}

// First stage of loading, called right after the window is bound to the link. It reads nothing but
// the stored settings; whatever depends on the running link waits for LinkGeladen.
void frmMainFenster::Form_Load()
{
    auto& E = LinienEinstellungen;

    // The controls show the settings. A stored poll interval outside 50 to 500 is shown
    // limited, as applying it would limit it; the setting itself stays until applied.
    Check_RS485->setChecked(E.RS485 == 1);
    chkVerzoegerung->setChecked(E.VerzoegSer == 1);
    chkFunk->setChecked(E.Funk == 1);
    // A stored 20 is shown as 50 in the bar, the box and the green field alike, while
    // LinienEinstellungen.ComAbfrage stays 20 until cmdComAbfrage_Click.
    const int abfrage = std::clamp<int>(E.ComAbfrage, 50, 500);
    hsbComAbfrage->setValue(abfrage);
    tbxComAbfrage->setText(QString::number(abfrage));
    Schild_ComAbfrage->setText(QString::number(abfrage));
    txtDelay->setText(QString::number(E.VerzoegUSB));

    move(0, 0);
}

// Second stage of loading, run when the link reports its window loaded. The port number shown is
// the one the serial control really holds, not the one in the settings.
void frmMainFenster::LinkGeladen()
{
    auto& E = LinienEinstellungen;
    const QString port = QString::number(link_.comSerial().CommPort());
    Schild_ComNr->setText(port);
    Eingabe_ComNr->setText(port);
    Texte_Setzen_frmMain();
    ImArbeitsbereichZentrieren();
    Aktualisieren();

    // The sync input belongs to the link's lifetime and is loaded with it. AusgabeHardware 3 takes
    // the input from frmKSController, any other value from frmSerialIn.
    if (E.SerialSyncAkt == 1) {
        if (E.AusgabeHardware == 3)
            frmKSController().Load();
        else
            frmSerialIn().Load();
    }
    if (E.BarCodeScanner == 1) {
        frmBarcodeScanner().Show();
        frmBarcodeScanner().BCSStarten();
    } else {
        frmBarcodeScannerEntladen();
    }
}

bool frmMainFenster::Form_Unload()
{
    tmrGeheimesMenu.stop();
    link_.FensterEntladen(this);
    if (LinienEinstellungen.SerialSyncAkt == 1)
        frmSerialIn().Unload();
    Scheibe().Scheiben_Aufbau();
    return true;
}

// True refuses the unload, which closeEvent turns into an ignored event. Yes lets the unload go
// on; No hides the window but leaves it loaded, so the link keeps its window and can show it
// again. An unload that does not come from the close box is let through without a question.
bool frmMainFenster::Form_QueryUnload(int UnloadMode)
{
    if (UnloadMode != vbFormControlMenu)
        return false;
    // The operator closes it: a held window is held no longer, whatever the answer.
    LinkFensterFesthalten(false);
    // The question needs this window as its parent: deaktivierungPruefen climbs from the active
    // box to its parents, finds this window and so does not take the box for another lane window.
    const int antwort = MsgBox(Sprache.frmMain.msgComShutdown1 + QLatin1Char('\r') + Sprache.frmMain.msgComShutdown2,
                               vbYesNo, Sprache.frmMain.Form_Caption, this);
    if (antwort == vbYes)
        return false;
    hide();
    return true;
}

void frmMainFenster::closeEvent(QCloseEvent* e)
{
    // Once the window is no longer found under its name, the decision to unload has been taken.
    // Without this test a close event during the unload would ask the operator a second time.
    if (Fenster::Suchen(Name()) != this) {
        Form::closeEvent(e);  // unloading already
        return;
    }
    // The window system's close (the close box) is the user's; any other close request
    // comes from the program and unloads without the question.
    if (Form_QueryUnload(e->spontaneous() ? vbFormControlMenu : vbFormCode)) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

// Copies in one direction, from the link's fields to the controls. It runs once in LinkGeladen and
// then at each AnzeigeGeaendert of the link, possibly while the operator is typing.
void frmMainFenster::Aktualisieren()
{
    const SerialLink& l = link_;
    lblActReply->setText(l.lblActReply);
    lblActReply2->setText(l.lblActReply2);
    lblSyncCount->setText(QString::number(l.lblSyncCount));
    lblVAddress->setText(l.lblVAddress);
    // The editable boxes are written only when the text differs, since setText moves the cursor to
    // the end and drops the selection, which would disturb an entry in progress.
    if (txtAddress->text() != l.txtAddress)
        txtAddress->setText(l.txtAddress);
    if (txtHitX->text() != l.txtHitX)
        txtHitX->setText(l.txtHitX);
    if (txtHitY->text() != l.txtHitY)
        txtHitY->setText(l.txtHitY);

    lblVGain->setText(l.lblVGain);
    lblGainCalc->setText(l.lblGainCalc);
    lblVTimeout->setText(l.lblVTimeout);
    lblVThPlus->setText(l.lblVThPlus);
    lblVThMinus->setText(l.lblVThMinus);
    lblVXOffset->setText(l.lblVXOffset);
    lblVYOffset->setText(l.lblVYOffset);
    lblVDDelta->setText(l.lblVDDelta);
    lblVDSensor->setText(l.lblVDSensor);
    lblVSystem->setText(l.lblVSystem);

    shpSTX->setFarbe(l.shpSTX);
    shpAddr->setFarbe(l.shpAddr);
    shpID->setFarbe(l.shpID);
    shpData->setFarbe(l.shpData);
    shpChkSum->setFarbe(l.shpChkSum);
    shpETX->setFarbe(l.shpETX);
    shpComNo->setFarbe(l.shpComNo);
    shpComErr->setFarbe(l.shpComErr);
    shpComOk->setFarbe(l.shpComOk);
}

// ---- link settings ------------------------------------------------------------------------

void frmMainFenster::ComPortTaste_MouseDown(int Index)
{
    // The stepper changes nothing but the text in the box; the port itself changes in
    // Com_Uebernehmen_Click.
    Eingabe_ComNr->setText(comPortSchritt(Eingabe_ComNr->text(), Index == 0));
}

// Closes the port, tries the number from the box and, if that opens, starts polling on it. Any
// failure leads to the common part below, which reports it and puts the former number back into
// the display, the port and the settings.
void frmMainFenster::Com_Uebernehmen_Click()
{
    auto& E = LinienEinstellungen;
    platform::SerialControl& port = link_.comSerial();
    // Kept before anything is changed, as E.ComPort is overwritten and saved before it is known
    // whether the new port opens.
    const uint8_t alt = E.ComPort;
    const QString eingabe = Eingabe_ComNr->text();

    port.setPortOpen(false);
    Schild_ComNr->setText(eingabe);
    bool ok = false;
    // The port number is the box's number; a text that is none, or a number outside the
    // ports 1 to 64, fails like a port that cannot be opened.
    const auto n = zahl(eingabe);
    // The check follows the rounding: 64.5 becomes 64 and is accepted, 0.5 becomes 0 and is
    // refused. A text without a number is stopped by n itself.
    const double nr = n ? vb::RoundHalfEven(*n) : 0;
    if (n && nr >= 1 && nr <= 64) {
        port.setCommPort(static_cast<int>(nr));
        E.ComPort = static_cast<uint8_t>(port.CommPort());
        EinstellungenSpeichern();
        if (port.setPortOpen(true)) {
            // An open port ends the tmrZeigen phase, and tmrCom takes over with the polling.
            link_.tmrZeigen.stop();
            link_.tmrCom.start();
            ok = true;
        }
    }
    if (ok)
        return;

    Hinweis().HinweisFenster(Sprache.Hinweis.HW_AchtungComPort + eingabe + QStringLiteral(" ") + Sprache.Hinweis.HW_BelegtOrNichtDa
                                 + QStringLiteral("\r") + Sprache.Hinweis.HW_AndernComWaehlen,
                             1, Sprache.Hinweis.HW_Achtung, 1, 0);
    // The failed number may already have been saved, so the former one has to be saved again and
    // not just restored in memory.
    Schild_ComNr->setText(QString::number(alt));
    port.setCommPort(alt);
    E.ComPort = alt;
    port.setPortOpen(false);
    EinstellungenSpeichern();
    // The former port is opened again only if tmrZeigen is not running; while that timer is active
    // the port is left closed.
    if (!port.PortOpen() && !link_.tmrZeigen.isActive())
        port.setPortOpen(true);
}

// The three check boxes store 1 or 0 and save at once, without an apply button. Form_Load tests
// for exactly 1, so any other stored value appears unchecked.
void frmMainFenster::Check_RS485_Click()
{
    LinienEinstellungen.RS485 = Check_RS485->isChecked() ? 1 : 0;
    EinstellungenSpeichern();
}

void frmMainFenster::chkVerzoegerung_Click()
{
    LinienEinstellungen.VerzoegSer = chkVerzoegerung->isChecked() ? 1 : 0;
    EinstellungenSpeichern();
}

void frmMainFenster::chkFunk_Click()
{
    LinienEinstellungen.Funk = chkFunk->isChecked() ? 1 : 0;
    EinstellungenSpeichern();
}

void frmMainFenster::cmdVerzDelay_Click()
{
    // A text that is no number gives 0; a number beyond the setting's range its limit.
    const double v = std::clamp(ganzzahl(txtDelay->text()), -32768.0, 32767.0);
    // The limits must be applied before the cast, because converting a double outside the range of
    // int16_t is undefined. An entry of 40000 is stored as 32767, and the box is rewritten to show
    // it.
    LinienEinstellungen.VerzoegUSB = static_cast<int16_t>(v);
    txtDelay->setText(QString::number(LinienEinstellungen.VerzoegUSB));
    EinstellungenSpeichern();
}

// Dragging the bar just prepares a value in the box; the link's interval changes with
// cmdComAbfrage_Click. A number typed into the box does not move the bar.
void frmMainFenster::hsbComAbfrage_Change()
{
    tbxComAbfrage->setText(QString::number(hsbComAbfrage->value()));
}

void frmMainFenster::cmdComAbfrage_Click()
{
    // "abc" counts as 0 and becomes 50, "72.5" becomes 72 and 1000 becomes 500. The box and the
    // green field are both rewritten with the value that is really used.
    const int v = static_cast<int>(std::clamp(ganzzahl(tbxComAbfrage->text()), 50.0, 500.0));
    Schild_ComAbfrage->setText(QString::number(v));
    tbxComAbfrage->setText(QString::number(v));
    // Stopped, changed and started again, so that the first poll comes one full new interval after
    // the click.
    link_.tmrCom.stop();
    LinienEinstellungen.ComAbfrage = static_cast<int16_t>(v);
    link_.tmrCom.setInterval(v);
    link_.tmrCom.start();
    EinstellungenSpeichern();
}

void frmMainFenster::cmdUploadTelegram_Click()
{
    // Just leaves a request in the link; nothing is sent from here.
    link_.UploadButton = -1;
}

// ---- hits entered by hand -----------------------------------------------------------------

void frmMainFenster::cmdHitSim_Click()
{
    const auto x = trefferKoordinate(txtHitX->text());
    const auto y = trefferKoordinate(txtHitY->text());
    // One bad coordinate rejects the pair and empties both boxes. The message does not block, so
    // the boxes are already empty while it is still being read.
    if (!x || !y) {
        MsgBox(Sprache.frmMain.msgKoordinaten, vbOKOnly + vbExclamation, Sprache.frmMain.msgMessComAddrTitel, this);
        txtHitX->clear();
        txtHitY->clear();
        return;
    }
    const double xr = vb::RoundHalfEven(*x);
    const double yr = vb::RoundHalfEven(*y);
    // The hit goes to the link before the list entry is made, because the entry takes its number
    // from SimHitCount after this call.
    link_.AddHitToBuffer(static_cast<float>(xr), static_cast<float>(yr));
    // New entries go in at position 0 and are selected, so the closed list shows the latest hit.
    cmbHitList->insertItem(0, QStringLiteral("Nr = ") + QString::number(link_.SimHitCount) + QStringLiteral("   X = ")
                                  + QString::number(static_cast<int>(xr)) + QStringLiteral("   Y = ")
                                  + QString::number(static_cast<int>(yr)));
    cmbHitList->setCurrentIndex(0);
    // Clearing the boxes empties the link's txtHitX and txtHitY too, through their textChanged
    // connections; otherwise the next Aktualisieren would bring the old text back.
    txtHitX->clear();
    txtHitY->clear();
}

void frmMainFenster::cmdCancel_Click()
{
    txtHitX->clear();
    txtHitY->clear();
    // The whole list goes: entries beyond the store's 100 are listed too, and none of
    // them is in the store any more.
    cmbHitList->clear();
    // Count and store are reset together with the list, so that the numbering of later entries
    // agrees with what the store holds.
    link_.SimHitCount = 0;
    link_.InitHitBuffer();
}

// ---- fields, gesture, address -------------------------------------------------------------

void frmMainFenster::lblDiagnose_DblClick()
{
    DiagnoseProtokollFenster& d = DiagnoseFenster();
    d.show();
    d.raise();
    d.activateWindow();
}

// A left press opens a span of 3000 ms and a right press within it opens the menu. Another left
// press restarts the span; a right press 4 seconds after the last left one does nothing.
void frmMainFenster::lblGeheimesMenu_MouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        tmrGeheimesMenu.start();
    else if (Button == Qt::RightButton && tmrGeheimesMenu.isActive())
        frmGeheimesMenu().Show();
}

// Stopping at the first tick makes the timer a single shot; isActive is then false, which is how
// the right press learns that it came too late.
void frmMainFenster::tmrGeheimesMenu_Timer()
{
    tmrGeheimesMenu.stop();
}

void frmMainFenster::ComAdress_MouseDown(int Index)
{
    // The new text reaches link_.txtAddress through textChanged, but the address is not taken over
    // until AddrOK_Knopf runs.
    txtAddress->setText(adressSchritt(txtAddress->text(), Index == 0));
}

void frmMainFenster::cmdAddrOK_Click()
{
    // The result can be ignored here, since a refusal arrives as the signal AdresseAbgelehnt and
    // is reported from there.
    link_.AddrOK_Knopf();
}

void frmMainFenster::cmdSetAdr_Click()
{
    // Nothing is sent to the unit yet. The login window calls AddrOK_Knopf itself after a correct
    // password and restarts the link if the address is accepted.
    frmLoginZielAdresse().Zeigen();
}

// ---- events -------------------------------------------------------------------------------

bool frmMainFenster::eventFilter(QObject* o, QEvent* e)
{
    // Presses are caught here because clicked reacts to the left button alone. For the steppers
    // the event is passed on afterwards, so that the button is still drawn as pressed.
    if (e->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
        // Index 0 is Plus and 1 is Minus in both arrays, the meaning the two handlers rely on.
        for (int i = 0; i < 2; ++i) {
            if (o == ComPortTaste[i])
                ComPortTaste_MouseDown(i);
            else if (o == ComAdress[i])
                ComAdress_MouseDown(i);
        }
        if (o == lblGeheimesMenu) {
            lblGeheimesMenu_MouseDown(b);
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == lblDiagnose) {
            lblDiagnose_DblClick();
            return true;
        }
        if (o == lblGeheimesMenu)
            return true;  // a double click on the gesture field does nothing
    }
    return Form::eventFilter(o, e);
}

void frmMainFenster::changeEvent(QEvent* e)
{
    Form::changeEvent(e);
    // Supplies the activation half only: aktiv_ carries the state from one event to the next and
    // Form_Activate is the callback. Deactivation is decided separately in deaktivierungPruefen.
    AktivierungVerfolgen(*this, e, aktiv_, [this] { Form_Activate(); });
}

// Runs from a zero timer after each change of the focus window. A hidden window has nothing to
// give up, and a held one must stay visible whatever becomes active.
void frmMainFenster::deaktivierungPruefen()
{
    if (!isVisible() || LinkFensterFestgehalten())
        return;
    // Only another window of the lane counts; a box or list of this window's own (a
    // message box, the open hit list) does not, nor another application.
    QWidget* aktiv = QApplication::activeWindow();
    // No active window means that another application is in front or that the change leaves no
    // window of this program active; the window then stays as it is.
    if (!aktiv)
        return;
    // The climb starts at the active window itself, so it ends at once when that is this window,
    // and after one step for a message box opened with this window as parent.
    for (QWidget* w = aktiv; w; w = w->parentWidget())
        if (w == this)
            return;
    Form_Deactivate();
}

void frmMainFenster::Form_Activate()
{
    if (LinienEinstellungen.CamWin != 0) {
        // The queue runs before and after the camera window is hidden, so that pending events are
        // handled before the texts below are set.
        platform::LetQueueRun();
        frmCamera().Hide();
        platform::LetQueueRun();
    }
    // The captions are set again at each activation and so follow the texts that Sprache holds by
    // then.
    Texte_Setzen_frmMain();
}

void frmMainFenster::Form_Deactivate()
{
    // Hiding comes first: showing the camera window changes the focus again, and
    // deaktivierungPruefen then returns early because this window is no longer visible.
    hide();
    Scheibe().Scheiben_Aufbau();
    if (LinienEinstellungen.CamWin != 0) {
        platform::LetQueueRun();
        frmCamera().Show();
        platform::LetQueueRun();
    }
    // The target is drawn a second time because the camera window may have appeared and events may
    // have run since the first drawing.
    Scheibe().Scheiben_Aufbau();
}

// ---- bound to the link --------------------------------------------------------------------

frmMainFenster* frmMainFensterWennGeladen()
{
    // Null when no window is bound or the bound object is of another class. The callers below ask
    // anew at each signal and keep no pointer, as the window can be unloaded between two signals.
    return qobject_cast<frmMainFenster*>(frmMain().FensterObjekt());
}

// Makes the connections through which the link drives its window without knowing the widget class.
// It is to be called once: a second call would double each connection, and one load request would
// then create two windows.
void frmMainFensterAnschliessen()
{
    frmMainForm& m = frmMain();
    QObject::connect(&m, &frmMainForm::FensterLadenAngefordert, &m, [&m] {
        auto* f = new frmMainFenster(m);
        // The binding comes before Form_Load, so that the window can already be found through the
        // link while its controls are being filled.
        m.FensterAnbinden(f);
        f->Form_Load();
    });
    QObject::connect(&m, &frmMainForm::FensterGeladenMelden, &m, [] {
        if (frmMainFenster* f = frmMainFensterWennGeladen())
            f->LinkGeladen();
    });
    QObject::connect(&m, &frmMainForm::ZeigenAngefordert, &m, [](bool aktivieren) {
        frmMainFenster* f = frmMainFensterWennGeladen();
        if (!f)
            return;
        f->show();
        f->raise();
        // With aktivieren false the window is shown and raised without being asked to take the
        // keyboard focus.
        if (aktivieren)
            f->activateWindow();
    });
    QObject::connect(&m, &frmMainForm::VerbergenAngefordert, &m, [] {
        if (frmMainFenster* f = frmMainFensterWennGeladen())
            f->hide();
    });
    QObject::connect(&m, &frmMainForm::EntladenAngefordert, &m, [] {
        if (frmMainFenster* f = frmMainFensterWennGeladen())
            Fenster::Unload(f);
    });
    // A refused address is reported with the message box msgMessComAddresse over the window.
    QObject::connect(&m, &SerialLink::AdresseAbgelehnt, &m, [] {
        // The box does not block, so the link that emits the signal continues at once. Without a
        // loaded window the parent is null and the message stands on its own.
        MsgBox(Sprache.frmMain.msgMessComAddresse, vbOKOnly, Sprache.frmMain.msgMessComAddrTitel,
               frmMainFensterWennGeladen());
    });
    QObject::connect(&m, &SerialLink::AnzeigeGeaendert, &m, [] {
        if (frmMainFenster* f = frmMainFensterWennGeladen())
            f->Aktualisieren();
    });
}

} // namespace rux
