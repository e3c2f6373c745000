/*
 * Holds a serial port and a tick timer per bus master and shows its traffic on a tabbed page.
 * Ports, timers and pages sit in maps keyed by the bus master's Index; a tab's position plus one
 * is that index, and page 0 is the template shown while no bus masters are loaded. A tick looks
 * its bus master up in ComObjects and runs HandleCommunication. LoadComPort and LoadComTimer hand
 * out plain pointers, so Form_Unload must make the bus masters let go before ports and timers
 * disappear.
 */
#include "targetbus/fenster/frmComCtrl.h"

#include "platform/SerialPort.h"
#include "target/Farbe.h"
#include "targetbus/BusObjekte.h"
#include "targetbus/Fehlerbehandlung.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <array>

namespace rux {

namespace {

// The 19 labels of a page: nine caption and value pairs and the heading; places in twips
// inside the page.
struct LabelPlatz {
    const char* Name;
    const char* Text;  // nullptr: a value label
    int Left, Top, Width, Height;
};

// Names carry no page index here: seiteAnlegen appends it for the object name, so lblSendData
// becomes lblSendData2 on page 2, while the bare name is the key in Seite::labels.
constexpr std::array<LabelPlatz, 19> SeitenLabels = {{
    {"lblPollAddr", "Address:", 120, 240, 1800, 285},
    {"lblPollAddrData", nullptr, 1980, 240, 1200, 285},
    {"lblSend", "Send:", 120, 660, 1800, 285},
    {"lblSendData", nullptr, 1980, 660, 6000, 285},
    {"lblReceive", "Receive:", 120, 1080, 1800, 285},
    {"lblReceiveData", nullptr, 1980, 1080, 6000, 285},
    {"lblDebugging", "Communication control:", 120, 1680, 3600, 285},
    {"lblComCnt", "Com-Count:", 120, 2100, 2040, 285},
    {"lblComCntVal", nullptr, 2220, 2100, 1500, 285},
    {"lblComErrCnt", "ComError-Count:", 120, 2520, 2040, 285},
    {"lblComErrCntVal", nullptr, 2220, 2520, 1500, 285},
    {"lblComErrCnt1", "Timeout (STX):", 120, 2940, 2040, 285},
    {"lblComErrCnt1Val", nullptr, 2220, 2940, 1500, 285},
    {"lblComErrCnt2", "Timeout (gen):", 4080, 2100, 2040, 285},
    {"lblComErrCnt2Val", nullptr, 6180, 2100, 1500, 285},
    {"lblComErrCnt3", "Address-Error:", 4080, 2520, 2040, 285},
    {"lblComErrCnt3Val", nullptr, 6180, 2520, 1500, 285},
    {"lblComErrCnt4", "Checksum-Error:", 4080, 2940, 2040, 285},
    {"lblComErrCnt4Val", nullptr, 6180, 2940, 1500, 285},
}};

// The strings must match the names in SeitenLabels letter by letter, as Caption and setCaption
// look labels up by them; a mismatch would show only as an empty caption or an ignored write.
const char* labelName(ComLabel l)
{
    switch (l) {
    case ComLabel::lblPollAddrData: return "lblPollAddrData";
    case ComLabel::lblComCntVal: return "lblComCntVal";
    case ComLabel::lblComErrCntVal: return "lblComErrCntVal";
    case ComLabel::lblComErrCnt1Val: return "lblComErrCnt1Val";
    case ComLabel::lblComErrCnt2Val: return "lblComErrCnt2Val";
    case ComLabel::lblComErrCnt3Val: return "lblComErrCnt3Val";
    case ComLabel::lblComErrCnt4Val: return "lblComErrCnt4Val";
    case ComLabel::lblSendData: return "lblSendData";
    case ComLabel::lblReceiveData: return "lblReceiveData";
    }
    return "";
}

constexpr int TabLinks = 60, TabOben = 60, TabBreite = 8415, TabHoehe = 420;
constexpr int SeiteLinks = 120, SeiteOben = 540, SeiteBreite = 8295, SeiteHoehe = 3780;
constexpr uint32_t Dunkelblau = 0xC00000u;

void faerben(QWidget* w, const QColor& Hinten, const QColor& Vorne)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Hinten);
    p.setColor(QPalette::WindowText, Vorne);
    w->setPalette(p);
    // A child widget doesn't fill its own background by default, so without this the Window colour
    // would not show.
    w->setAutoFillBackground(true);
}

} // namespace

// A page's record belongs to the window (a child object, named "Seite<index>"), so it goes
// with the window however the window ends, as its frame does.
struct frmComCtrlFenster::Seite : QObject {
    using QObject::QObject;
    // The frame is a child of the window, not of this record, so dropping a page means deleting
    // both; the labels go with the frame.
    QFrame* fra = nullptr;
    QMap<QString, QLabel*> labels;
};

frmComCtrlFenster::frmComCtrlFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowTitle(QStringLiteral("Communication control"));
    // Fixed single border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    faerben(this, FarbeAusNummer(0xC0C0C0u), Qt::black);

    FensterBauer b(this);
    b.Groesse(8715, 5415);
    tabComPort = b.Element<QTabBar>(QStringLiteral("tabComPort"), TabLinks, TabOben, TabBreite, TabHoehe);
    tabComPort->setExpanding(false);
    tabComPort->addTab(QStringLiteral("Com0"));
    // Connected after the first tab is in, so adding Com0 doesn't call tabComPort_Click.
    connect(tabComPort, &QTabBar::currentChanged, this, [this] { tabComPort_Click(); });

    Seite* vorlage = seiteAnlegen(0);
    // The separator of the template page.
    auto* linie = FensterBauer(vorlage->fra).Element<QFrame>(QStringLiteral("linLine1_0"), 120, 1560, 8040, 15);
    linie->setFrameShape(QFrame::HLine);
    vorlage->fra->show();

    cmdHide = b.Knopf(QStringLiteral("cmdHide"), 7080, 4500, 1455, 420, QStringLiteral("Hide"));
    cmdHide->setDefault(true);
    connect(cmdHide, &QPushButton::clicked, this, [this] { cmdHide_Click(); });

    tmrSpeedCheck1.setTimerType(Qt::PreciseTimer);
    tmrSpeedCheck1.setInterval(10);
    tmrSpeedCheck2.setInterval(1000);
    connect(&tmrSpeedCheck1, &QTimer::timeout, this, [this] { tmrSpeedCheck1_Timer(); });
    connect(&tmrSpeedCheck2, &QTimer::timeout, this, [this] { tmrSpeedCheck2_Timer(); });

    // Load: the width of the tab strip and a margin, centred on the screen, invisible.
    setFixedWidth(Tw(TabBreite) + 10);
    QRect schirm(0, 0, 1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        schirm = s->geometry();
    move(schirm.left() + (schirm.width() - width()) / 2, schirm.top() + (schirm.height() - height()) / 2);
    hide();
    speedCheckStarten();
}

frmComCtrlFenster::~frmComCtrlFenster()
{
    for (QTimer* t : std::as_const(timer_))
        t->stop();
}

bool frmComCtrlFenster::Form_Unload()
{
    // The order matters: the ticks stop first so that none reaches a bus master being detached,
    // then the bus masters go offline while they still have their port, and the ports close last.
    tmrSpeedCheck1.stop();
    tmrSpeedCheck2.stop();
    for (QTimer* t : std::as_const(timer_))
        t->stop();
    // A bus master must not keep a port or a timer that goes with this window.
    for (clsComObject* bus : ComObjects) {
        bool unserer = false;
        for (const auto& p : std::as_const(ports_))
            unserer = unserer || bus->comPort() == p.get();
        if (unserer) {
            bus->GoOffline();
            bus->setComPort(nullptr);
        }
        if (timer_.values().contains(bus->ComTimer()))
            bus->setComTimer(nullptr);
    }
    for (const auto& p : std::as_const(ports_))
        p->setPortOpen(false);
    return true;
}

// A timer that really fires every 10 ms counts about 100 in the second and gives 5; one held to 16
// ms counts about 62 and gives 2. The limits 20 and 90 themselves belong to class 2.
uint8_t frmComCtrlFenster::TickSpeedKlasse(int Zaehler)
{
    if (Zaehler < 20)
        return 1;
    if (Zaehler > 90)
        return 5;
    return 2;
}

void frmComCtrlFenster::speedCheckStarten()
{
    speedZaehler_ = 0;
    tmrSpeedCheck1.start();
    tmrSpeedCheck2.start();
}

void frmComCtrlFenster::tmrSpeedCheck1_Timer()
{
    ++speedZaehler_;
}

void frmComCtrlFenster::tmrSpeedCheck2_Timer()
{
    // Runs once per measurement, as it stops both timers. The class goes to the bus masters that
    // are in ComObjects at this moment; gbytTickSpeed keeps it for later readers.
    gbytTickSpeed = TickSpeedKlasse(speedZaehler_);
    tmrSpeedCheck1.stop();
    tmrSpeedCheck2.stop();
    for (clsComObject* bus : ComObjects)
        bus->setTickSpeed(gbytTickSpeed);
}

void frmComCtrlFenster::fehler(const char* Methode, int Nummer)
{
    ProgrammFehlerMelden(QString::fromLatin1(FormName), QString::fromLatin1(Methode), Nummer);
}

// ---- pages ----------------------------------------------------------------------------------

frmComCtrlFenster::Seite* frmComCtrlFenster::seite(int16_t Index) const
{
    return seiten_.value(Index, nullptr);
}

// Builds a hidden frame with its labels and enters it under Index. An old page of that index must
// be deleted first, as the insert would just overwrite the map entry and leave the old frame in
// the window.
frmComCtrlFenster::Seite* frmComCtrlFenster::seiteAnlegen(int16_t Index)
{
    auto* s = new Seite(this);
    s->setObjectName(QStringLiteral("Seite") + QString::number(Index));
    FensterBauer b(this);
    s->fra = b.Element<QFrame>(QStringLiteral("fraComPort") + QString::number(Index), SeiteLinks, SeiteOben,
                               SeiteBreite, SeiteHoehe);
    s->fra->setFrameShape(QFrame::Box);
    faerben(s->fra, FarbeAusNummer(Dunkelblau), Qt::white);
    FensterBauer in(s->fra);
    QFont fett = font();
    fett.setBold(true);
    for (const LabelPlatz& l : SeitenLabels) {
        const QString name = QString::fromLatin1(l.Name) + QString::number(Index);
        QLabel* lbl = in.Beschriftung(name, l.Left, l.Top, l.Width, l.Height,
                                      l.Text ? QString::fromLatin1(l.Text) : QString());
        lbl->setFont(fett);
        if (l.Text) {
            faerben(lbl, FarbeAusNummer(Dunkelblau), Qt::white);
        } else {
            faerben(lbl, Qt::white, Qt::black);
            lbl->setFrameShape(QFrame::Box);
        }
        s->labels.insert(QString::fromLatin1(l.Name), lbl);
    }
    s->fra->hide();
    seiten_.insert(Index, s);
    return s;
}

void frmComCtrlFenster::seiteZeigen(int16_t Index, bool Sichtbar)
{
    if (Seite* s = seite(Index)) {
        s->fra->setVisible(Sichtbar);
        // The page frames lie at the same place, so the one shown must come to the front.
        if (Sichtbar)
            s->fra->raise();
    }
}

void frmComCtrlFenster::LoadControls()
{
    // Removing and inserting tabs changes the current index; unblocked, currentChanged would run
    // tabComPort_Click while pages are still missing.
    const QSignalBlocker still(tabComPort);
    if (tabComPort->count() > 0)
        tabComPort->removeTab(0);
    seiteZeigen(0, false);
    for (clsComObject* bus : ComObjects) {
        const int16_t i = bus->Index();
        // An index may not leave a gap in the strip. On an empty strip index 1 goes to position 0,
        // but index 2 would need position 1 with a count of 0 and ends the load with an error.
        if (i < 1 || i - 1 > tabComPort->count()) {
            fehler("LoadControls", IndexAusserhalb);
            return;
        }
        tabComPort->insertTab(i - 1, bus->ComPortName());
        // A repeated load replaces the earlier page. The frame is deleted before the record
        // because its pointer is read from there.
        if (Seite* alt = seite(i)) {
            delete alt->fra;
            seiten_.remove(i);
            delete alt;
        }
        Seite* s = seiteAnlegen(i);
        s->fra->raise();
        s->fra->hide();
    }
    // With ComObjects empty the strip has lost its old tab and gained none, so currentIndex is -1.
    if (tabComPort->currentIndex() < 0) {
        fehler("LoadControls", ObjektFehlt);
        return;
    }
    seite_ = static_cast<int16_t>(tabComPort->currentIndex() + 1);
    seiteZeigen(seite_, true);
}

void frmComCtrlFenster::UnloadControls()
{
    const QSignalBlocker still(tabComPort);
    seiteZeigen(0, true);
    // Pages are found through ComObjects, so this has to run while the bus masters are still in
    // it; the page of one already removed would stay. Page 0 is kept as the template.
    for (clsComObject* bus : ComObjects) {
        if (Seite* s = seite(bus->Index()); s && bus->Index() != 0) {
            delete s->fra;
            seiten_.remove(bus->Index());
            delete s;
        }
    }
    while (tabComPort->count() > 0)
        tabComPort->removeTab(0);
    tabComPort->addTab(QStringLiteral("Com0"));
    seite_ = static_cast<int16_t>(tabComPort->currentIndex() + 1);
}

void frmComCtrlFenster::tabComPort_Click()
{
    if (ComObjects.Count() == 0)
        return;
    const int16_t gewaehlt = static_cast<int16_t>(tabComPort->currentIndex() + 1);
    if (gewaehlt == seite_)
        return;
    // seite_ still names the old page here, so hiding it has to come before the number is
    // overwritten.
    seiteZeigen(seite_, false);
    seite_ = gewaehlt;
    seiteZeigen(seite_, true);
}

QString frmComCtrlFenster::Caption(ComLabel Label, int16_t Index) const
{
    const Seite* s = seite(Index);
    const QLabel* l = s ? s->labels.value(QString::fromLatin1(labelName(Label)), nullptr) : nullptr;
    return l ? l->text() : QString();
}

void frmComCtrlFenster::setCaption(ComLabel Label, int16_t Index, const QString& Caption)
{
    // Writing to an index without a page does nothing, so a bus master may report before
    // LoadControls has built its page.
    const Seite* s = seite(Index);
    if (QLabel* l = s ? s->labels.value(QString::fromLatin1(labelName(Label)), nullptr) : nullptr)
        l->setText(Caption);
}

// ---- ports and ticks ------------------------------------------------------------------------

platform::SerialControl* frmComCtrlFenster::LoadComPort(int16_t Index)
{
    // The first call creates an empty entry and fills it with a new port; later calls return the
    // same one. The map keeps ownership and the caller gets a plain pointer, valid no longer than
    // the window.
    auto& p = ports_[Index];
    if (!p)
        p = std::make_shared<platform::SerialPort>();
    return p.get();
}

QTimer* frmComCtrlFenster::LoadComTimer(int16_t Index)
{
    // A reference into the map, so assigning t stores the new timer. It is created and connected
    // just once per index, which keeps one timeout from running the handler twice.
    QTimer*& t = timer_[Index];
    if (!t) {
        t = new QTimer(this);
        t->setObjectName(QStringLiteral("tmrComTimer") + QString::number(Index));
        t->setTimerType(Qt::PreciseTimer);
        t->setInterval(10);
        connect(t, &QTimer::timeout, this, [this, Index] { tmrComTimer_Timer(Index); });
    }
    return t;
}

platform::SerialControl* frmComCtrlFenster::comPort(int16_t Index) const
{
    const auto p = ports_.value(Index);
    return p.get();
}

QTimer* frmComCtrlFenster::tmrComTimer(int16_t Index) const
{
    return timer_.value(Index, nullptr);
}

void frmComCtrlFenster::tmrComTimer_Timer(int16_t Index)
{
    // A failing bus master must never stop the other ticks or the window: it only beeps.
    clsComObject* bus = ComObjects.Item(QString::number(Index));
    // The lookup at each tick catches a bus master that was removed while its timer ran; a pointer
    // kept in the connection could be left dangling.
    if (!bus) {
        QApplication::beep();
        emit TickOhneBusMaster(Index);
        return;
    }
    bus->HandleCommunication();
}

void frmComCtrlFenster::cmdHide_Click()
{
    hide();
}

} // namespace rux
