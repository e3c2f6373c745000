// One recording tick of the camera window: the current 640 x 480 frame of the capture
// window's video sink taken, cut to the measured frame size and written as a JPEG file at
// quality 71. It runs on the user-interface thread at the preview rate (every 1 ms at the
// smallest interval), so its median has to stay well below the frame time: under 15 ms.
#include "Anwendung.h"
#include "extras/Kamera.h"
#include "extras/fenster/frmCamera.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

void AnwendungSicherstellen()
{
    ruxbench::Anwendung("bench_kamera");
}

// A camera that is always there; its frames come from the benchmark.
class BankKamera : public rux::KameraTreiber {
public:
    bool Verbinden(QMediaCaptureSession&) override { return true; }
    void Trennen(QMediaCaptureSession&) override {}
    QSize Bildgroesse() const override { return {640, 480}; }
    QStringList Formate() const override { return {}; }
    void FormatWaehlen(int) override {}
    QStringList Quellen() const override { return {}; }
    void QuelleWaehlen(int) override {}
    void VorschauRate(int) override {}
};

QVideoFrame kamerabild(int b, int h)
{
    QVideoFrame f(QVideoFrameFormat(QSize(b, h), QVideoFrameFormat::Format_BGRX8888));
    f.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < h; ++y) {
        auto* zeile = reinterpret_cast<uint32_t*>(f.bits(0) + y * f.bytesPerLine(0));
        for (int x = 0; x < b; ++x)
            zeile[x] = 0xff000000u | static_cast<uint32_t>((x * 7) & 0xff) << 16 | static_cast<uint32_t>((y * 5) & 0xff) << 8
                       | static_cast<uint32_t>((x ^ y) & 0xff);
    }
    f.unmap();
    return f;
}

void AufnahmeTakt(benchmark::State& state)
{
    AnwendungSicherstellen();
    QTemporaryDir ordner;
    rux::platform::SetProgramFolder(ordner.path());
    QDir().mkpath(ordner.path() + QStringLiteral("/Data"));
    static BankKamera kamera;
    rux::KameraTreiberEinsetzen(&kamera);
    rux::frmCameraFenster& f = rux::frmCamera();
    f.Form_Activate();
    f.VideoSink()->setVideoFrame(kamerabild(640, 480));
    for (auto _ : state) {
        f.mBildNr = 0;  // one file, written again each time
        f.Timer5_Timer();
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(f.LetzteDatei).size());
}
BENCHMARK(AufnahmeTakt)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
