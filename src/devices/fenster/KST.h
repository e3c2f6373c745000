#pragma once
// The manual target-lift window "KST-Handsteuerung": raises and lowers the one falling or
// lifting target of a lane with a hit-zone picture target (kind 1). The output channel is
// chosen by AusgabeHardware: 0 the helper programs portmac4 (raise), portmac5 (lower) and
// portmac3 (end of pulse); 1 the two output bits of the lane's position on the digital I/O
// board; 3 the falling-target controller; any other value no output. After every command
// all commands are refused for 700 ms (the pulse). While the target is down hits are only
// counted: the hit lock holds its own reason (ScheibeUnten), which raising lifts again
// without touching any other reason.
//
// Two input bits of the board raise and lower the target from push buttons (polled every
// 75 ms, level-triggered: a held button repeats after each pulse).
//
// KST() is the window's module: naming it loads nothing. Load loads the window hidden;
// loading raises the target. The operations load it when needed.
#include "config/fenster/Fenster.h"
#include "devices/fenster/FensterModul.h"

#include <QTimer>
#include <cstdint>

class QLabel;
class QPushButton;

namespace rux {

class Figur;

class KSTFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "KST";
    static constexpr int ImpulsMs = 700;
    static constexpr int AbfrageMs = 75;

    KSTFenster();
    ~KSTFenster() override;

    // The load steps: raise the target, take the results panel's top left corner, texts.
    void Form_Load();
    // Stops the timers and unloads the falling-target controller window.
    bool Form_Unload() override;

    void ScheibeHoch();
    void TargetUp();
    void ScheibeRunter();
    void TargetDown();

    // End of the pulse, and the poll of the two inputs.
    void ImpulsZeit_Timer();
    void tmrStartStop_Timer();
    void Form_Activate();

    // What the picture shows and whether the pulse runs.
    bool Oben() const;
    bool ImpulsLaeuft() const { return ImpulsZeit.isActive(); }
    uint32_t LampenFarbe() const;

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Figur* Scheibe = nullptr;
    Figur* Spiegel = nullptr;
    Figur* ImpulsLED = nullptr;
    QPushButton* Auf = nullptr;
    QPushButton* Nieder = nullptr;
    QPushButton* Schliessen = nullptr;
    QLabel* lblOsterei = nullptr;
    QTimer ImpulsZeit;
    QTimer tmrStartStop;
    bool aktiv_ = false;
};

class KSTForm : public FensterModul<KSTFenster> {
public:
    // Raise / lower through the output channel (loading the window when needed).
    void ScheibeHoch() { geladen().ScheibeHoch(); }
    void ScheibeRunter() { geladen().ScheibeRunter(); }
    // The picture and the lock alone, without output (another device moved the target).
    void TargetUp() { geladen().TargetUp(); }
    void TargetDown() { geladen().TargetDown(); }
};

// The manual target-lift window's module.
inline KSTForm& KST()
{
    static KSTForm f;
    return f;
}

} // namespace rux
