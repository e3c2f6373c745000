#pragma once
// The page printer (the lane's "Windows printer"): one document at a time, positions in
// millimetres from the top left of the printable area.
//
// A document begins with its first output (a line of text or a picture) and ends with
// EndDoc, which sends it on. Where it goes is the installation's choice, platform.ini
// [Seitendrucker]:
//   Ausgabe=pdf       each document becomes a new numbered PDF file Ausdruck_<nnnn>.pdf
//                     in the folder PdfOrdner (relative to the program folder; the program
//                     folder itself when missing), A4 with the whole sheet printable;
//   anything else     a job on the CUPS queue Warteschlange, the default queue when empty.
// A document that cannot begin (no printer, no default queue, a folder that cannot be
// written) is a printer error: the operation answers false and the reason goes to the log.
//
// Text is Unicode; the font is taken by name ("Courier New", "Arial" map to their metric
// twins). A printed line starts at CurrentX with the top of its text at CurrentY; after it
// the next line starts at the left edge (CurrentX 0), one line height (the height of "-"
// in the current font) lower.
//
// The font "Wingdings 3" is the lane's arrow font: text printed in it goes through the
// direction-letter helper (Pfeile.h) and is drawn in that helper's font, so a direction
// letter shows as its arrow; other characters print as they are.
#include <QImage>
#include <QString>
#include <memory>

class QFont;
class QPaintDevice;

namespace rux::platform {

class SeitendruckerModul {
public:
    SeitendruckerModul();
    virtual ~SeitendruckerModul();
    SeitendruckerModul(const SeitendruckerModul&) = delete;
    SeitendruckerModul& operator=(const SeitendruckerModul&) = delete;

    // Where the next output goes, mm.
    double CurrentX = 0;
    double CurrentY = 0;
    // Font of the next text: name and size in points.
    QString FontName = QStringLiteral("Courier New");
    double FontSize = 10;

    // Prints Text as one line (see above). False on a printer error.
    virtual bool Print(const QString& Text);
    // Width and height of Text in the current font, mm.
    double TextWidth(const QString& Text) const;
    double TextHeight(const QString& Text) const;
    // Width of the printable area, mm: the open document's, else that of an A4 sheet.
    double SeitenBreite() const;
    // Height of the printable area of a page, mm: the whole A4 sheet for PDF documents,
    // the queue's printable area otherwise (A4 when the queue cannot tell).
    virtual double SeitenHoehe() const;
    // Paints the picture into the rectangle x, y, width, height (mm). False on a printer
    // error or an empty picture.
    virtual bool PaintPicture(const QImage& Bild, double x, double y, double Breite, double Hoehe);
    // Ends the document and sends it on. Without output since the last end there is no
    // document, and nothing happens (true). False when the document could not be written
    // or handed to the queue.
    virtual bool EndDoc();
    // Drops the document begun, unsent.
    virtual void KillDoc();

    // True between the first output and the end of a document.
    virtual bool DokumentOffen() const;
    // The file the last PDF document was written to (empty for a queue).
    QString LetzteDatei() const { return letzteDatei_; }

protected:
    // The font of the next text as it is drawn (the arrow font's stand-in for "Wingdings 3").
    QFont schrift() const;

private:
    struct Dokument;
    bool beginnen();
    double mmProPunkt() const;
    const QPaintDevice& messGeraet() const;

    std::unique_ptr<Dokument> dok_;
    QString letzteDatei_;
};

// The lane's page printer: the one set by PrinterErsetzen, else the installation's,
// created on first use.
SeitendruckerModul& Printer();
// Puts another page printer in the lane's place (a stand-in that keeps what is printed);
// nullptr brings the installation's back. The caller keeps ownership.
void PrinterErsetzen(SeitendruckerModul* p);

// True when Name is the arrow font "Wingdings 3" (letter case ignored).
bool IstPfeilSchrift(const QString& Name);

} // namespace rux::platform
