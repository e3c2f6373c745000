#pragma once
// Pictures of a hit-zone target made for the tests: a zone map in the exact zone colours
// with anti-aliased edges, which is also the "HZ_" picture, and a plain grey picture.
//
// The zone map of w x h pixels, m = the smaller side: a white card; around the centre a
// disc of value 5 (yellow) of radius 0.3 m, inside it a disc of value 10 (green) of radius
// 0.1 m, and a small disc of value 3 (blue) of radius 0.03 m centred 0.22 m above the centre.
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>

namespace ruxtest {

// A bitmap's header and a few bytes of pixels: the header claims the size, the file holds
// almost none of it (the reader fills the rest).
inline QByteArray BitmapKopf(int32_t breite, int32_t hoehe)
{
    QByteArray b;
    const auto u16 = [&b](uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&u16](uint32_t v) { u16(uint16_t(v & 0xFFFF)), u16(uint16_t(v >> 16)); };
    b.append("BM");
    u32(70), u32(0), u32(54);
    u32(40), u32(uint32_t(breite)), u32(uint32_t(hoehe)), u16(1), u16(24), u32(0), u32(16), u32(0), u32(0), u32(0), u32(0);
    b.append(16, char(0x7F));
    return b;
}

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
