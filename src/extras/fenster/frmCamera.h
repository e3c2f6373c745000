#pragma once
// The camera window "RUX-CAM": the live picture of the lane's camera in a part of the work
// area, at its top left corner or, with CamWin 2, moving clockwise from corner to corner every
// 10 seconds. It can record the picture as a series of JPEG files in the program folder's
// Data folder, one per recording tick, or a single snapshot. Its control strip and the two
// switches are hidden: in use the window shows the picture alone, and code switches the
// camera with the on/off box.
#include "config/fenster/Fenster.h"

#include <QMediaCaptureSession>
#include <QString>
#include <QTimer>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QVideoSink;
class QVideoWidget;

namespace rux {

class frmCameraFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmCamera";
    frmCameraFenster();
    ~frmCameraFenster() override;

    void Show();
    void Hide() { hide(); }

    // Every activation: place and size the window in the work area, make the capture window
    // (once) and switch the camera on.
    void Form_Activate();
    bool Form_Unload() override;

    // Places the window at corner pEcke (0 top left, 1 top right, 2 bottom right, 3 bottom
    // left) with the margin CamWinRand; sizes it from CamWinSize.
    void PosCamWin(uint8_t pEcke);
    void SizeCamWin();

    // The corner change (every 10 s, only with CamWin 2) and one recorded picture.
    void tmrPos_Timer();
    void Timer5_Timer();

    // Where the camera's frames arrive; nullptr before the first activation.
    QVideoSink* VideoSink() const;

    // The corner of the automatic change, the last picture's number and file.
    uint8_t mCamPos = 0;
    int16_t mBildNr = 0;
    QString LetzteDatei;

protected:
    bool event(QEvent* e) override;

private:
    void Check11_Click(bool an);
    void Check10_Click(bool an);
    void Check9_Click(bool an);
    void Option3_Click(int Index);
    void Command3_Click();
    void Command10_Click();
    void Command18_Click();
    void Command24_Click();
    void HScroll3_Change(int v);
    void bildMessen();
    void vorschauAnlegen();

    QCheckBox *Check11_ = nullptr, *Check10_ = nullptr, *Check9_ = nullptr;
    QWidget *Frame7_ = nullptr, *Frame8_ = nullptr;
    QLabel* Label23_ = nullptr;
    QScrollBar* HScroll3_ = nullptr;
    QRadioButton* Option3_[3] = {};
    QVideoWidget* vorschau_ = nullptr;  // the capture window "CamPreview"
    QMediaCaptureSession sitzung_;
    QTimer tmrPos_;
    QTimer Timer5_;
};

// The window; loaded by naming it.
inline frmCameraFenster& frmCamera()
{
    return Fenster::Laden<frmCameraFenster>();
}

// Unloads the window when it is loaded (loads nothing).
inline void frmCameraEntladen()
{
    Fenster::Unload(QString::fromLatin1(frmCameraFenster::FormName));
}

} // namespace rux
