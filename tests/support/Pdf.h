#pragma once
// Looks into printed PDF files with poppler's tools: the text of a file, its pages
// rendered as pictures at 10 pixels a millimetre, and where the ink lies on a page.
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace ruxtest {

// The text of the PDF file (pdftotext -layout), empty when it cannot be read.
inline QString PdfText(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pixels per millimetre of PdfSeite.
constexpr double PdfPixelProMm = 10.0;

// Page n (from 1) of the PDF file as a picture at 254 dpi; null when it cannot be rendered.
inline QImage PdfSeite(const QString& datei, int n = 1)
{
    QTemporaryDir dir;
    const QString stamm = dir.filePath(QStringLiteral("seite"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                         QString::number(n), QStringLiteral("-singlefile"), datei, stamm});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(stamm + QStringLiteral(".png"));
}

// The smallest rectangle holding every pixel for which treffer is true (null when none).
inline QRect Umriss(const QImage& bild, const std::function<bool(QRgb)>& treffer)
{
    QRect r;
    const QImage b = bild.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x)
            if (treffer(zeile[x]))
                r |= QRect(x, y, 1, 1);
    }
    return r;
}

// Pixels that are clearly not white.
inline bool Tinte(QRgb c)
{
    return qGray(c) < 160;
}

} // namespace ruxtest
