/*
 * Builds the title bar's controls once and then lets the module's signals drive three refreshes:
 * arrangement, colours and content. An arrangement runs the other two as well, so a single call at
 * the end of construction brings the window up to date. The content refresh comes round often and
 * therefore writes only what has changed. Mouse events on the invisible corner label are caught by
 * an event filter before the general mouse convention sees them.
 */
#include "panel/fenster/TitelleisteFenster.h"
#include "panel/SchriftEinpassen.h"

#include "config/Layout.h"
#include "hitlink/fenster/frmMain.h"
#include "network/NetzwerkAbfrage.h"
#include "shots/fenster/MausKonvention.h"
#include "target/Farbe.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace rux {

// The network lamp: a rounded square in the colour the network check gave it.
class TitelleisteFenster::OnlineLampe : public QWidget {
public:
    explicit OnlineLampe(QWidget* parent)
        : QWidget(parent)
    {
        // Presses on the lamp go to whatever lies beneath it, as if the lamp were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setFarbe(const QColor& farbe)
    {
        // Each content refresh passes the colour again; an unchanged one must not cause a repaint.
        if (farbe == farbe_)
            return;
        farbe_ = farbe;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(farbe_);
        // The half-pixel inset keeps the one-pixel outline inside the widget: a 20 by 20 lamp
        // draws a 19 by 19 square with corner radii of 4.75.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(r, r.width() / 4, r.height() / 4);
    }

private:
    QColor farbe_;
};

namespace {

QLabel* Beschriftung(FensterBauer& b, const char* name, const QString& text, bool deckend)
{
    // Position and size are placeholders until the first arrangement places the label.
    QLabel* l = b.Beschriftung(QString::fromLatin1(name), 0, 0, 1500, 300, text);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setAutoFillBackground(deckend);
    l->setFont(ArialSchrift(12, true));
    return l;
}

void Platzieren(QWidget* w, const TwipRechteck& r)
{
    w->setGeometry(Form::TwRect(r.Links, r.Oben, r.Breite, r.Hoehe));
}

void TextSetzen(QLabel* l, const QString& text)
{
    if (l->text() != text)
        l->setText(text);
}

} // namespace

TitelleisteFenster::TitelleisteFenster()
    : PanelFenster(QString::fromLatin1(FormName), Titelleiste())
    , modul_(Titelleiste())
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, FarbeAusNummer(SystemFarbeAktiverTitel));
    setPalette(p);

    FensterBauer b(this);
    resize(Tw(5880), Tw(420));  // the lane layout sizes it
    com_ = b.Element<LampenFeld>(QStringLiteral("shpComDisplay"), 0, 0, 300, 300);
    com_->setAttribute(Qt::WA_TransparentForMouseEvents);
    com_->setFarbe(rux::Lampe::Gruen);
    online_ = b.Element<OnlineLampe>(QStringLiteral("shpOnlineDisplay"), 5580, 0, 300, 300);
    // Stays hidden until a content refresh finds the module's lamp marked visible.
    online_->hide();
    uhr_ = Beschriftung(b, "Uhr", QStringLiteral("Uhr"), false);
    linie_ = Beschriftung(b, "Linie", QStringLiteral("Linie 1"), true);
    countDown_ = Beschriftung(b, "CountDown", QStringLiteral("CountDown"), false);
    schuetze_ = Beschriftung(b, "Schuetze", QStringLiteral("Linie1"), false);
    // The hidden click area over the top left corner, above everything else.
    lblLogon_ = b.Beschriftung(QStringLiteral("lblLogon"), 0, 0, 375, 375);
    lblLogon_->setAttribute(Qt::WA_TranslucentBackground);

    MausKonventionInstallieren(this);
    // Installed after the convention, so it sees the hidden area's presses first.
    lblLogon_->installEventFilter(this);

    // Connected only now because the handlers use the controls built above without checking for
    // null.
    connect(&modul_, &TitelleisteForm::Angeordnet, this, &TitelleisteFenster::anordnen);
    connect(&modul_, &TitelleisteForm::Abgleichen, this, &TitelleisteFenster::abgleichen);
    connect(&modul_, &TitelleisteForm::FarbenGeaendert, this, &TitelleisteFenster::farbenAnwenden);
    connect(&modul_, &TitelleisteForm::ComLampeGeaendert, this, [this] { com_->setFarbe(modul_.ComLampe()); });
    modulFolgen();

    // The module's arrangement and captions as they stand.
    anordnen();
    freigabeUebernehmen();
}




void TitelleisteFenster::anordnen()
{
    const TitelleistenLayout& layout = modul_.Anordnung();
    Platzieren(com_, layout.shpComDisplay);
    // The lamp's signal reports only changes made while the window is connected; a colour set
    // before that is picked up here.
    com_->setFarbe(modul_.ComLampe());
    Platzieren(online_, layout.shpOnlineDisplay);
    Platzieren(uhr_, layout.Uhr);
    Platzieren(linie_, layout.Linie);
    Platzieren(countDown_, layout.CountDown);
    Platzieren(schuetze_, layout.Schuetze);
    farbenAnwenden();
    // Keeps the click area above its siblings, so a press in the corner reaches it and not the
    // label or lamp underneath.
    lblLogon_->raise();
    // Has to come after the placing, because the font fitting measures the boxes the labels have
    // just been given.
    abgleichen();
}

void TitelleisteFenster::farbenAnwenden()
{
    // The clock, countdown and shooter labels draw no background of their own: the lane
    // label's is the one that shows.
    const QColor hintergrund = FarbeAusNummer(modul_.Hintergrund());
    const QColor text = FarbeAusNummer(modul_.Textfarbe());
    QPalette p = palette();
    p.setColor(QPalette::Window, hintergrund);
    setPalette(p);
    for (QLabel* l : {uhr_, linie_, countDown_, schuetze_}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::Window, hintergrund);
        lp.setColor(QPalette::WindowText, text);
        l->setPalette(lp);
    }
}

void TitelleisteFenster::abgleichen()
{
    const TitelleistenLayout& layout = modul_.Anordnung();
    TextSetzen(uhr_, modul_.Uhr.Caption);
    TextSetzen(linie_, modul_.Linie.Caption);
    TextSetzen(countDown_, modul_.CountDown.Caption);
    TextSetzen(schuetze_, modul_.Schuetze.Caption);
    // The layout's font for the bar's height, smaller where a long lane caption or name
    // would be cut at both ends.
    for (QLabel* l : {uhr_, linie_, countDown_, schuetze_}) {
        const QSize platz = l->contentsRect().size();
        // The key holds everything the fit depends on: "Linie 1" in a box of 200 by 28 pixels at
        // size 14 gives "Linie 1", a line break and "200x28/14".
        const QString schluessel = l->text() + QLatin1Char('\n') + QString::number(platz.width()) + QLatin1Char('x')
                                   + QString::number(platz.height()) + QLatin1Char('/')
                                   + QString::number(layout.Schriftgroesse);
        // A label not fitted yet yields an empty string, which no key can equal because each
        // contains a line break, so the first pass always fits.
        if (eingepasst_.value(l) == schluessel)
            continue;
        eingepasst_.insert(l, schluessel);
        // Starts from a fresh font and not the label's current one, so that text shrunk for a long
        // name can grow again when a shorter one follows. The 12 points stand only while the
        // layout gives no size above zero.
        QFont f = ArialSchrift(12, true);
        if (layout.Schriftgroesse > 0)
            f.setPointSize(layout.Schriftgroesse);
        f = EingepassteSchrift(f, l->text(), platz);
        if (l->font() != f)
            l->setFont(f);
    }
    online_->setFarbe(modul_.shpOnlineDisplay.FillColor);
    // isVisibleTo asks whether the lamp would show once the window does. Plain isVisible would be
    // false for as long as the window itself is hidden and would not reflect the lamp's own
    // setting.
    if (online_->isVisibleTo(this) != modul_.shpOnlineDisplay.Visible)
        online_->setVisible(modul_.shpOnlineDisplay.Visible);
}

bool TitelleisteFenster::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == lblLogon_) {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;  // a click area only: no press action, not even the convention's
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(ev);
            // Qt delivers the release to the label that took the press, even when the pointer has
            // left it. The position check lets a user cancel by dragging off before letting go.
            if (m->button() == Qt::LeftButton && lblLogon_->rect().contains(m->position().toPoint()))
                NetzpfadZuruecksetzen();
            return true;
        }
        default: break;
        }
    }
    return Form::eventFilter(obj, ev);
}

} // namespace rux
