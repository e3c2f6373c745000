#pragma once
// The one table of every rux.ini key: section, spelling, field, type, default, whether
// it is written, and its place in the display subset the range server pushes. The
// reader, the writer and the tests all walk this table, so a key cannot be read under
// one spelling and written under another, or get a default in one place only.
#include "config/Einstellungen.h"

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace rux {

enum class EinstellungsTyp : uint8_t { Byte, Integer, Single, Double, Variant, String };

// Where the built-in default of a key comes from.
enum class VorgabeArt : uint8_t {
    Zahl,            // VorgabeZahl
    Text,            // VorgabeText
    ProgrammOrdner,  // the program folder
    LinienNummer,    // the LinienNummer just read
    Bedienercode,    // the installation's operator code (platform.ini), see SysOpCodeVorgabe
};

// A pointer to the field a key is held in; the alternative matches the field type:
// Byte uint8_t, Integer int16_t, Single float, Double double, Variant int32_t, String QString.
using EinstellungsFeld = std::variant<uint8_t*, int16_t*, float*, double*, int32_t*, QString*>;
using FeldZugriff = EinstellungsFeld (*)(LinienEinstellungenTyp&);

struct EinstellungsSchluessel {
    QString Abschnitt;             // "LinieX" or "Drucker"
    QString Schluessel;            // spelling as written; reading matches it without regard to case
    FeldZugriff Feld = nullptr;
    EinstellungsTyp Typ = EinstellungsTyp::Byte;
    VorgabeArt Vorgabe = VorgabeArt::Zahl;
    double VorgabeZahl = 0;        // for numbers: the value as it stands in the file
    QString VorgabeText;           // for VorgabeArt::Text
    bool Geschrieben = true;       // false: read only, the writer leaves the key alone
    bool Geheim = false;           // stored as a salted hash, never logged
    double Faktor = 1;             // file value = field value * Faktor
    bool Anzeige = false;          // member of the display subset
    double AnzeigeVorgabe = 0;     // its default when the pushed file lacks it
    FeldZugriff Arbeitskopie = nullptr;  // working copy kept beside the stored value
    bool ArbeitskopieZuerst = false;     // the value read goes to the working copy first
};

// Every key in read order, which is the write order of a new file with the keys that are
// only read placed at the end of their section.
const std::vector<EinstellungsSchluessel>& EinstellungenTabelle();

// The type a field pointer actually has (for checking the table against the record).
EinstellungsTyp FeldTypVon(const EinstellungsFeld& feld);

// The built-in operator code used while rux.ini lacks SysOpCode (from platform.ini).
QString SysOpCodeVorgabe();

// Text of the key's current value as the writer puts it into the file (SysOpCode
// excepted: see EinstellungenSpeichern).
QString FeldText(LinienEinstellungenTyp& satz, const EinstellungsSchluessel& s);

// Stores a whole number read from the file into the key's field (divided by Faktor).
// A number that does not fit a Byte, Integer or Variant field leaves the field unchanged
// and gives false. Ziel overrides the field (used for the working copy).
bool ZahlSetzen(LinienEinstellungenTyp& satz, const EinstellungsSchluessel& s, int64_t wert,
                FeldZugriff ziel = nullptr);

} // namespace rux
