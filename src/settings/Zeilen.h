#pragma once
// The rows of the settings window: for each setting it edits, the control that shows it,
// the kind of that control, the working copy and the stored setting with the conversion
// between the two. The opening fills the working copies from the rows, the window shows
// them and takes its controls over by walking the rows, and the accept writes them back
// the same way. A new setting is one new row.
//
// What does not fit a row stays as code of its own beside the walks: the three folders,
// the operator code, the panel colour, the camera's two boxes (one stored setting), the
// print-key options (two stored settings), the editors' rules (steppers, keypad, scroll
// bars), and the settings whose write-back has an effect that needs the stored value
// (lane and stand number, card reader, language, enlarged result lists). No widgets here.
#include "config/Einstellungen.h"
#include "settings/Arbeitskopien.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

namespace rux {

enum class Steuerart : uint8_t {
    Kasten,        // check box: 0 clear, 1 ticked, 2 greyed
    Option,        // option group <name>0, <name>1, ...: the chosen index
    Liste,         // list: the chosen index; filled and selected by the localisation
    Zahlenfeld,    // text box: any number; shown and written back in point form
    Ganzzahlfeld,  // text box: a number that fits the working copy; the text is set to the copy
    Codefeld,      // text box: a number that fits the working copy and the row's range; the text stays
    Rollbalken,    // scroll bar, its value label beside it; the rules of each bar are the window's
    Wert,          // value label; its stepper buttons or the keypad are the window's
    Farbe,         // colour sample; the colour dialog is the window's
};

// How a value label or text box shows its number.
enum class Darstellung : uint8_t {
    Zahl,     // the number
    Punkt,    // the number with a decimal point
    Single,   // the number held as a single
    Zehntel,  // tenths shown as the whole number
};

// Stored setting -> working copy at the opening; the accept goes back the inverse way.
enum class Umwandlung : uint8_t {
    Gleich,
    PlusEins,               // the copy counts from 1, the setting from 0
    NullAlsEins,            // a stored 0 is shown as 1
    VerbindungsArtBereich,  // above 2 shown as 1
    OnlineAnzeigeBereich,   // above 3 shown as 0
    ShutdownBereich,        // above 5 shown as 0
};

using KopieFeld = std::variant<uint8_t NetzwerkArbeitskopien::*, int16_t NetzwerkArbeitskopien::*,
                               int NetzwerkArbeitskopien::*, double NetzwerkArbeitskopien::*>;
// No stored setting (std::monostate): filled and written back by code of its own.
using GespeichertesFeld = std::variant<std::monostate, uint8_t LinienEinstellungenTyp::*,
                                      int16_t LinienEinstellungenTyp::*, int32_t LinienEinstellungenTyp::*,
                                      float LinienEinstellungenTyp::*, double LinienEinstellungenTyp::*>;

// What a row leaves to code of its own.
enum ZeilenSonderfall : uint8_t {
    KeinSonderfall = 0,
    // The opening shows it by code of its own at the row's place.
    EigeneAnzeige = 1,
    // The accept writes it back by code of its own (its effect needs the stored value).
    EigenesZurueckschreiben = 2,
    // The working copy is taken from the setting again just before it is shown: a control
    // shown earlier has changed it through its handler.
    VorDemZeigenNeuLesen = 4,
};

struct NetzwerkZeile {
    const char* Steuerelement;   // the control's name; an option group's name before the index
    Steuerart Art;
    KopieFeld Kopie;
    const char* Einstellung;     // the setting's name, as diagnosis lines name it
    GespeichertesFeld Gespeichert;
    Umwandlung Um = Umwandlung::Gleich;
    Darstellung Anzeige = Darstellung::Zahl;
    uint8_t Sonderfall = KeinSonderfall;
    const char* Beschriftung = nullptr;  // a scroll bar's value label, shown before the bar
    int Min = 0, Max = 0;                // a code field's range (both 0: the copy's type)
};

// Every row, in the order the opening shows them: a control's handler may change another
// control or working copy, so the order is part of what the window shows.
std::span<const NetzwerkZeile> NetzwerkZeilen();

// The row of control Steuerelement, or nullptr.
const NetzwerkZeile* NetzwerkZeileVon(const QString& Steuerelement);

// The working copy of a row as a number, and set from one; a value that does not fit the
// copy's type leaves it as it was and gives false.
double KopieLesen(const NetzwerkZeile& Z, const NetzwerkArbeitskopien& K);
bool KopieSetzen(const NetzwerkZeile& Z, NetzwerkArbeitskopien& K, double Wert);

// The stored setting of a row as a number (rows without one: nothing).
std::optional<double> GespeichertLesen(const NetzwerkZeile& Z, const LinienEinstellungenTyp& E);

// The working copy's value for a stored value, and the stored value for a working copy's.
double ArbeitswertAus(Umwandlung Um, double Gespeichert);
double GespeicherterWert(Umwandlung Um, double Kopie);

// The text a value label or text box shows for the working copy's value.
QString ZeilenText(Darstellung D, double Wert);

// The working copies of every row with a stored setting, from the record.
void ZeilenAusEinstellungen(const LinienEinstellungenTyp& E, NetzwerkArbeitskopien& K);

// Writes the working copy of every row with a stored setting back into the record, in the
// rows' order, except the rows that are written by code of their own. A value that does
// not fit its setting leaves the setting as it was and leaves one diagnosis line.
void ZeilenZurueckschreiben(const NetzwerkArbeitskopien& K, LinienEinstellungenTyp& E);

// One diagnosis line of the settings window's accept.
void EinstellungMelden(const QString& text);

// Setting Name takes Wert converted to its type; a value that does not fit leaves it as it
// was and is logged.
void EinstellungSchreiben(const char* Name, double Wert, uint8_t& Ziel);
void EinstellungSchreiben(const char* Name, double Wert, int16_t& Ziel);
void EinstellungSchreiben(const char* Name, double Wert, int32_t& Ziel);
void EinstellungSchreiben(const char* Name, double Wert, float& Ziel);
void EinstellungSchreiben(const char* Name, double Wert, double& Ziel);

} // namespace rux
