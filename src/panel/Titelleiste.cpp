#include "panel/Titelleiste.h"
#include "panel/SchriftEinpassen.h"

#include "config/Einstellungen.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "network/NetzwerkAbfrage.h"
#include "config/Layout.h"
#include "shots/fenster/MausKonvention.h"
#include "target/Farbe.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace rux {

// The network lamp: a rounded square in the colour the network check gave it.
class TitelleisteForm::OnlineLampe : public QWidget {
public:
    explicit OnlineLampe(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setFarbe(const QColor& farbe)
    {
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
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(r, r.width() / 4, r.height() / 4);
    }

private:
    QColor farbe_;
};

namespace {

QLabel* Beschriftung(FensterBauer& b, const char* name, const QString& text, bool deckend)
{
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

TitelleisteForm::TitelleisteForm()
    : Form(QString::fromLatin1(FormName))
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
    online_->hide();
    uhr_ = Beschriftung(b, "Uhr", QStringLiteral("Uhr"), false);
    linie_ = Beschriftung(b, "Linie", QStringLiteral("Linie 1"), true);
    countDown_ = Beschriftung(b, "CountDown", QStringLiteral("CountDown"), false);
    schuetze_ = Beschriftung(b, "Schuetze", QStringLiteral("Linie1"), false);
    Uhr.Caption = uhr_->text();
    Linie.Caption = linie_->text();
    CountDown.Caption = countDown_->text();
    Schuetze.Caption = schuetze_->text();
    // The hidden click area over the top left corner, above everything else.
    lblLogon_ = b.Beschriftung(QStringLiteral("lblLogon"), 0, 0, 375, 375);
    lblLogon_->setAttribute(Qt::WA_TranslucentBackground);

    MausKonventionInstallieren(this);
    // Installed after the convention, so it sees the hidden area's presses first.
    lblLogon_->installEventFilter(this);
    instanz_ = this;

    // Load: the layout. The lane label keeps its design text until the language texts
    // give it the lane's own.
    TLInitialisieren();
}

TitelleisteForm::~TitelleisteForm()
{
    if (instanz_ == this)
        instanz_ = nullptr;
}

void TitelleisteForm::TLInitialisieren()
{
    // The sizes the lane layout gave the windows (twips); before the first layout the
    // bar's own design size.
    const double H = TitelleisteLayout.Hoehe > 0 ? TitelleisteLayout.Hoehe : 420;
    const double Wt = TitelleisteLayout.Breite > 0 ? TitelleisteLayout.Breite : 5880;
    layout_ = TLBerechnen(LinienEinstellungen.Modus, H, Wt, ScheibeLayout.Breite, AnzeigeLayout.Breite);

    const QColor hintergrund = FarbeAusNummer(layout_.Hintergrund);
    const QColor text = FarbeAusNummer(layout_.Text);
    QPalette p = palette();
    p.setColor(QPalette::Window, hintergrund);
    setPalette(p);

    Platzieren(com_, layout_.shpComDisplay);
    com_->setFarbe(rux::Lampe::Rot);
    Platzieren(online_, layout_.shpOnlineDisplay);

    Platzieren(uhr_, layout_.Uhr);
    Uhr.Caption.clear();
    Platzieren(linie_, layout_.Linie);
    Platzieren(countDown_, layout_.CountDown);
    CountDown.Caption.clear();
    Platzieren(schuetze_, layout_.Schuetze);
    for (QLabel* l : {uhr_, linie_, countDown_, schuetze_}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::Window, hintergrund);
        lp.setColor(QPalette::WindowText, text);
        l->setPalette(lp);
    }
    lblLogon_->raise();
    Abgleichen();
}

void TitelleisteForm::Abgleichen()
{
    TextSetzen(uhr_, Uhr.Caption);
    TextSetzen(linie_, Linie.Caption);
    TextSetzen(countDown_, CountDown.Caption);
    TextSetzen(schuetze_, Schuetze.Caption);
    // The layout's font for the bar's height, smaller where a long lane caption or name
    // would be cut at both ends.
    for (QLabel* l : {uhr_, linie_, countDown_, schuetze_}) {
        const QSize platz = l->contentsRect().size();
        const QString schluessel = l->text() + QLatin1Char('\n') + QString::number(platz.width()) + QLatin1Char('x')
                                   + QString::number(platz.height()) + QLatin1Char('/')
                                   + QString::number(layout_.Schriftgroesse);
        if (eingepasst_.value(l) == schluessel)
            continue;
        eingepasst_.insert(l, schluessel);
        QFont f = ArialSchrift(12, true);
        if (layout_.Schriftgroesse > 0)
            f.setPointSize(layout_.Schriftgroesse);
        f = EingepassteSchrift(f, l->text(), platz);
        if (l->font() != f)
            l->setFont(f);
    }
    online_->setFarbe(shpOnlineDisplay.FillColor);
    if (online_->isVisibleTo(this) != shpOnlineDisplay.Visible)
        online_->setVisible(shpOnlineDisplay.Visible);
}

void TitelleisteForm::FarbenSetzen(uint32_t BackColor, uint32_t ForeColor)
{
    const QColor hintergrund = FarbeAusNummer(BackColor);
    const QColor text = FarbeAusNummer(ForeColor);
    QPalette p = palette();
    p.setColor(QPalette::Window, hintergrund);
    setPalette(p);
    for (QLabel* l : {linie_, uhr_, countDown_, schuetze_}) {
        QPalette lp = l->palette();
        if (l == linie_)
            lp.setColor(QPalette::Window, hintergrund);
        lp.setColor(QPalette::WindowText, text);
        l->setPalette(lp);
    }
}

void TitelleisteForm::ComLampeZeigen(rux::Lampe zustand)
{
    com_->setFarbe(zustand);
}

rux::Lampe TitelleisteForm::ComLampe() const
{
    return com_->Farbe();
}

bool TitelleisteForm::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == lblLogon_) {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;  // a click area only: no press action, not even the convention's
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(ev);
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
