#pragma once
// The camera behind the camera window, and the naming and writing of its pictures. No
// widgets here: the window connects the driver to its capture session and hands frames to
// the writer.
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QCamera;
class QMediaCaptureSession;

namespace rux {

// The camera frame's size in pixels, measured when the camera is switched on.
inline int32_t CamBildBreite = 0;
inline float CamBildHoehe = 0;

// The frame size back to unmeasured (tests start from it).
inline void KameraZuruecksetzen()
{
    CamBildBreite = 0;
    CamBildHoehe = 0;
}

// The video-capture driver: connects a camera to the window's capture session. The lane
// uses the system's cameras (the first video input is driver 0); tests put in a driver of
// their own and feed frames into the session's video sink.
class KameraTreiber {
public:
    virtual ~KameraTreiber() = default;
    // Connects the chosen camera to session and starts it; false when there is none.
    virtual bool Verbinden(QMediaCaptureSession& session) = 0;
    virtual void Trennen(QMediaCaptureSession& session) = 0;
    // The frame size the connected camera delivers (empty when unknown).
    virtual QSize Bildgroesse() const = 0;
    // The formats the connected camera offers, as texts, and the choice of one of them for
    // the next connection.
    virtual QStringList Formate() const = 0;
    virtual void FormatWaehlen(int i) = 0;
    // The cameras there are, as texts, and the choice of the one to connect next.
    virtual QStringList Quellen() const = 0;
    virtual void QuelleWaehlen(int i) = 0;
    // The preview interval in milliseconds: the camera need deliver no more than one
    // frame per interval. Kept for the next connection when no camera is connected.
    virtual void VorschauRate(int Ms) = 0;
};

// The system's cameras through Qt Multimedia.
class SystemKamera : public KameraTreiber {
public:
    SystemKamera();
    ~SystemKamera() override;
    bool Verbinden(QMediaCaptureSession& session) override;
    void Trennen(QMediaCaptureSession& session) override;
    QSize Bildgroesse() const override;
    QStringList Formate() const override;
    void FormatWaehlen(int i) override;
    QStringList Quellen() const override;
    void QuelleWaehlen(int i) override;
    void VorschauRate(int Ms) override;

private:
    void rateAnwenden();
    std::unique_ptr<QCamera> kamera_;
    int quelle_ = 0;
    int format_ = -1;  // the camera's own choice
    int vorschauMs_ = 20;
};

// Of the frame rates a camera offers at its resolution, the one for a preview interval:
// the highest rate that gives no more than one frame per interval, else the lowest rate
// there is; -1 when none is offered.
int KameraRateWaehlen(const QList<float>& Raten, int Ms);

// The driver in use; nullptr puts the system's cameras back. The driver must live while
// it is in use.
KameraTreiber& AktKameraTreiber();
void KameraTreiberEinsetzen(KameraTreiber* treiber);

// The file of a recorded picture: "<date> <hh>-<mm>-<ss> <n>Cam.jpg" in the folder, the date
// in the regional short form ('/', '\' and ':' of it become '-', so that the name is a
// name), the time from the time text hh:mm:ss.
QString KameraBildDatei(const QString& ordner, const QDateTime& zeit, int16_t nummer);

// The picture of breite x hoehe pixels taken from frame at 0, 0 (what the frame lacks stays
// black), as it goes into the JPEG file.
QImage KameraBildAusschnitt(const QImage& frame, int breite, int hoehe);

// Writes picture as a JPEG file at quality 71. A failure leaves no file; false then.
bool KameraBildSchreiben(const QImage& bild, const QString& datei);

// The preview interval's caption: the first four characters of v / 1000 as text (the
// regional decimal separator) and " sec".
QString VorschauText(int v);

} // namespace rux
