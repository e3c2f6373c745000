#pragma once
// The print settings dialog: printer kind (Druckertyp), print kind (DruckArt) and protocol
// scope (DruckVolumen), each choice written into the station settings at once, and a
// button that prints at once. The settings file is saved whenever the dialog unloads: by
// "Schliessen", by the close box, or when another window of the lane is activated.
#include "config/fenster/Fenster.h"

#include <QPointer>
#include <array>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace rux {

class DruckmenuFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Druckmenu";
    DruckmenuFenster();

    // Makes the controls fit the chosen printer kind and the current target kind.
    void DruckerSelektor();

    // Opened from the system settings: no "Ausdrucken".
    void AusdruckenVerbergen();

    bool Form_Unload() override;

protected:
    bool event(QEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void cmdDrucken_Click();
    void optDrucker_Click(int Index);
    void optDruckArt_Click(int Index);
    void optProtokoll_Click(int Index);
    // Selects option Index of a group as the load does: an option that was not selected
    // yet runs its click; an index the group does not have selects none.
    void auswaehlen(QButtonGroup* gruppe, int Index, void (DruckmenuFenster::*klick)(int));

    // True while the dialog's own print runs.
    bool DruckAusMenueAktiv = false;

    QButtonGroup* optDrucker_ = nullptr;
    QButtonGroup* optDruckArt_ = nullptr;
    QButtonGroup* optProtokoll_ = nullptr;
    QPushButton* cmdDrucken_ = nullptr;
    QPushButton* cmbSchliessen_ = nullptr;
};

// The print settings dialog; loaded with its first use.
inline DruckmenuFenster& Druckmenu()
{
    return Fenster::Laden<DruckmenuFenster>();
}

} // namespace rux
