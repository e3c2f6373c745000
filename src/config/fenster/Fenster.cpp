#include "config/fenster/Fenster.h"

#include "config/fenster/Anwendung.h"
#include "platform/Paths.h"
#include "config/Layout.h"
#include "platform/Speicher.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <utility>

namespace rux {

struct FensterRegister {
    static QList<Form*>& liste()
    {
        static QList<Form*> l;
        return l;
    }
    static void markEntladen(Form* f) { f->entladen_ = true; }

    // Unloaded windows whose delete came while a queue run or a modal loop was active.
    static QList<QPointer<Form>>& zurueckgehalten()
    {
        static QList<QPointer<Form>> l;
        return l;
    }
    static bool& nachfrageGeplant()
    {
        static bool geplant = false;
        return geplant;
    }

    // True in the outermost event loop (or, before it runs and in tests, outside every
    // queue run): nothing of the lane nor a modal loop is on the stack below us.
    static bool aussen() { return platform::QueueRunDepth() == 0 && QThread::currentThread()->loopLevel() <= 1; }

    // A hidden window gives back its native window and with it the pixels of its backing
    // store (as large as the window); showing it again builds both anew and paints it
    // whole. Only from the outermost event loop: whoever hid the window inside a queue run,
    // or Qt's handling of one of its events, may still hold the native window.
    static void bildspeicherFreigeben(Form* f)
    {
        if (f->isVisible() || !f->testAttribute(Qt::WA_WState_Created) || !f->backingStore()
            || QApplication::activeWindow() == f)
            return;
        if (!aussen()) {
            QTimer::singleShot(50, f, [f] { bildspeicherFreigeben(f); });
            return;
        }
        // A window holding a native child or an embedded window of its own (a video view)
        // keeps its native window: the embedded one would go with it.
        const QList<QWidget*> kinder = f->findChildren<QWidget*>();
        for (const QWidget* k : kinder)
            if (k->internalWinId() || k->testAttribute(Qt::WA_NativeWindow) || k->windowHandle()
                || k->inherits("QWindowContainer"))
                return;
        f->destroy();
        platform::SpeicherZurueckgeben();
    }

    // Asks again for the delete of the held-back windows after a while. Not at once: inside
    // a long queue run (the wait for a notice) the request would come back at every turn.
    static void spaeterLoeschen(Form* f)
    {
        if (!zurueckgehalten().contains(f))
            zurueckgehalten().append(f);
        if (nachfrageGeplant() || !QCoreApplication::instance())
            return;
        nachfrageGeplant() = true;
        QTimer::singleShot(50, QCoreApplication::instance(), [] {
            nachfrageGeplant() = false;
            const QList<QPointer<Form>> l = std::exchange(zurueckgehalten(), {});
            for (const QPointer<Form>& f : l)
                if (f)
                    f->deleteLater();
        });
    }
};

Form::Form(const QString& name)
    : QWidget(nullptr, Qt::Window)
    , name_(name)
{
    setObjectName(name);
    // Outside tools (the latency measurement) find a window on the X display by its name.
    setWindowRole(name);
    FensterRegister::liste().append(this);
    // Lane windows hand their keys to the dispatcher.
    TastaturInstallieren();
}

Form::~Form()
{
    FensterRegister::liste().removeAll(this);
}

int Form::Tw(double twips)
{
    double dpi = 96.0;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        dpi = s->logicalDotsPerInchX();
    if (dpi <= 0)
        dpi = 96.0;
    return qRound(twips * dpi / 1440.0);
}

QRect Form::TwRect(double left, double top, double width, double height)
{
    return QRect(Tw(left), Tw(top), Tw(width), Tw(height));
}

QRect Form::Arbeitsbereich()
{
    // The lane's work area once the layout has set it, else the screen.
    if (ArbeitsBreite > 0 && ArbeitsHoehe > 0 && TwipsProPixelX > 0 && TwipsProPixelY > 0)
        return QRect(ArbeitsLinks / TwipsProPixelX, ArbeitsOben / TwipsProPixelY, ArbeitsBreite / TwipsProPixelX,
                     ArbeitsHoehe / TwipsProPixelY);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

void Form::ImArbeitsbereichZentrieren()
{
    const QRect a = Arbeitsbereich();
    move(a.left() + a.width() / 2 - width() / 2, a.top() + a.height() / 2 - height() / 2);
}

bool Form::event(QEvent* event)
{
    // A deferred delete is only ever asked for by Fenster::Unload (the registry has let the
    // window go). Qt delivers it in any queue run below the one that asked, and the lane
    // runs the queue from inside activation and close events.
    if (event->type() == QEvent::DeferredDelete && !FensterRegister::aussen()) {
        FensterRegister::spaeterLoeschen(this);
        return true;
    }
    if (event->type() == QEvent::Hide && !event->spontaneous())
        QTimer::singleShot(0, this, [this] { FensterRegister::bildspeicherFreigeben(this); });
    return QWidget::event(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (entladen_) {
        event->accept();
        return;
    }
    // Spontaneous: the request comes from the window system, not from the lane's own code.
    // The lane would keep storing shots with nothing on the screen until a restart.
    if (schliessAnfrageAbweisen_ && event->spontaneous()) {
        event->ignore();
        return;
    }
    // The close box is an unload request; whatever the form decides, Qt must not close
    // the window behind the registry's back.
    event->ignore();
    Fenster::Unload(this);
}

namespace Fenster {

Form* Suchen(const QString& name)
{
    for (Form* f : FensterRegister::liste())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

bool IsLoaded(const QString& name)
{
    return Suchen(name) != nullptr;
}

bool Unload(const QString& name)
{
    Form* f = Suchen(name);
    return f ? Unload(f) : true;
}

bool Unload(Form* form)
{
    if (!form || !FensterRegister::liste().contains(form))
        return true;
    if (!form->Form_Unload())
        return false;
    // Form_Unload may have unloaded the form itself.
    if (!FensterRegister::liste().contains(form))
        return true;
    FensterRegister::liste().removeAll(form);
    FensterRegister::markEntladen(form);
    form->hide();
    // Unloads are often requested from the form's own handlers: delete later, and only
    // from the outermost loop (Form::event holds the delete back until then).
    form->deleteLater();
    return true;
}

QList<Form*> Geladen()
{
    return FensterRegister::liste();
}

QStringList AktiveFensterListe()
{
    const QList<Form*>& l = FensterRegister::liste();
    QStringList zeilen;
    zeilen << QStringLiteral(" Forms.Count = ") + QString::number(l.size());
    for (int i = 0; i < l.size(); ++i)
        zeilen << QStringLiteral(" hWND ") + QString::number(i) + QStringLiteral(" = ") + l[i]->Name()
                      + (l[i]->isVisible() ? QStringLiteral(" (shown)") : QStringLiteral(" (hidden)"));
    return zeilen;
}

} // namespace Fenster

// ---- builder --------------------------------------------------------------------------------

FensterBauer::FensterBauer(QWidget* container)
    : container_(container)
{
}

void FensterBauer::platzieren(QWidget* w, const QString& name, double left, double top, double width,
                              double height)
{
    w->setObjectName(name);
    w->setGeometry(Form::TwRect(left, top, width, height));
}

void FensterBauer::Groesse(double width, double height)
{
    container_->setFixedSize(Form::Tw(width), Form::Tw(height));
}

QPushButton* FensterBauer::Knopf(const QString& name, double left, double top, double width, double height,
                                 const QString& text)
{
    return Element<QPushButton>(name, left, top, width, height, text);
}

QLabel* FensterBauer::Beschriftung(const QString& name, double left, double top, double width, double height,
                                   const QString& text)
{
    // A label shows its text as it stands: a language line or a server message is never
    // read as markup.
    QLabel* l = Element<QLabel>(name, left, top, width, height, text);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* FensterBauer::Feld(const QString& name, double left, double top, double width, double height,
                              const QString& text)
{
    return Element<QLineEdit>(name, left, top, width, height, text);
}

QCheckBox* FensterBauer::Kasten(const QString& name, double left, double top, double width, double height,
                                const QString& text)
{
    return Element<QCheckBox>(name, left, top, width, height, text);
}

QRadioButton* FensterBauer::Option(const QString& name, double left, double top, double width, double height,
                                   const QString& text)
{
    return Element<QRadioButton>(name, left, top, width, height, text);
}

QListWidget* FensterBauer::Liste(const QString& name, double left, double top, double width, double height)
{
    return Element<QListWidget>(name, left, top, width, height);
}

QComboBox* FensterBauer::Auswahl(const QString& name, double left, double top, double width, double height)
{
    return Element<QComboBox>(name, left, top, width, height);
}

QGroupBox* FensterBauer::Rahmen(const QString& name, double left, double top, double width, double height,
                                const QString& text)
{
    return Element<QGroupBox>(name, left, top, width, height, text);
}

QFont ArialSchrift(double Punkte, bool Fett, bool Kursiv)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(Punkte);
    f.setBold(Fett);
    f.setItalic(Kursiv);
    return f;
}

} // namespace rux
