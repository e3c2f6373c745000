#pragma once
#include "hitlink/LinkFensterHalten.h"
// Fixture of the serial-link window tests: the measuring-unit simulator on a real
// pseudo-terminal published as COM1 in a temporary program folder, the window loaded
// against it (offscreen), message boxes answered by the test, and helpers that press
// mouse buttons on controls and let the event loop run until something holds.
#include "support/Sprachtexte.h"
#include "hitlink/SimulatorFixture.h"

#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "hitlink/fenster/frmLoginZielAdresse.h"
#include "hitlink/fenster/frmMain.h"
#include "platform/Profile.h"
#include "platform/vb.h"
#include "support/Elemente.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <array>
#include <initializer_list>
#include <ostream>

// Readable QString values in test failure messages.
static inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Marks an event as coming from the window system (the user's close box).
class QSpontaneKeyEvent {
public:
    static void setSpontaneous(QEvent* ev) { ev->setSpontaneous(); }
};

namespace ruxtest {

class FensterFixture : public SimulatorFixture {
protected:
    // The texts the lane shows after loading its German language file.
    ruxtest::DeutscheSprache deutsch;
    void SetUp() override
    {
        SimulatorFixture::SetUp();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
        auto& E = rux::LinienEinstellungen;
        E.RS485 = 0;
        E.VerzoegSer = 0;
        E.Funk = 0;
        E.VerzoegUSB = 1;
        E.ComAbfrage = 120;
        E.NachKommaStellen = 1;
        E.Papiervorschub = 1;
        linkFelderLeeren();
        boxen.clear();
        antwort = rux::vbOK;
        rux::MsgBoxAntwort = [this](const rux::MsgBoxAufruf& a) {
            boxen << a;
            return antwort;
        };
    }

    void TearDown() override
    {
        rux::LinkFensterFesthalten(false);
        rux::frmMain().Unload();
        rux::Fenster::Unload(QStringLiteral("frmLoginZielAdresse"));
        if (rux::Hinweis().IsLoaded()) {
            rux::Hinweis().HinweisMeldung = 0;
            rux::Hinweis().Unload();
        }
        rux::Hinweis().HinweisMeldung = 0;
        rux::HinweisOffen = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sim2.stop();
        rux::MsgBoxAntwort = {};
        linkFelderLeeren();
        SimulatorFixture::TearDown();
    }

    // What the link keeps while its window is not loaded.
    static void linkFelderLeeren()
    {
        auto& f = rux::frmMain();
        f.Adresse = 0;
        f.PaperMovement = 0;
        f.txtAddress.clear();
        f.txtHitX.clear();
        f.txtHitY.clear();
    }

    // The simulator as unit(s) at baseAddress on COM<com>.
    void simStarten(unitsim::Simulator& s, int com = 1, int generation = 0, int baseAddress = 5)
    {
        unitsim::Config c;
        c.generation = generation;
        c.baseAddress = baseAddress;
        simulatorStarten(s, c, com);
    }

    // Loads the window against the running simulator; the poll timer then runs faster
    // (every wait of the link counts ticks, not time).
    void laden()
    {
        rux::frmMain().Load();
        ASSERT_NE(fenster(), nullptr);
        ASSERT_TRUE(rux::frmMain().comSerial().PortOpen()) << rux::frmMain().comSerial().lastError().toStdString();
        schnell();
    }

    static void schnell() { rux::frmMain().tmrCom.setInterval(5); }

    static rux::frmMainFenster* fenster() { return rux::frmMainFensterWennGeladen(); }

    // A control of the window by its name.
    template <class W>
    static W* element(const char* name)
    {
        return ruxtest::Element<W>(fenster(), name);
    }
    // The two keys of a stepper ("ComPortTaste": ComPortTaste0 "Plus", ComPortTaste1 "Minus").
    static std::array<QPushButton*, 2> tasten(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        return {ruxtest::Element<QPushButton>(fenster(), n + QLatin1Char('0')),
                ruxtest::Element<QPushButton>(fenster(), n + QLatin1Char('1'))};
    }

    // Lets the event loop run until everything queued so far has run, a check the window
    // deferred to the queue included (to show that it did not act).
    static void ausstehendeAbwarten()
    {
        bool gelaufen = false;
        QTimer::singleShot(0, [&] { gelaufen = true; });
        ASSERT_TRUE(bis([&] { return gelaufen; }));
    }

    // Lets the event loop run for a while (to show that something does not happen).
    static void laufen(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }

    static void maus(QWidget* w, QEvent::Type typ, Qt::MouseButton b)
    {
        const QPointF p(2, 2);
        QMouseEvent e(typ, p, w->mapToGlobal(p), b, typ == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // A press and release of a mouse button on a control.
    static void druecken(QWidget* w, Qt::MouseButton b = Qt::LeftButton)
    {
        maus(w, QEvent::MouseButtonPress, b);
        maus(w, QEvent::MouseButtonRelease, b);
    }

    static void doppelklick(QWidget* w)
    {
        maus(w, QEvent::MouseButtonPress, Qt::LeftButton);
        maus(w, QEvent::MouseButtonRelease, Qt::LeftButton);
        maus(w, QEvent::MouseButtonDblClick, Qt::LeftButton);
        maus(w, QEvent::MouseButtonRelease, Qt::LeftButton);
    }

    // One case of a stepper: the text in the box, the key pressed (0 Plus, 1 Minus), and
    // the text it leaves.
    struct SchrittFall {
        const char* vorher;
        int taste;
        const char* nachher;
    };

    // Each case, pressed with each of the mouse buttons.
    static void schrittePruefen(QLineEdit* box, const std::array<QPushButton*, 2>& tasten,
                                std::initializer_list<SchrittFall> faelle,
                                std::initializer_list<Qt::MouseButton> knoepfe)
    {
        for (const auto& fall : faelle) {
            for (Qt::MouseButton b : knoepfe) {
                box->setText(QString::fromLatin1(fall.vorher));
                druecken(tasten[fall.taste], b);
                EXPECT_EQ(box->text(), QString::fromLatin1(fall.nachher))
                    << box->objectName().toStdString() << ": \"" << fall.vorher << "\" taste " << fall.taste
                    << " button " << b;
            }
        }
    }

    // The user's close box on the window.
    static void schliessfeld(QWidget* w)
    {
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        // notify() delivers it as it is; sendEvent would clear the window-system mark.
        QCoreApplication::instance()->notify(w, &e);
    }

    // A key of the settings file as saved.
    QString gespeichert(const QString& key) const
    {
        return rux::platform::GetProfileString(tmp.file(QStringLiteral("rux.ini")), QStringLiteral("LinieX"), key,
                                               QStringLiteral("<fehlt>"));
    }

    // Names of the telegrams a simulator received, in order, with their address.
    static QStringList empfangen(const unitsim::Simulator& s)
    {
        static const QRegularExpression rx(QStringLiteral("\\bRX (\\S+) a=(\\d+) \\[([0-9a-fA-F ]*)\\]"));
        QStringList namen;
        for (const QString& z : s.log()) {
            const auto m = rx.match(z);
            if (m.hasMatch())
                namen << m.captured(1) + QLatin1Char('@') + m.captured(2) + QStringLiteral(" [") + m.captured(3)
                             + QLatin1Char(']');
        }
        return namen;
    }

    static int anzahl(const QStringList& l, const QString& teil)
    {
        int n = 0;
        for (const QString& z : l)
            n += z.contains(teil);
        return n;
    }

    unitsim::Simulator sim2;
    QList<rux::MsgBoxAufruf> boxen;
    int antwort = rux::vbOK;
};

} // namespace ruxtest
