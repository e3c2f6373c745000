#pragma once
// The barcode scanner's input window. The scanner is a keyboard: it types the code it
// reads and Enter into whatever window has the focus, so while the input runs this small
// always-on-top window takes the focus back every second and keeps it in its input box.
// The window is a strip in the screen's top left corner whose colour tells whether the box
// has the focus. One second after the last keystroke a complete code is evaluated: a two-
// letter prefix and a payload (shooter name, a competition set, prize-shooting name or
// competition).
//
// The focus can only be taken this way on X11 (Xvfb included): a Wayland session lets no
// client raise itself, so the lane runs on X11.
#include "config/fenster/Fenster.h"

#include <QString>
#include <QTimer>
#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace rux {

// 1 after the operator stopped the input with the window's stop button, 0 after he started
// it there again and when the window loads; the prize windows do not restart the input
// while it is 1.
inline int16_t BCSGestoppt = 0;

// The input's stop back to its start value (tests start from it).
inline void BarcodeScannerZuruecksetzen()
{
    BCSGestoppt = 0;
}

class frmBarcodeScannerFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmBarcodeScanner";
    frmBarcodeScannerFenster();

    // Start the input (focus timer on, button "stop") and stop it (timer off, "start").
    void BCSStarten();
    void BCSStoppen();
    // Loads the window when needed and shows it.
    void Show();

    // One tick of the focus timer: unless the lane is blocked, the window is shown, raised
    // and activated and the input box takes the focus.
    void tmrBCSFocus_Timer();
    // Evaluates the input box (the evaluation timer's tick).
    void EingabeAuswerten();

    // Strip colours: not yet focused, focused, focus lost.
    static const QColor FarbeAnfang, FarbeAktiv, FarbeInaktiv;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void aktivZeigen();
    void streifenFaerben(const QColor& farbe);
    void cmdStop_Click();
    void lblBSCHotspot_MouseDown(Qt::KeyboardModifiers tasten);
    QSize streifenGroesse() const;

    QWidget* shpBCSAktiv_ = nullptr;
    QLabel* lblBSCHotspot_ = nullptr;
    QPlainTextEdit* tbxEingabe_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    QTimer tmrBCSFocus_;
    QTimer tmrFindeEingabe_;
};

// The window; loaded by naming it, as a form is.
inline frmBarcodeScannerFenster& frmBarcodeScanner()
{
    return Fenster::Laden<frmBarcodeScannerFenster>();
}

// Unloads the window when it is loaded (loads nothing).
inline void frmBarcodeScannerEntladen()
{
    Fenster::Unload(QString::fromLatin1(frmBarcodeScannerFenster::FormName));
}

// ---- the codes ------------------------------------------------------------------------------

// One step of the evaluation: the code taken from the front of text (control characters
// before it dropped, the walk ended by the first control character after it) and the text
// left in the box. Text is in the box's line form, each line end a CR LF pair.
struct BarcodeSchnitt {
    QString Code;
    QString Rest;
};
BarcodeSchnitt BarcodeSchneiden(const QString& text);

// Carries out a complete code: TN shooter name, SD / LD competition set from the working
// result-server folder / the program folder, PN / ED prize shooting. Codes of fewer than
// three characters and other prefixes do nothing; prefixes are compared without regard to
// case.
void BarcodeAusfuehren(const QString& code);

// Loads the competition set named by name from folder, then the target and weapon the set
// names from the same folder. Names are bare names inside the folder; anything else counts
// as a file that does not exist.
void BarcodeSatzLaden(const QString& folder, const QString& name);
void BarcodeScheibeLaden(const QString& folder, const QString& name);
void BarcodeWaffeLaden(const QString& folder, const QString& name);

} // namespace rux
