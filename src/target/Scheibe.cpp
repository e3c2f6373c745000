#include "target/Scheibe.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/Berechnung.h"
#include "lang/Sprache.h"
#include "panel/Bedienfeld.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/fenster/MausKonvention.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/Tabellen.h"
#include "target/Masseinheit.h"
#include "platform/drucker/Pfeile.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <vector>

namespace rux {

// The zone setting of the last picture load before any load (the setting is 0 or 1).
constexpr uint8_t KeineTrefferZoneGeladen = 0xFF;

using platform::PfeilSchrift;
using platform::PfeilText;

namespace {

// The decimal a Single stands for (123.45 stored as 123.449997 is 123.45).
double Dezimal(float v)
{
    return vb::Val(vb::CStrPoint(v));
}

// Place and size of the coordinate readout as the window is loaded (twips); the margin
// layout moves it later.
QRect koordinatenAnfang()
{
    return Form::TwRect(0, 0, 3000, 600);
}

} // namespace

// ---- picture box ------------------------------------------------------------------------

BildBox::BildBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BildBox::GroesseAngleichen()
{
    Bild.Groesse(size(), logicalDpiY());
    // A picture box measures in twips.
    Bild.Skala(width() * 1440.0 / logicalDpiX(), height() * 1440.0 / logicalDpiY());
}

void BildBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Bild.Bild());
}

void BildBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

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
    // Taken here, so the press does not reach the window (which would undo a pan).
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

// ---- window -----------------------------------------------------------------------------

ScheibeForm::RichtungKnopf::RichtungKnopf(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(PfeilSchrift(9.75));
}

ScheibeForm::ScheibeForm()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    Bild.SetFontName(QStringLiteral("Arial"));
    Bild.SetFontSize(20.25);
    Bild.SetFontBold(true);

    for (int i = 0; i < 8; ++i) {
        auto* k = new RichtungKnopf(this);
        k->setObjectName(QStringLiteral("Richtung%1").arg(i));
        k->Caption = RichtungBeschriftungen[static_cast<std::size_t>(i)];
        k->setText(PfeilText(k->Caption));
        // The left button's action: pan and picture zoom.
        connect(k, &QPushButton::pressed, this, [this, i] { Richtung_MouseDown(i); });
        richtung_[static_cast<std::size_t>(i)] = k;
    }
    ausserhalb_ = new RichtungKnopf(this);
    ausserhalb_->hide();

    pbxKoordinaten = new BildBox(this);
    pbxKoordinaten->setObjectName(QStringLiteral("pbxKoordinaten"));
    pbxKoordinaten->setGeometry(koordinatenAnfang());
    pbxKoordinaten->Bild.SetFontName(QStringLiteral("Arial"));
    pbxKoordinaten->Bild.SetFontSize(12);
    pbxKoordinaten->Bild.SetFontBold(true);
    pbxKoordinaten->hide();

    picStatistikZeit = new BildBox(this);
    picStatistikZeit->setObjectName(QStringLiteral("picStatistikZeit"));
    picStatistikZeit->Bild.BackColor = 0x00C0E0FFu;
    picStatistikZeit->hide();

    ZielBild_Darstellung = new BildAnzeige(this);
    ZielBild_Darstellung->setObjectName(QStringLiteral("ZielBild_Darstellung"));
    ZielBild_Darstellung->hide();
    // A left press and a click both show the current zoom step again.
    ZielBild_Darstellung->BeiMausDruck = [this] { ZoomStufeAuffrischen(); };
    ZielBild_Darstellung->BeiKlick = [this] { ZoomStufeAuffrischen(); };

    MausKonventionInstallieren(this);

    // Load: both flags cleared. A new window holds no target picture yet: the zone setting
    // of the last load is one no setting has, so the first showing of a picture target
    // loads its pictures whatever the setting is (a lane starting with the plain picture
    // would otherwise show none and score every hit 0). The margin is laid out by the lane
    // layout, which start-up runs right after creating the window (and after every size
    // change).
    Ausdruck = false;
    mZielbildNeuLaden = 0;
    TrefferZoneGeladen = KeineTrefferZoneGeladen;
}

ScheibeForm::~ScheibeForm() = default;

void ScheibeForm::bildAngleichen()
{
    Bild.Groesse(size(), logicalDpiY());
}

double ScheibeForm::LeftVon(const QWidget& w) const
{
    return width() > 0 ? w.x() * ScaleWidth / width() : 0;
}
double ScheibeForm::TopVon(const QWidget& w) const
{
    return height() > 0 ? w.y() * ScaleHeight / height() : 0;
}
double ScheibeForm::WidthVon(const QWidget& w) const
{
    return width() > 0 ? w.width() * ScaleWidth / width() : 0;
}
double ScheibeForm::HeightVon(const QWidget& w) const
{
    return height() > 0 ? w.height() * ScaleHeight / height() : 0;
}

void ScheibeForm::platzieren(QWidget& w, double Links, double Oben, double Breite, double Hoehe)
{
    if (!(ScaleWidth > 0) || !(ScaleHeight > 0))
        return;
    const double kx = width() / ScaleWidth;
    const double ky = height() / ScaleHeight;
    const int l = static_cast<int>(std::lround(Links * kx));
    const int t = static_cast<int>(std::lround(Oben * ky));
    const int r = static_cast<int>(std::lround((Links + Breite) * kx));
    const int b = static_cast<int>(std::lround((Oben + Hoehe) * ky));
    w.setGeometry(l, t, std::max(0, r - l), std::max(0, b - t));
}

void ScheibeForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Bild.Bild());
}

void ScheibeForm::mousePressEvent(QMouseEvent* event)
{
    // Right and middle are taken by the lane windows' mouse convention; any other button
    // undoes the pan at the same zoom step.
    (void)event;
    ZentrumX = MittelPunkt;
    ZentrumY = MittelPunkt;
    Scheiben_Aufbau();
}

// ---- redraw -----------------------------------------------------------------------------

void ScheibeForm::Scheiben_Aufbau()
{
    bildAngleichen();
    const int art = DefGanz(AktScheibe.ScheibenArt);
    switch (art) {
    case 0:
    case 3:
    case 4:
    case 5:
        Bild.Cls();
        RingScheibeZeichnen();
        if (art == 4)
            StatistikOSPBerechnen();
        break;
    case 1:
    case 2:
    case 6:
    case 7:
        Bild.Cls();
        TrefferZonenScheibe_darstellen(0);
        if (art == 1)
            Bedienfeld().KST_Knopf();
        else if (art == 6)
            Bedienfeld().dZORM_Knopf();
        break;
    case 2000:
    case 2100:
    case 3000:
    case 3100:
        Bild.Cls();
        UniversalTarget_darstellen(-1);
        break;
    default:
        RingScheibeZeichnen();
        break;
    }
    Rand_Beschriftung();
    KoordinatenAusgabe();
    update();
}

void ScheibeForm::KnoepfeBerrechnen()
{
    // Without a card width (the built-in target of a first start) the unzoomed width the
    // start-up set stays: a width of 0 would leave the view without a scale.
    const double karton = DefZahl(AktScheibe.KartonBreite);
    SichtBreite = karton > 0 ? karton : SichtBreiteBasis;
    SichtBreiteBasis = SichtBreite;
    FlaecheProzent = 90;
    RandProzent = static_cast<int16_t>(vb::Int((100 - FlaecheProzent) / 2.0));
    ZoomIndex = 0;
    AutoZoomBerechnen(-1);

    const double rand = RandBreite;
    const double m = MittelPunkt - vb::Int(RandBreite / 2.0);
    const double e = SichtBreite - RandBreite;
    const double platz[8][2] = {{0, 0}, {m, 0}, {e, 0}, {e, m}, {e, e}, {m, e}, {0, e}, {0, m}};
    for (int i = 0; i < 8; ++i)
        platzieren(Richtung(i), platz[i][0], platz[i][1], rand, rand);

    const RichtungKnopf& ecke = Richtung(0);
    if (ScaleWidth > 0 && ScaleHeight > 0)
        platzieren(*pbxKoordinaten, LeftVon(ecke) + WidthVon(ecke), TopVon(ecke) + HeightVon(ecke),
                   WidthVon(*pbxKoordinaten), HeightVon(*pbxKoordinaten));
    pbxKoordinaten->setVisible(LinienEinstellungen.Koordinaten == 1);
}

void ScheibeForm::Rand_Beschriftung()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const struct {
        uint8_t an;
        int knopf;
        QString text;
    } beschriftungen[] = {
        {e.DisziplinAnzeige, 0, DefText(AktWettbewerb.Bezeichnung)},
        {e.ProbeMatchAnzeige, 1, ProbeAktiv() ? Sprache.Bedienfeld.Probe : Sprache.Bedienfeld.Match},
        {e.ScheibeAnzeige, 6, DefText(AktScheibe.Bezeichnung)},
        {e.WaffenAnzeige, 5, DefText(AktWaffe.Bezeichnung)},
    };
    for (const auto& b : beschriftungen) {
        if (b.an != 1)
            continue;
        const RichtungKnopf& anker = Richtung(b.knopf);
        Bild.CurrentX = LeftVon(anker) + 1.1 * WidthVon(anker);
        Bild.CurrentY = TopVon(anker) + 0.1 * HeightVon(anker);
        Bild.SetFontSize(12);
        Bild.SetFontBold(true);
        Bild.ForeColor = FarbCode(e.BedienfeldFarbe);
        Bild.Print(b.text);
    }
}

void ScheibeForm::KoordinatenAusgabe()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.Koordinaten != 1) {
        pbxKoordinaten->hide();
        return;
    }
    pbxKoordinaten->show();
    pbxKoordinaten->GroesseAngleichen();
    Zeichnung& z = pbxKoordinaten->Bild;
    z.Cls();
    pbxKoordinaten->Refresh();
    if (AktDaten.Index < 0)
        return;
    const int i = static_cast<int>(AktDaten.MarkSchuss);
    if (!SchussDaten::GueltigesElement(i))
        return;
    QString einheit;
    const double x = InMassEinheit(Dezimal(AktDaten.X_Pos[static_cast<std::size_t>(i)]), e.MassEinheit, einheit);
    const double y = InMassEinheit(Dezimal(AktDaten.Y_Pos[static_cast<std::size_t>(i)]), e.MassEinheit, einheit);
    z.Print(QStringLiteral("X/W : ") + vb::CStr(x) + QLatin1Char(' ') + einheit);
    z.Print(QStringLiteral("Y/E : ") + vb::CStr(y) + QLatin1Char(' ') + einheit);
}

void ScheibeForm::Hardcopy_CaptureClientRegion(double X, double Y, double B, double h)
{
    Hardcopy.Picture = QImage();
    if (!(Zielbild.ScaleWidth > 0) || !(Zielbild.ScaleHeight > 0) || Zielbild.Picture.isNull())
        return;
    const double kx = Zielbild.Picture.width() / Zielbild.ScaleWidth;
    const double ky = Zielbild.Picture.height() / Zielbild.ScaleHeight;
    Hardcopy.ScaleWidth = B;
    Hardcopy.ScaleHeight = h;
    // The crop stays within the picture's measure: a square view over a wide picture, or a
    // pan past its edge, takes a crop somewhat beyond the picture (what lies off it stays
    // empty), but never more than twice its longer side. A scale that would make it larger
    // (a header whose card size is far off the picture's) leaves the background out instead
    // of taking memory by the gigabyte.
    const double links = std::round(X * kx);
    const double oben = std::round(Y * ky);
    const double breite = std::round(B * kx);
    const double hoehe = std::round(h * ky);
    const double grenze = 2.0 * std::max(Zielbild.Picture.width(), Zielbild.Picture.height());
    const auto ganzzahlig = [](double wert) { return std::abs(wert) < double(1 << 30); };
    if (!(breite <= grenze) || !(hoehe <= grenze) || !ganzzahlig(links) || !ganzzahlig(oben)) {
        Diagnose().Eintragen(0, QStringLiteral("Zielbild: Ausschnitt groesser als das Bild, Hintergrund bleibt weg: ") +
                                    vb::Str(B) + QLatin1Char(';') + vb::Str(h));
        return;
    }
    const QRect quelle(static_cast<int>(links), static_cast<int>(oben), static_cast<int>(breite), static_cast<int>(hoehe));
    // The whole picture is shared, not copied: the hits are drawn into it in place and
    // the crop is taken again after each drawing.
    if (quelle == Zielbild.Picture.rect())
        Hardcopy.Picture = Zielbild.Picture;
    else if (quelle.width() > 0 && quelle.height() > 0)
        Hardcopy.Picture = Zielbild.Picture.copy(quelle);
}

void ScheibeForm::Capture()
{
    Capture(0, 0, ScaleWidth, ScaleHeight);
}

void ScheibeForm::Capture(double Links, double Oben, double Breite, double Hoehe)
{
    // A printed picture shows the target only: the direction buttons over the view stay
    // out of it.
    std::vector<QWidget*> verborgen;
    for (RichtungKnopf* k : richtung_)
        if (k && !k->isHidden()) {
            k->setVisible(false);
            verborgen.push_back(k);
        }
    struct Zurueck {
        std::vector<QWidget*>& w;
        ~Zurueck()
        {
            for (QWidget* k : w)
                k->setVisible(true);
        }
    } zurueck{verborgen};
    if (!(ScaleWidth > 0) || !(ScaleHeight > 0)) {
        capture_ = grab().toImage();
    } else {
        const double kx = width() / ScaleWidth;
        const double ky = height() / ScaleHeight;
        const QRect r(static_cast<int>(std::lround(Links * kx)), static_cast<int>(std::lround(Oben * ky)),
                      static_cast<int>(std::lround(Breite * kx)), static_cast<int>(std::lround(Hoehe * ky)));
        capture_ = grab(r).toImage();
    }
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    captureBreite_ = capture_.width() * 2540.0 / dpiX;
    captureHoehe_ = capture_.height() * 2540.0 / dpiY;
}

void ScheibeZuruecksetzen()
{
    ZoomIndex = 0;
    SichtBreite = 0;
    SichtBreiteBasis = 0;
    BezugsRingFaktor = 0;
    FlaecheProzent = 0;
    RandProzent = 0;
    ScheibeDruckLayout = 0;
    AktScheibenIndex = 0;
    ZielbildBasisDatei = QString{};
    PanRichtungX = std::array<int16_t, 9>{};
    PanRichtungY = std::array<int16_t, 9>{};
    UniversalObjektEbeneVergessen();
    // The window itself stays loaded; its print mode and its record start afresh.
    if (auto* f = dynamic_cast<ScheibeForm*>(Fenster::Suchen(QString::fromLatin1(ScheibeForm::FormName)))) {
        f->Ausdruck = false;
        f->mZielbildNeuLaden = 0;
        f->TrefferZoneGeladen = KeineTrefferZoneGeladen;
        f->Picture = QImage();
        f->Zielbild = {};
        f->Hitzone = {};
        f->Hardcopy = {};
        f->Zielbild1 = {};
        f->Zielbild2 = {};
        for (int i = 0; i < 2; ++i) {
            f->lbxScheibe[i].clear();
            f->lbxObjekte[i].clear();
            f->lbxAuswertung[i].clear();
            f->lbxZoomLevels[i].clear();
        }
        f->ZielBild_Darstellung->SetPicture(QImage());
        f->ZoomLeft = f->ZoomTop = f->ZoomWidth = f->ZoomHeight = 0;
        f->Bild.Aufzeichnung.clear();
        // The margin layout moves the readout and keeps its size, so a size it lost once
        // would stay lost: it starts again as loaded.
        f->pbxKoordinaten->setGeometry(koordinatenAnfang());
        f->pbxKoordinaten->hide();
    }
}

} // namespace rux
