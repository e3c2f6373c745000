/*
 * Connects a system camera to a capture session and turns frames into named JPEG files. The
 * choices of source and format are only stored as indices and take effect at the next Verbinden,
 * which creates the camera, attaches it and starts it. A new preview interval also reaches a
 * connected camera at once, unless a format was chosen. AktKameraTreiber returns this driver until
 * another one is put in its place. The free functions for pictures need no camera.
 */
#include "extras/Kamera.h"

#include "platform/FileIo.h"
#include "platform/vb.h"

#include <QBuffer>
#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QImageWriter>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QVideoFrameFormat>

namespace rux {

namespace {
// Not owned; null stands for the system driver.
KameraTreiber* treiber_ = nullptr;
}

// Defined here because the header only declares QCamera, and the unique_ptr needs the complete
// type to delete it.
SystemKamera::SystemKamera() = default;
SystemKamera::~SystemKamera() = default;

bool SystemKamera::Verbinden(QMediaCaptureSession& session)
{
    const QList<QCameraDevice> geraete = QMediaDevices::videoInputs();
    if (geraete.isEmpty())
        return false;
    // A stored index beyond the list, such as 2 when one camera is left, falls back to the first
    // camera.
    const QCameraDevice& geraet = geraete.value(quelle_, geraete.first());
    kamera_ = std::make_unique<QCamera>(geraet);
    const QList<QCameraFormat> formate = geraet.videoFormats();
    if (format_ >= 0 && format_ < formate.size())
        kamera_->setCameraFormat(formate[format_]);
    session.setCamera(kamera_.get());
    // Needs kamera_ to be set, and runs before the start so that the camera starts with the
    // fitting rate.
    rateAnwenden();
    kamera_->start();
    if (kamera_->error() != QCamera::NoError) {
        // The session holds a plain pointer to the camera, so it is detached before the camera is
        // deleted. Trennen keeps the same order.
        session.setCamera(nullptr);
        kamera_.reset();
        return false;
    }
    return true;
}

void SystemKamera::Trennen(QMediaCaptureSession& session)
{
    if (!kamera_)
        return;
    kamera_->stop();
    session.setCamera(nullptr);
    kamera_.reset();
}

QSize SystemKamera::Bildgroesse() const
{
    return kamera_ ? kamera_->cameraFormat().resolution() : QSize();
}

QStringList SystemKamera::Formate() const
{
    QStringList t;
    if (!kamera_)
        return t;
    // The order is that of videoFormats(), so a position in this list is the index FormatWaehlen
    // expects.
    for (const QCameraFormat& f : kamera_->cameraDevice().videoFormats())
        t << QStringLiteral("%1 x %2, %3 fps, %4")
                 .arg(f.resolution().width())
                 .arg(f.resolution().height())
                 .arg(f.maxFrameRate())
                 .arg(QVideoFrameFormat::pixelFormatToString(f.pixelFormat()));
    return t;
}

void SystemKamera::FormatWaehlen(int i)
{
    format_ = i;
}

QStringList SystemKamera::Quellen() const
{
    QStringList t;
    for (const QCameraDevice& d : QMediaDevices::videoInputs())
        t << d.description();
    return t;
}

void SystemKamera::QuelleWaehlen(int i)
{
    // Only negative values are corrected here; Verbinden handles an index that is too high. The
    // format is reset because its index belongs to the previous camera's list.
    quelle_ = std::max(0, i);
    format_ = -1;
}

void SystemKamera::VorschauRate(int Ms)
{
    vorschauMs_ = Ms;
    rateAnwenden();
}

void SystemKamera::rateAnwenden()
{
    // A format the operator chose stays; otherwise the camera keeps its resolution and
    // takes the frame rate that fits the interval.
    if (!kamera_ || format_ >= 0)
        return;
    const QCameraFormat jetzt = kamera_->cameraFormat();
    QList<QCameraFormat> gleich;
    QList<float> raten;
    // Both lists grow together, so the index found in raten also fits gleich. Without a current
    // format, every format is a candidate.
    for (const QCameraFormat& f : kamera_->cameraDevice().videoFormats())
        if (jetzt.isNull() || (f.resolution() == jetzt.resolution() && f.pixelFormat() == jetzt.pixelFormat())) {
            gleich << f;
            raten << f.maxFrameRate();
        }
    const int i = KameraRateWaehlen(raten, vorschauMs_);
    if (i >= 0 && !(gleich[i] == jetzt))
        kamera_->setCameraFormat(gleich[i]);
}

int KameraRateWaehlen(const QList<float>& Raten, int Ms)
{
    // 50 ms allow 20 frames per second: of 15, 30 and 60 the choice is 15, while of 30 and 60 none
    // fits and the lowest, 30, is taken. An interval of 0 or less gives the limit 0 and so leads
    // to the lowest of the positive rates.
    const double hoechste = Ms > 0 ? 1000.0 / Ms : 0;
    int passend = -1, langsamste = -1;
    for (int i = 0; i < Raten.size(); ++i) {
        if (Raten[i] <= hoechste + 1e-6 && (passend < 0 || Raten[i] > Raten[passend]))
            passend = i;
        if (langsamste < 0 || Raten[i] < Raten[langsamste])
            langsamste = i;
    }
    return passend >= 0 ? passend : langsamste;
}

KameraTreiber& AktKameraTreiber()
{
    static SystemKamera system;
    return treiber_ ? *treiber_ : system;
}

void KameraTreiberEinsetzen(KameraTreiber* treiber)
{
    // The previous driver is neither disconnected nor deleted here.
    treiber_ = treiber;
}

QString KameraBildDatei(const QString& ordner, const QDateTime& zeit, int16_t nummer)
{
    QString datum = vb::DatumText(zeit.date());
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        datum.replace(c, QLatin1Char('-'));
    const QString uhr = zeit.time().toString(QStringLiteral("HH:mm:ss"));
    // Takes the digit pairs at 0, 3 and the end: 14:05:09 becomes 14-05-09. Pictures within the
    // same second differ in name only by nummer.
    const QString hms = uhr.left(2) + QLatin1Char('-') + uhr.mid(3, 2) + QLatin1Char('-') + uhr.right(2);
    return ordner + QLatin1Char('/') + datum + QLatin1Char(' ') + hms + QLatin1Char(' ') + QString::number(nummer)
           + QStringLiteral("Cam.jpg");
}

QImage KameraBildAusschnitt(const QImage& frame, int breite, int hoehe)
{
    if (breite <= 0 || hoehe <= 0)
        return {};
    if (frame.width() == breite && frame.height() == hoehe)
        return frame.convertToFormat(QImage::Format_RGB888);
    // A new QImage has undefined contents, hence the black fill. A larger frame is cut at the
    // right and bottom, never scaled.
    QImage bild(breite, hoehe, QImage::Format_RGB888);
    bild.fill(Qt::black);
    QPainter p(&bild);
    // Copies the pixels instead of blending them, so transparent parts of a frame do not mix with
    // the black.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, frame);
    return bild;
}

bool KameraBildSchreiben(const QImage& bild, const QString& datei)
{
    // Made whole in memory and put in place in one step with every write checked: a full
    // disk leaves no cut picture behind.
    QByteArray bytes;
    QBuffer puffer(&bytes);
    if (!puffer.open(QIODevice::WriteOnly))
        return false;
    QImageWriter w(&puffer, "jpeg");
    w.setQuality(71);
    // The file is only replaced after the encoding succeeded; a null picture fails in write and
    // leaves datei untouched.
    return w.write(bild) && platform::ReplaceFile(datei, bytes, false);
}

QString VorschauText(int v)
{
    // Cuts and does not round: with a decimal point, 1236 gives "1.23 sec".
    return vb::CStr(v / 1000.0).left(4) + QStringLiteral(" sec");
}

} // namespace rux
