#pragma once
// The competition window of prize shooting: thirty competition buttons in three columns,
// a message line from the range server, and the buttons to end the shooter's turn, to
// open the display options and to call the system operator. It stays loaded once it is
// named, is shown by the control panel's start button and hides itself when it loses the
// focus (unless the barcode scanner is on) or when a competition is picked.
#include "config/fenster/Fenster.h"
#include "extras/PreisSchiessen.h"

#include <QTimer>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace rux {

class frmPreisSchiessenFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmPreisSchiessen";

    frmPreisSchiessenFenster();

    void Show();
    void Hide();

    // The button of competition i (1 to 30): its caption, whether it can be pressed and
    // whether it is shown. Any other index sets nothing and reads as a disabled button
    // without a caption.
    void KnopfTextSetzen(int i, const QString& Text);
    void KnopfFreiSetzen(int i, bool Frei);
    void KnopfSichtbarSetzen(int i, bool Sichtbar);
    bool KnopfFrei(int i) const;
    QString KnopfText(int i) const;
    // The message line from the range server.
    void MeldungSetzen(const QString& Text);

    // A competition button: answers the partner system with a "78" line after a remote
    // start in QOR3100 mode, else starts competition i and hides the window.
    void butW_Click(int i);

    // Ends prize shooting for the current shooter. Warnung -1: ask first when fewer
    // competitions were finished than ticked (the notice; cancel or its timeout end
    // nothing). Then the hits are locked and the code lock opens (PreisCode 1) or the
    // next shooter's restart runs.
    void KnopfPEnde(int16_t Warnung);

    void butSysOp_Click();
    void butOptionen_Click();

    // Hides the window 2 s after its load, once.
    QTimer tmrVerstecken;

    // The window refuses to unload and hides instead.
    bool Form_Unload() override;

protected:
    bool event(QEvent* e) override;

private:
    void Form_Activate();
    QPushButton* butW(int i) const;
    std::array<QPushButton*, 31> butW_{};
    QLabel* lblMeldung = nullptr;
    bool aktiv_ = false;
};

// The competition window; loaded when it is first named.
inline frmPreisSchiessenFenster& frmPreisSchiessen()
{
    return Fenster::Laden<frmPreisSchiessenFenster>();
}

// The competition window when it is loaded, else nullptr (loads nothing).
frmPreisSchiessenFenster* frmPreisSchiessenWennGeladen();

} // namespace rux
