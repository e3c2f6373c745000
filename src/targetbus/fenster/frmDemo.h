#pragma once
// The interface host window ("ZORM Interface Demo"): the host of the target bus inside the
// lane. Its load creates two target device objects and one bus master, binds them to each
// other and to the port and tick timer of the communication control window, and ten
// seconds later brings the bus online through a four-step initialisation on a 10 ms
// timer. It offers the target commands Down, UpFoe and UpFriend by target index. The double
// target-unit panel loads it hidden and never shows it.
//
// Unloading it takes every bus master offline and empties TargetObjects, ComObjects and
// SelectedTargets: the next load starts from fresh objects bound to its own controls.
#include "config/fenster/Fenster.h"

#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace rux {

class clsComObject;
class clsTargetObject;

class frmDemoFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmDemo";
    // The swivel mode a checked swivel box gives its target: the friend/foe swivel target.
    static constexpr uint8_t SwivelFreundFeind = 1;

    frmDemoFenster();
    ~frmDemoFenster() override;

    bool Form_Unload() override;

    // Starts the initialisation.
    void GoOnline();
    // Every selected target with this index: down, up as foe, up as friend.
    void Down(int16_t Index);
    void UpFoe(int16_t Index);
    void UpFriend(int16_t Index);
    // Make and bind one target device object (row Index) or one bus master.
    void CreateTargetObject(int16_t Index);
    void CreateComObject(int16_t Index);

    // Events.
    void cmdGoOnline_Click();
    void cmdGoOffline_Click();
    void cmdUpFoe_Click();
    void cmdDown_Click();
    void cmdUpFriend_Click();
    void cmdResetHits_Click();
    void cmdShowComCtrl_Click();
    void cmdExit_Click();
    void chkTargetSelect_Click(int16_t Index);
    void chkSwivelEnable_Click(int16_t Index);
    void chkSimulation_Click();
    void tmrStart_Timer();
    void tmrComInit_Timer();

    // The initialisation step (0 to 3) and whether its timer runs.
    uint8_t InitSchritt() const { return schritt_; }
    bool InitLaeuft() const { return tmrComInit.isActive(); }
    bool StartLaeuft() const { return tmrStart.isActive(); }

private:
    // Going offline: every bus master offline, the buttons back, the progress cleared.
    void offline();
    // The initialisation ends: progress box checked, com timers on, target buttons on.
    void fertig();
    void zielBefehl(int16_t Index, int PopupSwitch);
    QCheckBox* chkTargetSelect(int16_t i) const;
    QCheckBox* chkSwivelEnable(int16_t i) const;
    QLabel* lblTargetObject(int16_t i) const;
    QLabel* lblTargetState(int16_t i) const;
    QLabel* lblComObject(int16_t i) const;
    void zeileAnlegen(int16_t i);

    QGroupBox* fraCommunication = nullptr;
    QGroupBox* fraTargetControl = nullptr;
    QGroupBox* fraTargetObjects = nullptr;
    QGroupBox* fraComObjects = nullptr;
    QPushButton* cmdGoOnline = nullptr;
    QPushButton* cmdGoOffline = nullptr;
    QCheckBox* chkSimulation = nullptr;
    QCheckBox* chkInitialiseCommunication = nullptr;
    QCheckBox* chkScanForDevices = nullptr;
    QCheckBox* chkConfigureDevices = nullptr;
    QProgressBar* prgComProgress = nullptr;
    QPushButton* cmdUpFoe = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdUpFriend = nullptr;
    QPushButton* cmdResetHits = nullptr;
    QPushButton* cmdShowComCtrl = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer tmrStart;
    QTimer tmrComInit;

    uint8_t schritt_ = 0;
    std::vector<std::unique_ptr<clsTargetObject>> ziele_;
    std::vector<std::unique_ptr<clsComObject>> busse_;
};

// Unloads the double target-unit panel, this window and the communication control window
// and deletes them at once; the three collections are empty afterwards.
void ZielbusZuruecksetzen();

// The interface host window; naming it loads it (hidden).
inline frmDemoFenster& frmDemo()
{
    return Fenster::Laden<frmDemoFenster>();
}

} // namespace rux
