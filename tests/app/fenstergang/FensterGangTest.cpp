// The window walker: the lane program started in this process on a copy of demo/, its
// measuring unit played by the unit simulator on a pseudo-terminal. Every window of the
// table (tests/support/FensterTabelle.h) is opened as a user or the server opens it and
// closed by each way it offers (each closing button, Escape where it closes, the close
// box; a button that must refuse, such as an OK with a wrong login, leaves it open with a
// message), three times in a row, the last time with a hit arriving while it is open. The lane
// must survive every path: the window goes away, the lane's own windows stay, and the
// lane goes on polling its unit.
//
// The program runs once on the offscreen platform and once on a private Xvfb without a
// window manager (there, hiding the active window moves the activation at once, and the
// deactivation handlers that run the queue used to delete the closing window under Qt).
#include "FensterGangUmgebung.h"
#include "support/FensterTabelle.h"
#include "support/TempFolder.h"
#include "support/Warten.h"

#include "config/Ablauf.h"
#include "config/Hinweis.h"
#include "app/Start.h"
#include "panel/Anzeige.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Secret.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"
#include "unitsim/UnitSim.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <memory>

#if defined(RUX_XCB)
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

namespace {

using ruxtest::FensterTabelle;
using ruxtest::FensterZeile;
using ruxtest::WartenBis;

// One way of closing one window of the table.
struct Weg {
    size_t zeile;
    QString art;  // a button's control name, "Escape" or "Schliessfeld"
};

void PrintTo(const Weg& w, std::ostream* os)
{
    *os << FensterTabelle()[w.zeile].fall << " / " << w.art.toStdString();
}

std::vector<Weg> alleWege()
{
    std::vector<Weg> w;
    for (size_t i = 0; i < FensterTabelle().size(); ++i) {
        const FensterZeile& z = FensterTabelle()[i];
        for (const QString& k : z.knoepfe)
            w.push_back({i, k});
        for (const QString& k : z.bleibtOffen)
            w.push_back({i, k});
        // Escape on every window: it closes those that take it and must leave the others be.
        w.push_back({i, QStringLiteral("Escape")});
        if (z.schliessfeld)
            w.push_back({i, QStringLiteral("Schliessfeld")});
    }
    return w;
}

std::string fallName(const ::testing::TestParamInfo<Weg>& info)
{
    return FensterTabelle()[info.param.zeile].fall + "_" + info.param.art.toStdString();
}

// The lane for the whole run: started once, as a lane PC starts it.
struct Lane {
    ruxtest::TempFolder ordner;
    unitsim::Simulator sim;
    int treffer = 0;  // hit telegrams the unit sent
    int polls = 0;    // polls the unit received
    QStringList empfangen; // every telegram the unit received, by name
    QTimer antworten; // answers a notice the way the shooter would (OK)
    QString fehler;

    Lane()
    {
        const QDir demo(QStringLiteral(RUX_SOURCE_DIR "/demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), ordner.file(name));
        QDir(ordner.path()).mkpath(QStringLiteral("serial"));
        // Printing on (into PDF files of the folder), so the panel's print button opens the
        // print menu.
        const QString ini = ordner.file(QStringLiteral("rux.ini"));
        rux::platform::WriteProfileString(ini, QStringLiteral("Drucker"), QStringLiteral("DruckEin"), QStringLiteral("1"));
        rux::platform::WriteProfileString(ini, QStringLiteral("Drucker"), QStringLiteral("Druckertyp"), QStringLiteral("2"));
        // The address login, so that its OK can be walked with the right login.
        const QString plattform = ordner.file(QStringLiteral("platform.ini"));
        rux::platform::WriteProfileString(plattform, QStringLiteral("Adressvergabe"), QStringLiteral("Benutzer"),
                                          ruxtest::AdressLoginBenutzer);
        rux::platform::WriteProfileString(plattform, QStringLiteral("Adressvergabe"), QStringLiteral("Kennwort"),
                                          rux::platform::HashSecret(ruxtest::AdressLoginKennwort));
        rux::platform::SetProgramFolder(ordner.path());
        QDir::setCurrent(ordner.path());
        rux::SetzeProzessEnde([this] { fehler = QStringLiteral("the lane asked to end the process"); });
        QObject::connect(&sim, &unitsim::Simulator::telegramSent, [this](const QString& name, int) {
            if (name.contains(QLatin1String("HIT_DATA")))
                ++treffer;
        });
        QObject::connect(&sim, &unitsim::Simulator::telegramReceived, [this](const QString& name, int) {
            empfangen.append(name);
            if (name.contains(QLatin1String("NOP")))
                ++polls;
        });
        unitsim::Config c;
        c.dir = ordner.file(QStringLiteral("serial"));
        c.comNumber = 1;
        if (!sim.start(c)) {
            fehler = QStringLiteral("unit simulator: ") + sim.lastError();
            return;
        }
        // A notice that waits for an answer gets OK, also while a click still runs.
        antworten.setInterval(100);
        QObject::connect(&antworten, &QTimer::timeout, [] {
            if (rux::Hinweis().IsLoaded())
                if (QWidget* h = rux::Fenster::Suchen(QStringLiteral("Hinweis")); h && h->isVisible())
                    if (auto* ok = h->findChild<QAbstractButton*>(QStringLiteral("Bestaetigen")); ok && ok->isVisible())
                        ok->click();
        });
        antworten.start();
        rux::StartZeitgeberIntervall = 1000;
        rux::Main();
        if (!WartenBis([] { return rux::StartAbgeschlossen(); }, 120000))
            fehler = QStringLiteral("the start-up did not complete");
        else if (!WartenBis([this] { return polls > 3; }, 60000))
            fehler = QStringLiteral("the lane does not poll its unit");
    }
};

Lane* lane = nullptr;

// The lane of the run, started by the first case that needs it.
void laneStarten()
{
    if (ruxtest::FensterGangUeberspringen().empty() && !lane)
        lane = new Lane;
}

class FensterGang : public ::testing::TestWithParam<Weg> {
protected:
    static void SetUpTestSuite() { laneStarten(); }

    void SetUp() override
    {
        const std::string& grund = ruxtest::FensterGangUeberspringen();
        // Only a program that is missing skips the walk; a display or window manager that is
        // there but did not come up fails it.
        if (!grund.empty() && grund.find("is not installed") == std::string::npos)
            FAIL() << grund;
        if (!grund.empty())
            GTEST_SKIP() << grund;
        ASSERT_TRUE(lane->fehler.isEmpty()) << lane->fehler.toStdString();
        RecordProperty("platform", ruxtest::FensterGangPlattform());
        aufraeumen();
    }

    void TearDown() override
    {
        if (lane)
            aufraeumen();
    }

    // Nothing open but the lane's own windows: the menu hidden, every other window unloaded.
    static void aufraeumen()
    {
        static const QStringList bleiben = {QStringLiteral("Titelleiste"), QStringLiteral("Anzeige"),
                                            QStringLiteral("Scheibe"), QStringLiteral("Bedienfeld"),
                                            QStringLiteral("Menu"), QStringLiteral("Hinweis")};
        for (rux::Form* f : rux::Fenster::Geladen())
            if (f->isVisible() && !bleiben.contains(f->Name(), Qt::CaseInsensitive))
                rux::Fenster::Unload(f);
        rux::Menu().hide();
        WartenBis([] { return false; }, 100);
    }

    static bool sichtbar(const QPointer<QWidget>& f) { return f && f->isVisible(); }

    // A message box on the screen, or nullptr.
    static QMessageBox* meldung()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible())
                return m;
        return nullptr;
    }

    // Closes the open window w the way art says.
    static void schliessen(QWidget* w, const QString& art)
    {
        if (art == QLatin1String("Escape")) {
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        } else if (art == QLatin1String("Schliessfeld")) {
            // The close box: the window system asks the window to close.
            w->windowHandle()->close();
        } else {
            QWidget* k = ruxtest::KnopfVon(w, art);
            ASSERT_TRUE(k) << "no control " << art.toStdString();
            ASSERT_TRUE(ruxtest::FensterKlick(k)) << art.toStdString() << " is not shown or not enabled";
        }
    }

    // A hit from the unit while the window is open: the unit sends it and the lane polls on.
    static void treffer()
    {
        const int vorher = lane->treffer;
        lane->sim.fireShot(1.5, -2.0);
        ASSERT_TRUE(WartenBis([&] { return lane->treffer > vorher; }, 30000)) << "the lane fetched no hit";
        const int polls = lane->polls;
        ASSERT_TRUE(WartenBis([&] { return lane->polls > polls + 2; }, 30000)) << "the lane stopped polling";
    }
};

TEST_P(FensterGang, OeffnenUndSchliessenLassenDieLinieLaufen)
{
    const FensterZeile& z = FensterTabelle()[GetParam().zeile];
    const QString& art = GetParam().art;
    for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(runde == 2 ? "third time, a hit arrives while it is open" : "time " + std::to_string(runde + 1));
        QPointer<QWidget> w;
        // Everything from the opened window to its closing.
        const auto gang = [&] {
            ASSERT_TRUE(WartenBis([&] { return sichtbar(ruxtest::FensterVon(z.form)); }, 30000))
                << z.form << " did not open";
            w = ruxtest::FensterVon(z.form);
            if (runde == 2) {
                ASSERT_NO_FATAL_FAILURE(treffer());
            }
            // A window that closes when another one is activated may have gone with the hit.
            const bool offen = sichtbar(w);
            QString genutzt = art;  // the way that closed it
            const auto telegramme = [](const char* teil) {
                return lane->empfangen.filter(QLatin1String(teil)).size();
            };
            const qsizetype telegrammeVorher =
                z.telegrammNachErstemKnopf ? telegramme(z.telegrammNachErstemKnopf) : 0;
            if (offen) {
                ASSERT_NO_FATAL_FAILURE(schliessen(w, art));
            }
            WartenBis([] { return false; }, 100);
            if (offen && z.bleibtOffen.contains(art)) {
                // Refused: the window says why and stays; the message is answered with OK, and
                // the window is closed by its first button.
                ASSERT_TRUE(WartenBis([] { return meldung() != nullptr; }, 30000))
                    << art.toStdString() << " showed no message";
                ASSERT_TRUE(ruxtest::FensterKlick(meldung()->button(QMessageBox::Ok)));
                ASSERT_TRUE(WartenBis([] { return meldung() == nullptr; }, 30000)) << "the message stayed";
                EXPECT_TRUE(sichtbar(w)) << art.toStdString() << " closed " << z.form;
                genutzt = z.knoepfe.first();
                ASSERT_NO_FATAL_FAILURE(schliessen(w, genutzt));
            }
            if (sichtbar(w) && art == QLatin1String("Escape") && !z.escape) {
                // Not a way out of this window: it stays and works on (unless it hid itself
                // as another window was activated); then it is closed as a user would, by its
                // first button or its close box.
                genutzt = z.knoepfe.isEmpty() ? QStringLiteral("Schliessfeld") : z.knoepfe.first();
                ASSERT_NO_FATAL_FAILURE(schliessen(w, genutzt));
            }
            ASSERT_TRUE(WartenBis([&] { return !sichtbar(w); }, 30000)) << z.form << " stayed open";
            if (offen && z.telegrammNachErstemKnopf && genutzt == z.knoepfe.first()) {
                EXPECT_TRUE(
                    WartenBis([&] { return telegramme(z.telegrammNachErstemKnopf) > telegrammeVorher; }, 30000))
                    << "the unit received no " << z.telegrammNachErstemKnopf << " after " << genutzt.toStdString();
            }
            if (offen && z.schliessfeldEndetLink && genutzt == QLatin1String("Schliessfeld")) {
                EXPECT_FALSE(rux::Fenster::IsLoaded(QStringLiteral("frmMain")));
                rux::frmMain().Load();
            }
        };
        z.oeffnen();
        if (z.modalKnopf) {
            // A dialog that runs its own loop: the walk goes on inside that loop, and the
            // click returns once the dialog has ended.
            QAbstractButton* k = z.modalKnopf();
            ASSERT_TRUE(k && k->isVisible() && k->isEnabled()) << "no button opens " << z.form;
            bool fertig = false;
            QTimer weiter;
            weiter.setSingleShot(true);
            // The walk goes on from the dialog's own loop, as the user's next step would,
            // never from inside a queue run of the lane within it (a tick of the serial link
            // lets the queue run): that tick would wait for the whole walk, and the lane would
            // poll no more until the dialog has ended. The dialog's own loop is where the
            // fewest queue runs are active while it is open; it is found over the first looks.
            int tiefste = std::numeric_limits<int>::max();
            int blicke = 0;
            QObject::connect(&weiter, &QTimer::timeout, [&] {
                const int tiefe = rux::platform::QueueRunDepth();
                const bool offen = sichtbar(ruxtest::FensterVon(z.form));
                if (offen) {
                    tiefste = std::min(tiefste, tiefe);
                    ++blicke;
                }
                if (!offen || blicke < 20 || tiefe > tiefste) {
                    weiter.start(10);
                    return;
                }
                gang();
                // A walk that failed leaves no dialog waiting.
                if (auto* d = qobject_cast<QDialog*>(ruxtest::FensterVon(z.form)))
                    d->reject();
                fertig = true;
            });
            weiter.start(0);
            k->click();
            ASSERT_TRUE(WartenBis([&] { return fertig; }, 120000)) << z.form << " was not walked";
        } else {
            gang();
        }
        if (HasFatalFailure())
            return;
        // Back in the outermost loop the window is gone (or only hidden), the lane's own
        // windows are there and the unit is polled.
        const int polls = lane->polls;
        ASSERT_TRUE(WartenBis([&] { return lane->polls > polls + 1; }, 30000)) << "the lane stopped polling";
        EXPECT_FALSE(sichtbar(w));
        EXPECT_TRUE(rux::ScheibeFensterLaden().isVisible());
        EXPECT_TRUE(rux::BedienfeldFensterLaden().isVisible());
        EXPECT_TRUE(lane->fehler.isEmpty()) << lane->fehler.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fenster, FensterGang, ::testing::ValuesIn(alleWege()), fallName);

// The lane's own windows, which it shows for the whole run, and the ways a window system asks
// a window to close: the close request a window manager sends (WM_DELETE_WINDOW, which the
// close box and the system menu send), and under a window manager Alt+F4 on the active
// window, which the manager turns into that request. The window stays loaded and on the
// screen; the lane goes on showing its hits there. The offscreen platform has no window
// manager that could ask.
enum class Anfrage { WmDeleteWindow, AltF4 };

struct LaufzeitFenster {
    const char* fall;
    const char* form;
    std::function<QWidget&()> laden;  // loads it again should a request have unloaded it
    Anfrage anfrage;
};

void PrintTo(const LaufzeitFenster& f, std::ostream* os)
{
    *os << f.fall;
}

const LaufzeitFenster kLaufzeitFenster[] = {
    {"Scheibe_WmDeleteWindow", "Scheibe", []() -> QWidget& { return rux::ScheibeFensterLaden(); }, Anfrage::WmDeleteWindow},
    {"Scheibe_AltF4", "Scheibe", []() -> QWidget& { return rux::ScheibeFensterLaden(); }, Anfrage::AltF4},
    {"Anzeige_WmDeleteWindow", "Anzeige", []() -> QWidget& { return rux::AnzeigeFensterLaden(); }, Anfrage::WmDeleteWindow},
    {"Anzeige_AltF4", "Anzeige", []() -> QWidget& { return rux::AnzeigeFensterLaden(); }, Anfrage::AltF4},
    {"Titelleiste_WmDeleteWindow", "Titelleiste", []() -> QWidget& { return rux::TitelleisteFensterLaden(); },
     Anfrage::WmDeleteWindow},
    {"Titelleiste_AltF4", "Titelleiste", []() -> QWidget& { return rux::TitelleisteFensterLaden(); }, Anfrage::AltF4},
    {"Bedienfeld_WmDeleteWindow", "Bedienfeld", []() -> QWidget& { return rux::BedienfeldFensterLaden(); },
     Anfrage::WmDeleteWindow},
    {"Bedienfeld_AltF4", "Bedienfeld", []() -> QWidget& { return rux::BedienfeldFensterLaden(); }, Anfrage::AltF4},
};

// Counts the close requests a window receives.
struct SchliessZaehler : QObject {
    int anfragen = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            ++anfragen;
        return false;
    }
};

#if defined(RUX_XCB)
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// WM_DELETE_WINDOW to the window, as a window manager sends it: a client message of the
// type WM_PROTOCOLS on the display. False when there is no X connection.
bool wmDeleteWindowSenden(QWindow* h)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = static_cast<xcb_window_t>(h->winId());
    ev.type = atom(c, "WM_PROTOCOLS");
    ev.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    return true;
}
#endif

class LaufzeitFensterSchliessen : public ::testing::TestWithParam<LaufzeitFenster> {
protected:
    static void SetUpTestSuite() { laneStarten(); }

    void SetUp() override
    {
        if (!ruxtest::FensterGangUeberspringen().empty())
            GTEST_SKIP() << ruxtest::FensterGangUeberspringen();
        ASSERT_TRUE(lane->fehler.isEmpty()) << lane->fehler.toStdString();
        RecordProperty("platform", ruxtest::FensterGangPlattform());
    }
};

TEST_P(LaufzeitFensterSchliessen, EineSchliessAnfrageLaesstEsStehen)
{
    const LaufzeitFenster& f = GetParam();
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const bool fenstermanager = ruxtest::FensterGangPlattform().find("openbox") != std::string::npos;
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (f.anfrage == Anfrage::AltF4 && (!fenstermanager || xdotool.isEmpty()))
        GTEST_SKIP() << "Alt+F4 needs a window manager and xdotool";
#if !defined(RUX_XCB)
    if (f.anfrage == Anfrage::WmDeleteWindow)
        GTEST_SKIP() << "built without the xcb development files";
#endif
    if (f.anfrage == Anfrage::WmDeleteWindow && !x11)
        GTEST_SKIP() << "no window system that sends close requests on this platform";

    QPointer<QWidget> w = ruxtest::FensterVon(f.form);
    ASSERT_TRUE(w && w->isVisible()) << f.form << " is not shown";
    QWindow* h = w->windowHandle();
    ASSERT_TRUE(h);
    ASSERT_TRUE(WartenBis([&] { return h->isExposed(); }, 10000)) << f.form << " is not on the screen";
    SchliessZaehler zaehler;
    w->installEventFilter(&zaehler);

    if (f.anfrage == Anfrage::AltF4) {
        // The window manager closes the active window on Alt+F4: the window is made active
        // the way a click on it would, then the keys are pressed on the display.
        QProcess::execute(xdotool, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(h->winId())});
        ASSERT_TRUE(WartenBis([&] { return QGuiApplication::focusWindow() == h; }, 10000))
            << f.form << " did not become the active window";
        QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    } else {
#if defined(RUX_XCB)
        ASSERT_TRUE(wmDeleteWindowSenden(h));
#endif
    }
    const bool angekommen = WartenBis([&] { return !w || zaehler.anfragen > 0; }, 10000);
    // The window handles the request as it is delivered; what it posted meanwhile runs now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const bool geladen = rux::Fenster::IsLoaded(QString::fromLatin1(f.form));
    const bool sichtbar = w && w->isVisible();
    if (w)
        w->removeEventFilter(&zaehler);
    if (!geladen || !sichtbar) {
        // Back on the screen for the cases after this one.
        QWidget& neu = f.laden();
        neu.show();
    }
    ASSERT_TRUE(angekommen) << "the close request never reached " << f.form;
    EXPECT_TRUE(geladen) << "the close request unloaded " << f.form;
    EXPECT_TRUE(sichtbar) << f.form << " went from the screen";
    // The lane goes on polling its unit.
    const int polls = lane->polls;
    EXPECT_TRUE(WartenBis([&] { return lane->polls > polls + 1; }, 8000)) << "the lane stopped polling";
}

INSTANTIATE_TEST_SUITE_P(Fenster, LaufzeitFensterSchliessen, ::testing::ValuesIn(kLaufzeitFenster),
                         [](const auto& i) { return std::string(i.param.fall); });

} // namespace
