#pragma once
// The state of the barcode and camera windows as the lane sees it, read without loading
// them: loaded, shown, the scanner's input running. Unloading them at once keeps a focus
// timer from taking the focus in the next test.
#include "config/fenster/Fenster.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmKSController.h"
#include "devices/fenster/frmSerialIn.h"
#include "extras/fenster/frmCamera.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace ruxtest {

inline rux::Form* BarcodeFenster()
{
    return rux::Fenster::Suchen(QString::fromLatin1(rux::frmBarcodeScannerFenster::FormName));
}
inline bool BarcodeGeladen()
{
    return BarcodeFenster() != nullptr;
}
inline bool BarcodeSichtbar()
{
    return BarcodeFenster() && BarcodeFenster()->isVisible();
}
// The input runs: the focus timer is on.
inline bool BarcodeLaeuft()
{
    rux::Form* f = BarcodeFenster();
    return f && f->findChild<QTimer*>(QStringLiteral("tmrBCSFocus"))->isActive();
}
inline void BarcodeEntladen()
{
    rux::frmBarcodeScannerEntladen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline rux::Form* KameraFenster()
{
    return rux::Fenster::Suchen(QString::fromLatin1(rux::frmCameraFenster::FormName));
}
inline bool KameraGeladen()
{
    return KameraFenster() != nullptr;
}
inline bool KameraSichtbar()
{
    return KameraFenster() && KameraFenster()->isVisible();
}
inline void KameraEntladen()
{
    rux::frmCameraEntladen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The target-lift, falling-target controller and status-line windows go, their timers and
// ports with them.
inline void LiftFensterEntladen()
{
    rux::KST().Unload();
    rux::frmKSController().Unload();
    rux::frmSerialIn().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ruxtest
