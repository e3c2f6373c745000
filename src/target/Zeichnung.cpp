#include "target/Zeichnung.h"

#include "target/Farbe.h"

#include <QPainter>
#include <cmath>

namespace rux {

namespace {

Qt::BrushStyle Muster(int FillStyle)
{
    switch (FillStyle) {
    case Zeichnung::Voll: return Qt::SolidPattern;
    case Zeichnung::Waagrecht: return Qt::HorPattern;
    case Zeichnung::Senkrecht: return Qt::VerPattern;
    case Zeichnung::AufwaertsDiagonal: return Qt::BDiagPattern;
    case Zeichnung::AbwaertsDiagonal: return Qt::FDiagPattern;
    case Zeichnung::Kreuz: return Qt::CrossPattern;
    case Zeichnung::DiagonalKreuz: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

} // namespace

Zeichnung::Zeichnung() = default;

Zeichnung::~Zeichnung()
{
    beenden();
}

void Zeichnung::Groesse(QSize Pixel, double Dpi)
{
    if (Dpi > 0 && Dpi != dpi_) {
        dpi_ = Dpi;
        schriften_.clear();
    }
    if (Pixel == bild_.size())
        return;
    beenden();
    bild_ = QImage(Pixel.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    bild_.fill(FarbeAusNummer(BackColor));
}

void Zeichnung::SetFontSize(double Punkte)
{
    const double pixel = std::round(Punkte * dpi_ / 72.0);
    fontSize_ = pixel * 72.0 / dpi_;
}

const Zeichnung::Schrift& Zeichnung::schrift()
{
    const int pixel = std::max(1, static_cast<int>(std::lround(fontSize_ * dpi_ / 72.0)));
    const auto schluessel = std::make_tuple(fontName_, pixel, fontBold_);
    auto it = schriften_.find(schluessel);
    if (it == schriften_.end()) {
        QFont f(fontName_);
        f.setPixelSize(pixel);
        f.setBold(fontBold_);
        f.setStyleStrategy(QFont::NoAntialias);
        it = schriften_.emplace(schluessel, Schrift{f, QFontMetricsF(f)}).first;
    }
    return it->second;
}

QPainter& Zeichnung::maler()
{
    if (!maler_) {
        maler_ = std::make_unique<QPainter>(&bild_);
        maler_->setRenderHint(QPainter::Antialiasing, false);
        maler_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *maler_;
}

void Zeichnung::beenden()
{
    if (maler_) {
        maler_->end();
        maler_.reset();
    }
}

bool Zeichnung::zeichenbar() const
{
    return ScaleWidth > 0 && ScaleHeight > 0 && !bild_.isNull() && std::isfinite(ScaleWidth)
        && std::isfinite(ScaleHeight);
}

Zeichnung::Zustand Zeichnung::AktuellerZustand() const
{
    return Zustand{ForeColor, FillColor, FillStyle, DrawWidth, fontSize_, fontBold_, fontName_};
}

void Zeichnung::aufzeichnen(Art art, double x1, double y1, double x2, double y2, double r, const QString& text)
{
    if (Aufzeichnen)
        Aufzeichnung.push_back(Primitiv{art, x1, y1, x2, y2, r, text, AktuellerZustand()});
}

void Zeichnung::Cls()
{
    if (Aufzeichnen) {
        std::erase_if(Aufzeichnung, [](const Primitiv& p) { return p.art != Art::Cls; });
        aufzeichnen(Art::Cls, 0, 0, 0, 0, 0, QString());
    }
    beenden();
    bild_.fill(FarbeAusNummer(BackColor));
    CurrentX = 0;
    CurrentY = 0;
}

void Zeichnung::Line(double x1, double y1, double x2, double y2)
{
    if (!zeichenbar())
        return;
    aufzeichnen(Art::Linie, x1, y1, x2, y2, 0, QString());
    QPainter& p = maler();
    p.setPen(QPen(FarbeAusNummer(ForeColor), std::max(1, DrawWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2)));
    CurrentX = x2;
    CurrentY = y2;
}

void Zeichnung::kasten(Art art, double x1, double y1, double x2, double y2)
{
    if (!zeichenbar())
        return;
    aufzeichnen(art, x1, y1, x2, y2, 0, QString());
    QPainter& p = maler();
    const QColor linie = FarbeAusNummer(ForeColor);
    p.setPen(QPen(linie, std::max(1, DrawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (art == Art::Kasten)
        p.setBrush(linie);
    else
        p.setBrush(QBrush(FarbeAusNummer(FillColor), Muster(FillStyle)));
    p.drawRect(QRectF(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2))).normalized());
    CurrentX = x2;
    CurrentY = y2;
}

void Zeichnung::LineBF(double x1, double y1, double x2, double y2)
{
    kasten(Art::Kasten, x1, y1, x2, y2);
}

void Zeichnung::LineB(double x1, double y1, double x2, double y2)
{
    kasten(Art::Rahmen, x1, y1, x2, y2);
}

void Zeichnung::Circle(double x, double y, double r)
{
    if (!zeichenbar())
        return;
    aufzeichnen(Art::Kreis, x, y, 0, 0, r, QString());
    QPainter& p = maler();
    p.setPen(QPen(FarbeAusNummer(ForeColor), std::max(1, DrawWidth)));
    p.setBrush(QBrush(FarbeAusNummer(FillColor), Muster(FillStyle)));
    const double rp = std::fabs(px(r));
    p.drawEllipse(QPointF(px(x), py(y)), rp, rp);
    CurrentX = x;
    CurrentY = y;
}

void Zeichnung::Print(const QString& Text)
{
    if (!zeichenbar())
        return;
    aufzeichnen(Art::Text, CurrentX, CurrentY, 0, 0, 0, Text);
    const Schrift& s = schrift();
    QPainter& p = maler();
    p.setFont(s.font);
    p.setPen(FarbeAusNummer(ForeColor));
    p.drawText(QPointF(px(CurrentX), py(CurrentY) + s.metrik.ascent()), Text);
    CurrentY += TextHeight(Text);
    CurrentX = 0;
}

double Zeichnung::TextWidth(const QString& Text)
{
    if (bild_.width() <= 0)
        return 0;
    return schrift().metrik.horizontalAdvance(Text) * ScaleWidth / bild_.width();
}

double Zeichnung::TextHeight(const QString& Text)
{
    (void)Text;
    if (bild_.height() <= 0)
        return 0;
    return schrift().metrik.height() * ScaleHeight / bild_.height();
}

const QImage& Zeichnung::Bild()
{
    beenden();
    return bild_;
}

void Zeichnung::BildSetzen(const QImage& Bild)
{
    beenden();
    if (Bild.isNull())
        return;
    QPainter p(&bild_);
    p.drawImage(QRect(QPoint(0, 0), bild_.size()), Bild);
}

} // namespace rux
