#pragma once
// The serial-link window "RUX-Communicator": a view of the lane's link (hitlink/BahnLink.h,
// frmMain()). It is built when the link loads, shows the link's display fields after every
// poll tick, and its controls edit the settings of the link. The user's close box asks
// first (Yes unloads, No hides).
//
// The platform's own message boxes of the service windows (input errors and questions)
// go through MsgBox, which tests answer through MsgBoxAntwort instead of a modal box.
#include "config/fenster/Fenster.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"
#include "hitlink/MsgBox.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace rux {

// ---- message boxes of the service windows ------------------------------------------------

// Shows a message box over parent (hitlink/MsgBox.h: the answers; MsgBoxAntwort answers in
// its place when set). A box with only an OK button does not wait: it is shown and MsgBox
// returns vbOK at once, so the link's poll timer never stops behind an input-error message.
// A question (Yes/No, Retry/Cancel) waits for its answer.
int MsgBox(const QString& Text, int Knoepfe, const QString& Titel, QWidget* parent);

// ---- the window ---------------------------------------------------------------------------

// A lamp of the telegram monitor (a filled shape).
class LampenFeld : public QWidget {
    Q_OBJECT
public:
    explicit LampenFeld(QWidget* parent);
    void setFarbe(Lampe f);
    Lampe Farbe() const { return farbe_; }
    static QColor Farbwert(Lampe f);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Lampe farbe_ = Lampe::Schwarz;
};

class frmMainFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmMain";
    // Built hidden by the link's load, bound to it.
    explicit frmMainFenster(frmMainForm& link);
    ~frmMainFenster() override;

    // The program's unload (also the close box after Yes): ends the link.
    bool Form_Unload() override;
    // The close request: UnloadMode 0 is the user's close box, which asks first; true
    // cancels the unload (the window stays loaded and hides itself).
    bool Form_QueryUnload(int UnloadMode);
    static constexpr int vbFormControlMenu = 0;
    static constexpr int vbFormCode = 1;

    // Shows the link's display fields (after every poll tick).
    void Aktualisieren();

    // The link's load: the settings on the controls before the link comes up; with the
    // link up, the port, the texts and the display fields, and what runs beside the link.
    void Form_Load();
    void LinkGeladen();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // ---- controls --------------------------------------------------------------------
    // Frame "Einstellung der seriellen Schnittstelle".
    QGroupBox* Rahmen_ComPort = nullptr;
    QLabel* Schild_ComPort = nullptr;
    QLineEdit* Eingabe_ComNr = nullptr;
    std::array<QPushButton*, 2> ComPortTaste{};  // 0 "Plus", 1 "Minus"
    QPushButton* Com_Uebernehmen = nullptr;
    QLabel* Schild_ComNr = nullptr;
    QCheckBox* Check_RS485 = nullptr;
    QCheckBox* chkVerzoegerung = nullptr;
    QCheckBox* chkFunk = nullptr;
    QLineEdit* txtDelay = nullptr;
    QPushButton* cmdVerzDelay = nullptr;
    QLabel* lblComAbfrage = nullptr;
    QScrollBar* hsbComAbfrage = nullptr;
    QLineEdit* tbxComAbfrage = nullptr;
    QPushButton* cmdComAbfrage = nullptr;
    QLabel* Schild_ComAbfrage = nullptr;
    // Frame "Adresseinstellung".
    QGroupBox* frmAddress = nullptr;
    QLabel* lblAddress = nullptr;
    QLineEdit* txtAddress = nullptr;
    std::array<QPushButton*, 2> ComAdress{};  // 0 "Plus", 1 "Minus"
    QPushButton* cmdAddrOK = nullptr;
    QLabel* lblVAddress = nullptr;
    QPushButton* cmdSetAdr = nullptr;
    // Frame "Treffereingabe".
    QGroupBox* frmHitIn = nullptr;
    QLineEdit* txtHitX = nullptr;
    QLineEdit* txtHitY = nullptr;
    QPushButton* cmdHitSim = nullptr;
    QPushButton* cmdCancel = nullptr;
    QComboBox* cmbHitList = nullptr;
    // Frame "Einstellungen": the unit's configuration set.
    QGroupBox* fraSettings = nullptr;
    QLabel *lblVGain = nullptr, *lblGainCalc = nullptr, *lblVTimeout = nullptr, *lblVThPlus = nullptr,
           *lblVThMinus = nullptr, *lblVXOffset = nullptr, *lblVYOffset = nullptr, *lblVDDelta = nullptr,
           *lblVDSensor = nullptr, *lblVSystem = nullptr;
    QPushButton* cmdUploadTelegram = nullptr;
    // Frame "Kommunikationsmonitor".
    QGroupBox* fraIOMon = nullptr;
    QLabel* lblActReply = nullptr;   // last telegram sent
    QLabel* lblActReply2 = nullptr;  // last telegram received
    QLabel* lblSyncCount = nullptr;
    LampenFeld *shpSTX = nullptr, *shpAddr = nullptr, *shpID = nullptr, *shpData = nullptr,
               *shpChkSum = nullptr, *shpETX = nullptr;
    LampenFeld *shpComNo = nullptr, *shpComErr = nullptr, *shpComOk = nullptr;
    // Transparent fields and decoration.
    QLabel* lblDiagnose = nullptr;
    QLabel* lblGeheimesMenu = nullptr;
    QLabel* imgLogo = nullptr;
    QTimer tmrGeheimesMenu;  // arms the service gesture for 3 s

    // ---- handlers --------------------------------------------------------------------
    void ComPortTaste_MouseDown(int Index);
    void Com_Uebernehmen_Click();
    void Check_RS485_Click();
    void chkVerzoegerung_Click();
    void chkFunk_Click();
    void cmdVerzDelay_Click();
    void hsbComAbfrage_Change();
    void cmdComAbfrage_Click();
    void cmdUploadTelegram_Click();
    void cmdHitSim_Click();
    void cmdCancel_Click();
    void lblDiagnose_DblClick();
    void lblGeheimesMenu_MouseDown(Qt::MouseButton Button);
    void tmrGeheimesMenu_Timer();
    void ComAdress_MouseDown(int Index);
    void cmdAddrOK_Click();
    void cmdSetAdr_Click();
    void Form_Activate();
    void Form_Deactivate();

    void aufbauen();
    void deaktivierungPruefen();

    frmMainForm& link_;
    bool aktiv_ = false;
};

// The window while the link is loaded with it, else nullptr.
frmMainFenster* frmMainFensterWennGeladen();

// Binds the window side to the link's signals (once, at start-up).
void frmMainFensterAnschliessen();

} // namespace rux
