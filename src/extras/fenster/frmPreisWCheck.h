#pragma once
// The competition choice of prize shooting: the shooter ticks the competitions to shoot
// ("Alle" ticks every one) and confirms; the ticked competitions' buttons are enabled on
// the competition window and the first of them starts. With the setting Preselection 1
// the choice confirms itself 500 ms after it would open. It stays loaded once named and
// comes back when it loses the focus, until its OK closes it.
#include "config/fenster/Fenster.h"

#include <QTimer>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace rux {

class frmPreisWCheckFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmPreisWCheck";

    frmPreisWCheckFenster();

    void Show();
    void Hide();

    // The choice box of competition i (1 to 30): its caption, whether it is shown and
    // whether it is ticked. Any other index sets nothing.
    void KastenTextSetzen(int i, const QString& Text);
    void KastenSichtbarSetzen(int i, bool Sichtbar);
    void KastenHakenSetzen(int i, bool Haken);

    // Set while the OK closes the choice, so its loss of focus does not bring it back.
    bool okbutclick = false;

    // Applies the ticks to the competition buttons, starts the first ticked competition
    // and shows the competition window.
    void butOkKnopf();
    void butOk_Click();

    // The automatic preselection, 500 ms after an activation while Preselection is 1.
    QTimer tmrPeselection;
    void tmrPeselection_Timer();

    void chkW_Click(int i);
    void chkWAlle_Click();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Activate();
    void Form_Deactivate();
    QCheckBox* chkW(int i) const;
    std::array<QCheckBox*, 31> chkW_{};
    QCheckBox* chkWAlle = nullptr;
    bool aktiv_ = false;
};

// The competition choice; loaded when it is first named.
inline frmPreisWCheckFenster& frmPreisWCheck()
{
    return Fenster::Laden<frmPreisWCheckFenster>();
}

} // namespace rux
