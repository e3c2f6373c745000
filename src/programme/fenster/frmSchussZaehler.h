#pragma once
// Shot-counter dialog "SchussZaehler": the lane's running shot counter, a limit that raises
// a message when the counter reaches it, and the message. The settings window creates it
// hidden, shows it from its button and reads it back when it is accepted; "OK" only hides
// it.
#include "config/fenster/Fenster.h"

#include <cstdint>

class QCheckBox;
class QLineEdit;

namespace rux {

class frmSchussZaehlerFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmSchussZaehler";
    frmSchussZaehlerFenster();

    // The multiple of the limit step the current limit was last raised to (read back by
    // the settings window).
    int16_t pSchussZVielfachesNr = 1;

    // The limit, message and counter fields open, respectively closed, for editing.
    void SchussZaehlerFreigeben();
    void SchussZaehlerSperren();

    // "Erhoehen": once the counter has reached the current limit, the limit goes up to the
    // next multiple of the limit step (at least 1).
    void cmdErhoehen_Click();

protected:
    // Each activation puts the language texts on the window.
    bool event(QEvent* e) override;

private:
    void freigeben(bool an);
    QCheckBox* chkSchussZaehler = nullptr;
    QLineEdit* tbxSchussZGrenze = nullptr;
    QLineEdit* tbxSchussZGrenzeAkt = nullptr;
};

inline frmSchussZaehlerFenster& frmSchussZaehler()
{
    return Fenster::Laden<frmSchussZaehlerFenster>();
}

} // namespace rux
