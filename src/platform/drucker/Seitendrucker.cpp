/*
 * Paints text lines and pictures given in millimetres onto a QPrinter, as one document at a time.
 * Print and PaintPicture both call beginnen(), which chooses PDF or queue from the settings and
 * starts the painter if no document is open; EndDoc or KillDoc ends it and returns the position to
 * 0,0. While dok_ is set, measuring uses its printer, otherwise a 1200 dpi image. A PDF is written
 * under a temporary name and gets its final one only after the painter has ended well.
 */
#include "platform/drucker/Seitendrucker.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/drucker/Pfeile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace rux::platform {

namespace {

const QString Abschnitt = QStringLiteral("Seitendrucker");
// Log group that is always written: a print that goes nowhere must be visible.
constexpr int LogGruppe = 0;

void melden(const QString& text)
{
    Log(LogGruppe, QStringLiteral("Seitendrucker: ") + text);
}

// Folder of the PDF documents.
QString PdfOrdner()
{
    const QString ordner = PlatformSetting(Abschnitt, QStringLiteral("PdfOrdner")).trimmed();
    if (ordner.isEmpty())
        return ProgramFolder();
    // An absolute PdfOrdner is kept as it is; only a relative one is placed under the program
    // folder.
    return QDir(ProgramFolder()).absoluteFilePath(ordner);
}

// The next free name Ausdruck_<n>.pdf of the folder: one above the highest there.
QString NaechsteDatei(const QString& ordner)
{
    static const QRegularExpression muster(QStringLiteral("^Ausdruck_(\\d+)\\.pdf$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // With Ausdruck_0003.pdf and Ausdruck_0007.pdf present the result is Ausdruck_0008.pdf: gaps
    // are not refilled. An empty folder gives 0001, and after 9999 the number simply grows to five
    // digits.
    qint64 hoechste = 0;
    const QStringList namen = QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QString& n : namen) {
        const auto m = muster.match(n);
        if (m.hasMatch())
            hoechste = std::max(hoechste, m.captured(1).toLongLong());
    }
    return QDir(ordner).filePath(QStringLiteral("Ausdruck_%1.pdf").arg(hoechste + 1, 4, 10, QLatin1Char('0')));
}

// Text measured here when no document is open: the resolution of a PDF document.
QImage MessBild()
{
    QImage bild(1, 1, QImage::Format_RGB32);
    // 1200 / 0.0254 is 47244.09, rounded to 47244 dots per metre, which Qt reports back as 1200
    // dpi.
    constexpr int punkteProMeter = static_cast<int>(1200 / 0.0254 + 0.5);
    bild.setDotsPerMeterX(punkteProMeter);
    bild.setDotsPerMeterY(punkteProMeter);
    return bild;
}

} // namespace

// The painter is declared after the printer, so it is destroyed first, while the device it paints
// on still exists.
struct SeitendruckerModul::Dokument {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QString pdfZiel;   // final name of a PDF document
    QString pdfTeil;   // the file the PDF is written to until it is complete
};

SeitendruckerModul::SeitendruckerModul() = default;
SeitendruckerModul::~SeitendruckerModul()
{
    // A document still open here is dropped, not sent. Inside a destructor the call reaches this
    // class's own KillDoc, not an override.
    KillDoc();
}

bool SeitendruckerModul::DokumentOffen() const
{
    return dok_ != nullptr;
}

bool SeitendruckerModul::beginnen()
{
    if (dok_)
        return true;
    // Kept local until the painter has started, so a failure leaves dok_ empty and the next output
    // tries again from the beginning.
    auto d = std::make_unique<Dokument>();
    d->printer.setDocName(QStringLiteral("rux"));
    const QString ausgabe = PlatformSetting(Abschnitt, QStringLiteral("Ausgabe")).trimmed();
    if (ausgabe.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        const QString ordner = PdfOrdner();
        if (!QDir().mkpath(ordner)) {
            melden(QStringLiteral("PDF-Ordner fehlt: ") + ordner);
            return false;
        }
        d->pdfZiel = NaechsteDatei(ordner);
        d->pdfTeil = d->pdfZiel + QStringLiteral(".teil");
        // Set explicitly, because Qt derives PDF only from a name ending in .pdf and this one ends
        // in .teil.
        d->printer.setOutputFormat(QPrinter::PdfFormat);
        d->printer.setOutputFileName(d->pdfTeil);
        d->printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                             QPageLayout::Millimeter));
    } else {
        QString queue = PlatformSetting(Abschnitt, QStringLiteral("Warteschlange")).trimmed();
        if (queue.isEmpty())
            queue = QPrinterInfo::defaultPrinterName();
        if (queue.isEmpty() || QPrinterInfo::printerInfo(queue).isNull()) {
            melden(queue.isEmpty() ? QStringLiteral("kein Standarddrucker")
                                   : QStringLiteral("Drucker nicht gefunden: ") + queue);
            return false;
        }
        d->printer.setOutputFormat(QPrinter::NativeFormat);
        d->printer.setPrinterName(queue);
    }
    if (!d->painter.begin(&d->printer)) {
        melden(QStringLiteral("Dokument kann nicht beginnen"));
        if (!d->pdfTeil.isEmpty())
            QFile::remove(d->pdfTeil);
        return false;
    }
    dok_ = std::move(d);
    return true;
}

bool IstPfeilSchrift(const QString& Name)
{
    return Name.trimmed().compare(QLatin1String("Wingdings 3"), Qt::CaseInsensitive) == 0;
}

QFont SeitendruckerModul::schrift() const
{
    // Qt refuses a point size of zero or less, so 1 stands in for it.
    const double punkte = FontSize > 0 ? FontSize : 1;
    if (IstPfeilSchrift(FontName))
        return PfeilSchrift(punkte, false);
    QFont f(FontName);
    f.setPointSizeF(punkte);
    return f;
}

const QPaintDevice& SeitendruckerModul::messGeraet() const
{
    static const QImage bild = MessBild();
    if (dok_)
        return dok_->printer;
    return bild;
}

double SeitendruckerModul::mmProPunkt() const
{
    const int dpi = messGeraet().logicalDpiY();
    // Font metrics on this device come in dots; at 1200 dpi one dot is 25.4 / 1200, about 0.0212
    // mm.
    return 25.4 / (dpi > 0 ? dpi : 1200);
}

double SeitendruckerModul::TextWidth(const QString& Text) const
{
    // Measures the arrows instead of the letters, so the width matches what Print draws.
    const QString gedruckt = IstPfeilSchrift(FontName) ? PfeilText(Text) : Text;
    return QFontMetricsF(schrift(), &messGeraet()).horizontalAdvance(gedruckt) * mmProPunkt();
}

double SeitendruckerModul::TextHeight(const QString& Text) const
{
    (void)Text;  // one line: the font's line height
    return QFontMetricsF(schrift(), &messGeraet()).height() * mmProPunkt();
}

double SeitendruckerModul::SeitenBreite() const
{
    if (dok_) {
        const double b = dok_->printer.pageLayout().paintRect(QPageLayout::Millimeter).width();
        if (b > 0)
            return b;
    }
    return 210;
}

// With no document open, this follows the same settings as beginnen(), so a caller can plan a page
// before its first output without starting a document.
double SeitendruckerModul::SeitenHoehe() const
{
    constexpr double A4Hoehe = 297.0;
    if (dok_)
        return dok_->printer.pageLayout().paintRect(QPageLayout::Millimeter).height();
    const QString ausgabe = PlatformSetting(Abschnitt, QStringLiteral("Ausgabe")).trimmed();
    if (ausgabe.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return A4Hoehe;
    QString queue = PlatformSetting(Abschnitt, QStringLiteral("Warteschlange")).trimmed();
    if (queue.isEmpty())
        queue = QPrinterInfo::defaultPrinterName();
    if (queue.isEmpty() || QPrinterInfo::printerInfo(queue).isNull())
        return A4Hoehe;
    // Serves only to read the queue's page layout; no painter is started on it, so no job arises.
    QPrinter p(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    const double h = p.pageLayout().paintRect(QPageLayout::Millimeter).height();
    return h > 0 ? h : A4Hoehe;
}

bool SeitendruckerModul::Print(const QString& Text)
{
    if (!beginnen())
        return false;
    const QFont f = schrift();
    QPainter& p = dok_->painter;
    p.setFont(f);
    p.setPen(Qt::black);
    const double k = 1.0 / mmProPunkt();
    const QFontMetricsF m(f, &dok_->printer);
    // CurrentY is the top of the line but drawText expects the baseline, hence the added ascent.
    // At 1200 dpi k is about 47.24, so a CurrentY of 10 mm lies about 472 dots down.
    p.drawText(QPointF(CurrentX * k, CurrentY * k + m.ascent()), IstPfeilSchrift(FontName) ? PfeilText(Text) : Text);
    CurrentX = 0;
    // The height depends on the font alone, so an empty Text also moves down one line. No new page
    // is started here, however far CurrentY goes.
    CurrentY += TextHeight(QStringLiteral("-"));
    return true;
}

bool SeitendruckerModul::PaintPicture(const QImage& Bild, double x, double y, double Breite, double Hoehe)
{
    // Checked before beginnen(), so a refused picture does not open a document. The negated
    // comparisons also turn away NaN sizes.
    if (Bild.isNull() || !(Breite > 0) || !(Hoehe > 0)) {
        melden(QStringLiteral("kein Bild"));
        return false;
    }
    if (!beginnen())
        return false;
    const double k = 1.0 / mmProPunkt();
    dok_->painter.drawImage(QRectF(x * k, y * k, Breite * k, Hoehe * k), Bild);
    return true;
}

bool SeitendruckerModul::EndDoc()
{
    if (!dok_)
        return true;
    // Taken out of dok_ first, so the document counts as closed whatever the outcome, and the next
    // output begins a new one.
    std::unique_ptr<Dokument> d = std::move(dok_);
    // Ending the painter completes the output, so it must come before the PDF is renamed.
    bool ok = d->painter.end();
    if (!d->pdfZiel.isEmpty()) {
        // QFile::rename does not overwrite: if the target name has been taken meanwhile, the
        // document fails and its partial file is removed. letzteDatei_ then keeps the previous
        // document's name.
        if (ok && QFile::rename(d->pdfTeil, d->pdfZiel)) {
            letzteDatei_ = d->pdfZiel;
        } else {
            ok = false;
            QFile::remove(d->pdfTeil);
            melden(QStringLiteral("PDF nicht geschrieben: ") + d->pdfZiel);
        }
    } else if (!ok) {
        melden(QStringLiteral("Auftrag nicht angenommen: ") + d->printer.printerName());
    }
    CurrentX = 0;
    CurrentY = 0;
    return ok;
}

void SeitendruckerModul::KillDoc()
{
    if (!dok_)
        return;
    // Aborted before the painter ends, since ending it normally would complete the job. The
    // partial PDF is removed after that, once painting is over.
    dok_->printer.abort();
    dok_->painter.end();
    if (!dok_->pdfTeil.isEmpty())
        QFile::remove(dok_->pdfTeil);
    dok_.reset();
    CurrentX = 0;
    CurrentY = 0;
}

namespace {
// Not owned; null means the static printer in Printer() is used.
SeitendruckerModul* ersatz = nullptr;
}

SeitendruckerModul& Printer()
{
    if (ersatz)
        return *ersatz;
    static SeitendruckerModul p;
    return p;
}

void PrinterErsetzen(SeitendruckerModul* p)
{
    // Only the pointer changes: a document open on the previous printer stays open there.
    ersatz = p;
}

} // namespace rux::platform
