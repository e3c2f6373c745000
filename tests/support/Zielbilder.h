#pragma once
// Pictures of a hit-zone target made for the tests: a zone map in the exact zone colours
// with anti-aliased edges, which is also the "HZ_" picture, and a plain grey picture.
//
// The zone map of w x h pixels, m = the smaller side: a white card; around the centre a
// disc of value 5 (yellow) of radius 0.3 m, inside it a disc of value 10 (green) of radius
// 0.1 m, and a small disc of value 3 (blue) of radius 0.03 m centred 0.22 m above the centre.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

namespace ruxtest {

inline constexpr QRgb ZielbildGrau = 0xFFC0C0C0u;

inline QImage ZonenKarteMalen(QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const double m = std::min(groesse.width(), groesse.height());
    const QPointF mitte(groesse.width() / 2.0, groesse.height() / 2.0);
    p.setBrush(QColor(255, 255, 0));
    p.drawEllipse(mitte, 0.3 * m, 0.3 * m);
    p.setBrush(QColor(0, 255, 0));
    p.drawEllipse(mitte, 0.1 * m, 0.1 * m);
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(mitte - QPointF(0, 0.22 * m), 0.03 * m, 0.03 * m);
    return bild;
}

inline QImage GrauesBildMalen(QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(ZielbildGrau);
    return bild;
}

// Writes <name> (grey) and HZ_<name> (the zone map) into the folder.
inline void ZielbilderSchreiben(const QString& ordner, const QString& name, QSize groesse)
{
    QDir().mkpath(ordner);
    GrauesBildMalen(groesse).save(ordner + QStringLiteral("/") + name, "BMP");
    ZonenKarteMalen(groesse).save(ordner + QStringLiteral("/HZ_") + name, "BMP");
}

} // namespace ruxtest
