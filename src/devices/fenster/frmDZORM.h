#pragma once
// The double target-unit panel ("dZORM - Double-Zorm-Control"): the operator's panel for
// two pop-up target units on the target bus, side 0 left and side 1 right of the target,
// used with picture targets of kind 6. Each side raises, lowers, raises as friend, raises
// as foe or turns away its unit through the interface host window, shows what it commanded
// as a small picture, and locks itself for 700 ms after each command. The fill colour of a
// side's mirror is the state the zone scoring reads: red foe, green friend (the hit counts
// negative), white down or away (the hit counts 0), black friend state undetermined.
//
// A side works in the mode of its setting (ZORM0Mode left, ZORM1Mode right): 0 pop-up, 1
// friend-foe; with any other value its buttons do nothing.
#include "config/fenster/Fenster.h"
#include "devices/fenster/Figur.h"

#include <QTimer>
#include <array>
#include <cstdint>

class QCheckBox;
class QPushButton;

namespace rux {


class frmDZORMFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmDZORM";
    // The lamp and mirror colours a caller may set (Windows colour numbers).
    static constexpr uint32_t Rot = LampenFarben::Rot;
    static constexpr uint32_t Gruen = LampenFarben::Gruen;
    static constexpr uint32_t Schwarz = LampenFarben::Schwarz;
    static constexpr uint32_t Weiss = 0xFFFFFFu;
    // The lock of a side after a command.
    static constexpr int ImpulsMs = 700;

    frmDZORMFenster();
    ~frmDZORMFenster() override;

    // Unloads the interface host window and then the communication control window.
    bool Form_Unload() override;

    // The five operations on side Index (0 left, 1 right); each does nothing while the
    // side's lock runs.
    void ScheibeHoch(int16_t Index);
    void ScheibeRunter(int16_t Index);
    void ScheibeFreund(int16_t Index);
    void ScheibeFeind(int16_t Index);
    void ScheibeWeg(int16_t Index);

    // What others read of a side: the state its mirror shows (the zone scoring's), and
    // whether it can be raised and raised as foe now.
    struct Markenzustand {
        uint32_t FillColor = 0;
        bool Visible = false;
    };
    Markenzustand Spiegel(int16_t Index) const;
    bool AufFrei(int16_t Index) const;
    bool FeindFrei(int16_t Index) const;
    // Whether the side's lock runs.
    bool ImpulsLaeuft(int16_t Index) const;

    // The host window turns the lamps green when the bus reaches its configuration.
    void ImpulsLEDFaerben(int16_t Index, uint32_t Farbe);

    // Events.
    void Auf_Click(int16_t Index);
    void Nieder_Click(int16_t Index);
    void Feind_Click(int16_t Index);
    void chkFreund_Click(int16_t Index);
    void ImpulsZeit_Timer(int16_t Index);
    void Schliessen_Click();
    void Form_Activate();

protected:
    void changeEvent(QEvent* e) override;

private:
    enum class Op { Hoch, Runter, Freund, Feind, Weg };
    void bedienen(int16_t Index, Op op);
    static bool seiteGueltig(int16_t Index) { return Index == 0 || Index == 1; }

    struct Seite {
        Figur* Scheibe = nullptr;
        Figur* Spiegel = nullptr;
        Figur* ImpulsLED = nullptr;
        QPushButton* Auf = nullptr;
        QPushButton* Nieder = nullptr;
        QPushButton* Feind = nullptr;
        QCheckBox* chkFreund = nullptr;
        QTimer ImpulsZeit;
        // The target's left edge in twips, taken at load.
        double Links = 0;
    };
    std::array<Seite, 2> seiten_;
    QPushButton* Schliessen = nullptr;
    bool aktiv_ = false;
};

// The double target-unit panel; naming it loads it.
inline frmDZORMFenster& frmDZORM()
{
    return Fenster::Laden<frmDZORMFenster>();
}

} // namespace rux
