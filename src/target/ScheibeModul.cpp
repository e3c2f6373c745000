#include "target/Scheibe.h"

#include "config/Diagnose.h"
#include "platform/vb.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <vector>

namespace rux {

namespace {

// Logical dots per inch of the primary screen, as a window on it has them.
int BildschirmDpi(bool Waagrecht)
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const int dpi = qRound(Waagrecht ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY());
        if (dpi > 0)
            return dpi;
    }
    return 96;
}

} // namespace

QRect ScheibeForm::KoordinatenAnfang()
{
    const double dpi = [] {
        if (const QScreen* s = QGuiApplication::primaryScreen())
            if (s->logicalDotsPerInchX() > 0)
                return s->logicalDotsPerInchX();
        return 96.0;
    }();
    const auto tw = [dpi](double twips) { return qRound(twips * dpi / 1440.0); };
    return QRect(tw(0), tw(0), tw(3000), tw(600));
}


// ---- controls ---------------------------------------------------------------------------

ScheibenElement::ScheibenElement(ScheibeForm& Modul)
    : modul_(Modul)
{
}

void ScheibenElement::setGeometry(const QRect& r)
{
    const QRect neu(r.topLeft(), r.size().expandedTo(QSize(0, 0)));
    if (neu == geometrie_)
        return;
    geometrie_ = neu;
    emit Geaendert();
}

void ScheibenElement::setVisible(bool sichtbar)
{
    if (verborgen_ == !sichtbar)
        return;
    verborgen_ = !sichtbar;
    emit Geaendert();
}

void BildBox::GroesseAngleichen()
{
    Bild.Groesse(size(), modul_.logicalDpiY());
    // A picture box measures in twips.
    Bild.Skala(width() * 1440.0 / modul_.logicalDpiX(), height() * 1440.0 / modul_.logicalDpiY());
}

void BildFeld::SetPicture(const QImage& Bild)
{
    bild_ = Bild;
    emit Geaendert();
}

// ---- module -----------------------------------------------------------------------------

ScheibeForm& Scheibe()
{
    static ScheibeForm* modul = new ScheibeForm;
    return *modul;
}

ScheibeForm::ScheibeForm()
    : dpiX_(BildschirmDpi(true))
    , dpiY_(BildschirmDpi(false))
{
    setObjectName(QString::fromLatin1(FormName));
    Bild.SetFontName(QStringLiteral("Arial"));
    Bild.SetFontSize(20.25);
    Bild.SetFontBold(true);

    for (int i = 0; i < 8; ++i) {
        auto* k = new RichtungKnopf(*this);
        k->setParent(this);
        k->setObjectName(QStringLiteral("Richtung%1").arg(i));
        k->Caption = RichtungBeschriftungen[static_cast<std::size_t>(i)];
        k->show();
        richtung_[static_cast<std::size_t>(i)] = k;
    }
    ausserhalb_ = new RichtungKnopf(*this);
    ausserhalb_->setParent(this);

    pbxKoordinaten = new BildBox(*this);
    pbxKoordinaten->setParent(this);
    pbxKoordinaten->setObjectName(QStringLiteral("pbxKoordinaten"));
    pbxKoordinaten->setGeometry(KoordinatenAnfang());
    pbxKoordinaten->Bild.SetFontName(QStringLiteral("Arial"));
    pbxKoordinaten->Bild.SetFontSize(12);
    pbxKoordinaten->Bild.SetFontBold(true);

    picStatistikZeit = new BildBox(*this);
    picStatistikZeit->setParent(this);
    picStatistikZeit->setObjectName(QStringLiteral("picStatistikZeit"));
    picStatistikZeit->Bild.BackColor = 0x00C0E0FFu;

    ZielBild_Darstellung = new BildFeld(*this);
    ZielBild_Darstellung->setParent(this);
    ZielBild_Darstellung->setObjectName(QStringLiteral("ZielBild_Darstellung"));

    // Both flags cleared. A new view holds no target picture yet: the zone setting of the
    // last load is one no setting has, so the first showing of a picture target loads its
    // pictures whatever the setting is (a lane starting with the plain picture would
    // otherwise show none and score every hit 0). The margin is laid out by the lane
    // layout, which start-up runs right after creating the window (and after every size
    // change).
    Ausdruck = false;
    mZielbildNeuLaden = 0;
    TrefferZoneGeladen = KeineTrefferZoneGeladen;
}

ScheibeForm::~ScheibeForm() = default;

void ScheibeForm::GeometrieSetzen(const QRect& r)
{
    geometrie_ = QRect(r.topLeft(), r.size().expandedTo(QSize(0, 0)));
    emit GeometrieAngefordert(geometrie_);
}

void ScheibeForm::FensterGemeldet(const QRect& Geometrie, int DpiX, int DpiY)
{
    geometrie_ = Geometrie;
    if (DpiX > 0)
        dpiX_ = DpiX;
    if (DpiY > 0)
        dpiY_ = DpiY;
}

void ScheibeForm::Zeigen()
{
    emit LadenAngefordert();
    emit ZeigenAngefordert(true);
}

void ScheibeForm::Verbergen()
{
    emit ZeigenAngefordert(false);
}

void ScheibeForm::Freigeben(bool An)
{
    emit LadenAngefordert();
    emit FreigabeAngefordert(An);
}

std::vector<const ScheibenElement*> ScheibeForm::Elemente() const
{
    std::vector<const ScheibenElement*> e(richtung_.begin(), richtung_.end());
    e.push_back(ausserhalb_);
    e.push_back(pbxKoordinaten);
    e.push_back(picStatistikZeit);
    e.push_back(ZielBild_Darstellung);
    return e;
}

void ScheibeForm::bildAngleichen()
{
    Bild.Groesse(size(), logicalDpiY());
}

double ScheibeForm::LeftVon(const ScheibenElement& w) const
{
    return width() > 0 ? w.x() * ScaleWidth / width() : 0;
}
double ScheibeForm::TopVon(const ScheibenElement& w) const
{
    return height() > 0 ? w.y() * ScaleHeight / height() : 0;
}
double ScheibeForm::WidthVon(const ScheibenElement& w) const
{
    return width() > 0 ? w.width() * ScaleWidth / width() : 0;
}
double ScheibeForm::HeightVon(const ScheibenElement& w) const
{
    return height() > 0 ? w.height() * ScaleHeight / height() : 0;
}

void ScheibeForm::platzieren(ScheibenElement& w, double Links, double Oben, double Breite, double Hoehe)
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
    // The view as the window shows it, without the direction buttons: a printed picture
    // shows the target only. The controls lie over the image in their order.
    QImage ansicht(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    ansicht.fill(Qt::white);
    {
        QPainter p(&ansicht);
        p.drawImage(0, 0, Bild.Bild());
        for (BildBox* box : {pbxKoordinaten, picStatistikZeit})
            if (!box->isHidden() && !box->geometry().isEmpty()) {
                p.save();
                p.setClipRect(box->geometry());
                p.drawImage(box->pos(), box->Bild.Bild());
                p.restore();
            }
        if (!ZielBild_Darstellung->isHidden() && !ZielBild_Darstellung->Picture().isNull()
            && !ZielBild_Darstellung->geometry().isEmpty())
            p.drawImage(ZielBild_Darstellung->geometry(), ZielBild_Darstellung->Picture());
    }
    if (!(ScaleWidth > 0) || !(ScaleHeight > 0)) {
        capture_ = ansicht;
    } else {
        const double kx = width() / ScaleWidth;
        const double ky = height() / ScaleHeight;
        const QRect r(static_cast<int>(std::lround(Links * kx)), static_cast<int>(std::lround(Oben * ky)),
                      static_cast<int>(std::lround(Breite * kx)), static_cast<int>(std::lround(Hoehe * ky)));
        // A section of no size is no picture (a copy of an empty rectangle would be all of it).
        const QRect teil = r.intersected(ansicht.rect());
        // The whole view is taken as drawn: a copy would hold the picture twice for a moment.
        capture_ = teil.isEmpty() ? QImage() : teil == ansicht.rect() ? ansicht : ansicht.copy(teil);
    }
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    captureBreite_ = capture_.width() * 2540.0 / dpiX;
    captureHoehe_ = capture_.height() * 2540.0 / dpiY;
}

} // namespace rux
