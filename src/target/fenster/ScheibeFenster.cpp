#include "target/fenster/ScheibeFenster.h"

#include "devices/fenster/KST.h"
#include "devices/fenster/frmDZORM.h"
#include "platform/drucker/Pfeile.h"
#include "shots/fenster/MausKonvention.h"

#include <QMouseEvent>
#include <QPainter>

namespace rux {

using platform::PfeilSchrift;
using platform::PfeilText;

namespace {

// A control that follows its module element: place, visibility, and a repaint.
void folgen(QWidget* w, const ScheibenElement& e)
{
    w->setGeometry(e.geometry());
    w->setVisible(!e.isHidden());
    w->update();
}

// A picture box: paints the element's drawing as it is. A press stays with it: the readout
// and the strip are controls, and only a press outside the controls undoes the pan (right
// and middle go to the lane windows' mouse convention before the box sees them).
class BildBoxFlaeche : public QWidget {
public:
    BildBoxFlaeche(BildBox& box, QWidget* parent)
        : QWidget(parent)
        , box_(box)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, box_.Bild.Bild());
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    BildBox& box_;
};

// The image control: the element's picture stretched to its size. A left press and a
// click both show the current zoom step again.
class BildAnzeigeFlaeche : public QWidget {
public:
    BildAnzeigeFlaeche(BildFeld& anzeige, QWidget* parent)
        : QWidget(parent)
        , anzeige_(anzeige)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (anzeige_.Picture().isNull())
            return;
        QPainter p(this);
        p.drawImage(rect(), anzeige_.Picture());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Taken here, so the press does not reach the window (which would undo a pan).
        event->accept();
        if (event->button() == Qt::LeftButton)
            Scheibe().ZoomStufeAuffrischen();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Scheibe().ZoomStufeAuffrischen();
    }

private:
    BildFeld& anzeige_;
};

} // namespace

// ---- image control ----------------------------------------------------------------------

BildAnzeige::BildAnzeige(QWidget* parent)
    : QWidget(parent)
{
}

void BildAnzeige::SetPicture(const QImage& Bild)
{
    bild_ = Bild;
    update();
}

void BildAnzeige::paintEvent(QPaintEvent*)
{
    if (bild_.isNull())
        return;
    QPainter p(this);
    p.drawImage(rect(), bild_);
}

void BildAnzeige::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && BeiMausDruck)
        BeiMausDruck();
}

void BildAnzeige::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && BeiKlick)
        BeiKlick();
}

ScheibeFenster::ScheibeFenster()
    : Form(QString::fromLatin1(FormName))
{
    ScheibeForm& m = Scheibe();
    setWindowFlag(Qt::FramelessWindowHint);
    SchliessAnfrageAbweisen();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);

    // The controls in the module's order, bottom to top.
    for (int i = 0; i < 8; ++i) {
        // Shows the letter of its module button as an arrow.
        auto* k = new QPushButton(this);
        k->setFocusPolicy(Qt::NoFocus);
        k->setFont(PfeilSchrift(9.75));
        const ScheibeForm::RichtungKnopf& e = m.Richtung(i);
        k->setObjectName(e.objectName());
        k->setText(PfeilText(e.Caption));
        // The left button's action: pan and picture zoom.
        connect(k, &QPushButton::pressed, this, [i] { Scheibe().Richtung_MouseDown(i); });
        connect(&e, &ScheibenElement::Geaendert, k, [k, &e] { folgen(k, e); });
        folgen(k, e);
    }

    const std::pair<QWidget*, ScheibenElement*> flaechen[] = {
        {new BildBoxFlaeche(*m.pbxKoordinaten, this), m.pbxKoordinaten},
        {new BildBoxFlaeche(*m.picStatistikZeit, this), m.picStatistikZeit},
        {new BildAnzeigeFlaeche(*m.ZielBild_Darstellung, this), m.ZielBild_Darstellung}};
    for (const auto& flaeche : flaechen) {
        QWidget* w = flaeche.first;
        ScheibenElement* e = flaeche.second;
        w->setObjectName(e->objectName());
        connect(e, &ScheibenElement::Geaendert, w, [w, e] { folgen(w, *e); });
        folgen(w, *e);
    }

    // Only what changed is painted again: a hit redraws a few spots of the view, and the
    // arrow buttons in the margin stay as they are.
    connect(&m, &ScheibeForm::BildGeaendert, this, [this] {
        const QRect r = Scheibe().Bild.AenderungNehmen();
        offen_ |= r;
        if (!r.isEmpty())
            update(r);
    });
    // Painted now: what changed since the last painting, also what is still waiting for it.
    connect(&m, &ScheibeForm::SofortMalenAngefordert, this, [this] {
        const QRect r = offen_ | Scheibe().Bild.AenderungNehmen();
        offen_ = QRect();
        if (!r.isEmpty())
            repaint(r);
    });
    connect(&m, &ScheibeForm::GeometrieAngefordert, this, [this](const QRect& r) {
        setGeometry(r);
        melden();
    });
    connect(&m, &ScheibeForm::ZeigenAngefordert, this, &QWidget::setVisible);
    connect(&m, &ScheibeForm::FreigabeAngefordert, this, &QWidget::setEnabled);

    MausKonventionInstallieren(this);
    // A window takes the place the module holds (the layout may have set it before).
    setGeometry(m.geometry());
    melden();
}

ScheibeFenster::~ScheibeFenster() = default;

void ScheibeFenster::melden()
{
    Scheibe().FensterGemeldet(geometry(), logicalDpiX(), logicalDpiY());
}

void ScheibeFenster::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect r = event->rect();
    if (r.contains(offen_))
        offen_ = QRect();
    p.drawImage(r.topLeft(), Scheibe().Bild.Bild(), r);
}

void ScheibeFenster::mousePressEvent(QMouseEvent* event)
{
    // Right and middle are taken by the lane windows' mouse convention; any other button
    // undoes the pan at the same zoom step.
    (void)event;
    Scheibe().PanZuruecksetzen();
}

void ScheibeFenster::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    melden();
}

void ScheibeFenster::moveEvent(QMoveEvent* event)
{
    Form::moveEvent(event);
    melden();
}

ScheibeFenster& ScheibeFensterLaden()
{
    return Fenster::Laden<ScheibeFenster>();
}

void ScheibeFensterAnbinden()
{
    static bool angebunden = false;
    if (angebunden)
        return;
    angebunden = true;
    QObject::connect(&Scheibe(), &ScheibeForm::LadenAngefordert, &Scheibe(), [] { ScheibeFensterLaden(); });
}

void ScheibeFensterAnschliessen()
{
    static bool angeschlossen = false;
    if (angeschlossen)
        return;
    angeschlossen = true;
    ScheibeForm& m = Scheibe();
    QObject::connect(&m, &ScheibeForm::KSTVerborgenLaden, &m, [] {
        KST().Load();
        KST().SetVisible(true);
        KST().Hide();
    });
    QObject::connect(&m, &ScheibeForm::DZORMVerborgenLaden, &m, [] {
        frmDZORM().setVisible(true);
        frmDZORM().hide();
    });
    QObject::connect(&m, &ScheibeForm::KSTScheibeRunter, &m, [] { KST().ScheibeRunter(); });
    QObject::connect(&m, &ScheibeForm::DZORMScheibeRunter, &m, [](int16_t seite) { frmDZORM().ScheibeRunter(seite); });
    QObject::connect(&m, &ScheibeForm::DZORMScheibeWeg, &m, [](int16_t seite) { frmDZORM().ScheibeWeg(seite); });
    DZORMSpiegelFarbe = [](int16_t seite) { return frmDZORM().Spiegel(seite).FillColor; };
}

} // namespace rux
