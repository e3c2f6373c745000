#pragma once
// System-settings window "Netzwerk", opened from the full main menu: fifteen tabs of station
// settings that the controls edit as working copies. "Abbrechen" throws the copies away,
// "Reset" clears the competition state at once.
//
// The window is loaded at each opening (its constructor runs the opening sequence) and
// unloaded when it closes; what has to happen once per run (the creation steps) is done by
// the first load. Its controls are private; tests find them by name.
#include "config/Fenster.h"
#include "settings/Arbeitskopien.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rux {

class SystemKarteiWidget;

class NetzwerkForm : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Netzwerk";
    NetzwerkForm();
    ~NetzwerkForm() override;

    // The working copies of every edited setting (the accept writes them back).
    NetzwerkArbeitskopien Kopie;

    // The remembered keypad selector of the three keypad tabs: tab 2 (0 Drehung, 1 XOffset,
    // 2 YOffset), tab 5 (0 DruckZoom, 1 DruckXPos, 2 DruckYPos), tab 6 (0 LinienNummer,
    // 1 Standnummer, 2 SysOpCode, 3 slots). 0 at each opening.
    std::array<int, 3> Anwahl{};
    // The remembered selector of tab Tab (2, 5 or 6), or nullptr for another tab.
    int* AnwahlVonTab(int Tab);

    // Shows the name of measuring-frame calculation type Art in BArt and puts that type's
    // default decimals into the working copy of NachKommaStellen and its label.
    void BerechnungsArtZeigen(int Art);

    // The localisation of this window (character set aside, Qt draws Unicode): caption, tab
    // captions, control captions, and the three lists refilled. At the opening the lists show
    // the stored settings (after their range corrections); at a later activation they keep
    // the operator's pick.
    void Texte_Setzen_Netzwerk();

    // The buttons' actions.
    void Abbrechen_Click();
    void Reset_Click();

    // Closing, whichever way, rebuilds the target view; the close box cancels.
    bool Form_Unload() override;

protected:
    bool event(QEvent* e) override;

private:
    void bauen();
    void tabGewechselt(int neu);
    void oeffnen();
    void arbeitskopienZeigen();
    void dialogeLaden();
    void listenFuellen(bool Oeffnung);

    // Value helpers of the opening: each sets its control as an operator would.
    void kasten(const char* name, int wert);
    void option(const char* name, int wert);
    void text(const char* name, const QString& wert);
    void beschriftung(const char* name, const QString& wert);
    void rollbalken(const char* name, int wert);

    SystemKarteiWidget* SystemKartei = nullptr;
    QGroupBox* fraEingabe = nullptr;
    std::array<QRadioButton*, 4> AnwahlKnopf{};
    QPushButton* Schliessen = nullptr;
    QPushButton* Abbrechen = nullptr;
    QPushButton* Reset = nullptr;
    QPushButton* Logon = nullptr;
    QPushButton* cmdSchussZaehler = nullptr;
    bool oeffnung_ = false;   // inside the opening sequence
    bool schliesst_ = false;  // Abbrechen or Schliessen has begun
};

// The window; loaded on first use (which opens it), unloaded when it closes.
inline NetzwerkForm& Netzwerk()
{
    return Fenster::Laden<NetzwerkForm>();
}

// The localisation of the settings window, when it is loaded.
void Texte_Setzen_Netzwerk();

// Puts the records of this module back to their start values (tests start from them):
// the next load runs the creation steps again.
void NetzwerkFensterZuruecksetzen();

} // namespace rux
