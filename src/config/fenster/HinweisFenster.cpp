/*
 * Shows the notice module's message as a dialog and carries the button pressed back to the module.
 * HinweisFensterAnbinden connects the module's signals once; the handlers that change the window
 * look it up in the registry each time, so a signal with no window loaded changes nothing. In
 * return the window tells the module when it is loaded, shown, hidden or deleted, but apart from
 * the report at construction only while the registry holds this very instance, since an unloaded
 * window lives on until its deferred delete.
 */
#include "config/fenster/HinweisFenster.h"

#include "config/Hinweis.h"
#include "lang/fenster/TexteSetzen.h"
#include "print/fenster/Ausdruck.h"
#include "target/Scheibe.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace rux {

namespace {

// The platform's own symbols that stand in for a picture file that is missing or
// unreadable: warning, information, general symbol.
constexpr QStyle::StandardPixmap BildErsatz[3] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation,
                                                  QStyle::SP_MessageBoxQuestion};

// Gives nullptr both when no form of that name is loaded and when the loaded one is of another
// type, so callers test the result.
HinweisFenster* geladen()
{
    return dynamic_cast<HinweisFenster*>(Fenster::Suchen(QString::fromLatin1(HinweisFenster::FormName)));
}

} // namespace

HinweisFenster::HinweisFenster()
    : Form(QString::fromLatin1(FormName))
{
    // The base class has already registered the window here, so the module's state and the
    // registry agree before the controls are built.
    Hinweis().FensterGeladen(true);
    // Fixed single border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Hinweis"));
    FensterBauer b(this);
    b.Groesse(8085, 3450);

    // The message as it stands: a server message it quotes is never read as markup.
    HinweisText = b.Beschriftung(QStringLiteral("HinweisText"), 120, 120, 7815, 1575);
    HinweisText->setFont(ArialSchrift(15.75, true));
    HinweisText->setWordWrap(true);
    HinweisText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The line is 30 twips high and centred on 1800: it runs from 1785 to 1815, which is 2 pixels
    // at 96 dpi.
    auto* linie = b.Element<QFrame>(QStringLiteral("Linie"), 120, 1800 - 15, 7800, 30);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);

    Bild_Hinweis = b.Beschriftung(QStringLiteral("Bild_Hinweis"), 480, 2040, 1215, 1215);
    Bild_Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Bestaetigen = b.Knopf(QStringLiteral("Bestaetigen"), 2640, 2400, 2055, 615, QStringLiteral("Ok"));
    Bestaetigen->setFont(ArialSchrift(15.75, true));
    // The filter is what makes the button answer; no click handler is connected to it.
    Bestaetigen->installEventFilter(this);

    Abrechen = b.Knopf(QStringLiteral("Abrechen"), 5400, 2400, 2175, 615, QStringLiteral("Abbruch"));
    Abrechen->setFont(ArialSchrift(15.75, true));
    Abrechen->installEventFilter(this);

    ImArbeitsbereichZentrieren();
    Texte_Setzen_Hinweis();
}

HinweisFenster::~HinweisFenster()
{
    // A window deleted while still loaded (not unloaded first) takes the notice's window
    // with it; one unloaded earlier may go after the next notice loaded a new one.
    if (registriert())
        Hinweis().FensterGeladen(false);
}

// Compares the instance and not just the name: a new window may already be registered under the
// same name while this one waits for its delete.
bool HinweisFenster::registriert() const
{
    return Fenster::Suchen(Name()) == this;
}

// The module decides: as long as it returns false, the registry keeps the window loaded.
bool HinweisFenster::Form_Unload()
{
    return Hinweis().Entladen();
}

void HinweisFenster::bildSetzen(int art)
{
    bildDatei_ = HinweisModul::BildDatei(art);
    // The function is the module's way to a substitute picture; its argument indexes BildErsatz
    // and so must be 0 to 2. 960 twips give a symbol of 64 pixels at 96 dpi, inside the label's
    // 81.
    Bild_Hinweis->setPixmap(Hinweis().Bild(art, [this](int a) {
        return style()->standardIcon(BildErsatz[a]).pixmap(Tw(960), Tw(960));
    }));
}

void HinweisFenster::knoepfeSetzen(bool ok, bool abbruch, bool abbruchVorgabe)
{
    Bestaetigen->setEnabled(ok);
    Abrechen->setEnabled(abbruch);
    // One button of the two carries the default mark at a time. It only guides the eye, as Enter
    // does not answer a notice.
    Abrechen->setDefault(abbruchVorgabe);
    Bestaetigen->setDefault(!abbruchVorgabe);
}

void HinweisFenster::texteSetzen(const QString& Text, const QString& Titel)
{
    // A carriage return in a notice starts a new line ("Datei existiert nicht:" and the
    // file name below it); the label breaks only at a line feed.
    QString zeilen = Text;
    // The pair has to go first: "A\r\nB" becomes "A\nB", while replacing the single carriage
    // return first would leave an empty line between the two.
    zeilen.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    HinweisText->setText(zeilen);
    setWindowTitle(Titel);
}

bool HinweisFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isVisible() && registriert()) {
        // Activation: the notice is shown and unanswered.
        Hinweis().HinweisMeldung = 10;
        Texte_Setzen_Hinweis();
        if (Fenster::IsLoaded(QStringLiteral("Menu")))
            Fenster::Unload(QStringLiteral("Menu"));  // the menu only hides itself
        HinweisOffen = 1;
    } else if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        lower();
    }
    // The base class must still see the event, because it holds back the deferred delete of an
    // unloaded window.
    return Form::event(e);
}

void HinweisFenster::showEvent(QShowEvent* e)
{
    if (registriert())
        Hinweis().FensterSichtbar(true);
    Form::showEvent(e);
}

void HinweisFenster::hideEvent(QHideEvent* e)
{
    // An unload takes the window out of the registry before hiding it, so that hide is not
    // reported here; only a hide of the loaded window is.
    if (registriert())
        Hinweis().FensterSichtbar(false);
    Form::hideEvent(e);
}

// Installed on the two buttons only, which is what allows the cast to QPushButton. Returning true
// swallows the press, so the button never goes down; a press on a disabled button answers nothing
// and takes the normal way.
bool HinweisFenster::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        auto* knopf = static_cast<QPushButton*>(o);
        if (knopf->isEnabled()) {
            if (o == Bestaetigen)
                Hinweis().Bestaetigen_MouseDown();
            else if (o == Abrechen)
                Hinweis().Abrechen_MouseDown();
            return true;
        }
    }
    return Form::eventFilter(o, e);
}

void HinweisFensterAnbinden()
{
    // Connections to lambdas add up, so a second pass would run every handler twice for one
    // signal.
    static bool angebunden = false;
    if (angebunden)
        return;
    angebunden = true;
    HinweisModul& m = Hinweis();
    QObject::connect(&m, &HinweisModul::LadenAngefordert, &m, [] { Fenster::Laden<HinweisFenster>(); });
    QObject::connect(&m, &HinweisModul::BildSetzen, &m, [](int art) {
        if (HinweisFenster* f = geladen())
            f->bildSetzen(art);
    });
    QObject::connect(&m, &HinweisModul::KnoepfeSetzen, &m, [](bool ok, bool abbruch, bool abbruchVorgabe) {
        if (HinweisFenster* f = geladen())
            f->knoepfeSetzen(ok, abbruch, abbruchVorgabe);
    });
    // Shown first and activated last: event() acts on an activation only when the window is
    // visible.
    QObject::connect(&m, &HinweisModul::Vorzeigen, &m, [] {
        if (HinweisFenster* f = geladen()) {
            f->show();
            f->raise();
            f->activateWindow();
        }
    });
    QObject::connect(&m, &HinweisModul::TexteSetzen, &m, [](const QString& Text, const QString& Titel) {
        if (HinweisFenster* f = geladen())
            f->texteSetzen(Text, Titel);
    });
    // Unlike Vorzeigen this neither raises nor activates the window explicitly, and it leaves a
    // visible one alone.
    QObject::connect(&m, &HinweisModul::ZeigenAngefordert, &m, [] {
        if (HinweisFenster* f = geladen(); f && !f->isVisible())
            f->show();
    });
    QObject::connect(&m, &HinweisModul::VerbergenAngefordert, &m, [] {
        if (HinweisFenster* f = geladen())
            f->hide();
    });
    // Takes the ordinary unload path, so Form_Unload asks the module again and can still refuse.
    QObject::connect(&m, &HinweisModul::EntladenAngefordert, &m, [] {
        if (HinweisFenster* f = geladen())
            Fenster::Unload(f);
    });
    QObject::connect(&m, &HinweisModul::ScheibeAufbauen, &m, [] { Scheibe().Scheiben_Aufbau(); });
    QObject::connect(&m, &HinweisModul::AusdruckAngefordert, &m, [] { AusdruckStarten(); });
}

} // namespace rux
