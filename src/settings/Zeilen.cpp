/*
 * Holds the table that ties each control of the settings window to its working copy and its stored
 * setting, and the functions that move values along it. Opening runs from the stored setting
 * through ArbeitswertAus into the copy; accepting runs from the copy through GespeicherterWert
 * into the setting. Between the two every value travels as a double, and the field's own type
 * decides at the end whether it fits. A value that does not fit leaves its target unchanged. Rows
 * without a stored setting, and rows with a write-back of their own, are left to the caller.
 */
#include "settings/Zeilen.h"

#include "config/Diagnose.h"
#include "platform/vb.h"

#include <cfloat>
#include <cmath>
#include <type_traits>

namespace rux {

namespace {

using K = NetzwerkArbeitskopien;
using E = LinienEinstellungenTyp;
using enum Steuerart;

// Short names for the special-case bits keep the table rows readable.
constexpr uint8_t Eigen = EigeneAnzeige;
// Rows with this bit are skipped by ZeilenZurueckschreiben, so whoever accepts the window must
// write them itself.
constexpr uint8_t EigenZurueck = EigenesZurueckschreiben;
// Marks rows whose copy can be changed by showing an earlier row: the decimals after the
// calculation type, the last lane after the first, the quick menu after the keyboard module. These
// rows must stay behind the ones they depend on.
constexpr uint8_t NeuLesen = VorDemZeigenNeuLesen;

// clang-format off
const NetzwerkZeile kZeilen[] = {
    // Steuerelement, Art, working copy, setting name, stored setting, conversion, shown as, special
    {"chkVertikaleSpiegelung", Kasten, &K::VertikaleSpiegelung, "VertikaleSpiegelung", &E::VertikaleSpiegelung},
    {"chkDoppelRoroz", Kasten, &K::DoppelRadero, "DoppelRadero", &E::DoppelRadero},
    {"chkAnzeige2Aktivieren", Kasten, &K::Anzeige2Aktivieren, "Anzeige2Aktivieren", &E::Anzeige2Aktivieren},
    {"chkBlockieren", Kasten, &K::Blockieren, "Blockieren", &E::Blockieren},
    {"tbxDLTOffset", Zahlenfeld, &K::DLTOffset, "DLTOffset", &E::DLTOffset, Umwandlung::Gleich, Darstellung::Punkt},
    {"tbxDLXOffset", Zahlenfeld, &K::DLXOffset, "DLXOffset", &E::DLXOffset, Umwandlung::Gleich, Darstellung::Punkt},
    {"tbxDLYOffset", Zahlenfeld, &K::DLYOffset, "DLYOffset", &E::DLYOffset, Umwandlung::Gleich, Darstellung::Punkt},
    {"tbxDLZOffset", Zahlenfeld, &K::DLZOffset, "DLZOffset", &E::DLZOffset, Umwandlung::Gleich, Darstellung::Punkt},
    {"txtBaseAdress", Ganzzahlfeld, &K::BaseAdress, "BaseAdress", &E::BaseAdress},
    {"chkSerialIn", Kasten, &K::SerialSyncAkt, "SerialSyncAkt", &E::SerialSyncAkt},
    {"chkAusdruckNachMatch", Kasten, &K::AusdruckNachMatch, "AusdruckNachMatch", &E::AusdruckNachMatch},
    {"chkLinienNrAusdrucken", Kasten, &K::LinienNrAusdrucken, "LinienNrAusdrucken", &E::LinienNrAusdrucken},
    // The port buttons step it; a typed port counts when it is one of the ports 1 to 64.
    {"Eingabe_ComNr", Codefeld, &K::SerialSyncComPort, "SerialSyncComPort", &E::SerialSyncComPort,
     Umwandlung::Gleich, Darstellung::Zahl, KeinSonderfall, nullptr, 1, 64},
    // Both boxes make one setting, CamWin: filled and written back beside the rows.
    {"chkRuxCamEin", Kasten, &K::CamWinEin, "CamWin", std::monostate{}},
    {"chkRuxCamAutomatik", Kasten, &K::CamWinAutomatik, "CamWin", std::monostate{}},
    {"vscRuxCamRand", Rollbalken, &K::CamWinRand, "CamWinRand", &E::CamWinRand},
    {"vscRuxCamSize", Rollbalken, &K::CamWinSize, "CamWinSize", &E::CamWinSize},
    {"DruckerEin", Kasten, &K::DruckEin, "DruckEin", &E::DruckEin},
    {"NetzwerkDrucker", Kasten, &K::Drucker_Netzwerk, "Drucker_Netzwerk", &E::Drucker_Netzwerk},
    {"lblDruckZoom", Wert, &K::DruckZoom, "DruckZoom", &E::DruckZoom},
    {"lblDruckXPos", Wert, &K::DruckXPos, "DruckXPos", &E::DruckXPos},
    {"lblDruckYPos", Wert, &K::DruckYPos, "DruckYPos", &E::DruckYPos},
    {"cbxProtokoll", Kasten, &K::Drucker_Protokoll, "Drucker_Protokoll", &E::Drucker_Protokoll},
    {"chkKartenLeser", Kasten, &K::KartenLeser, "KartenLeser", &E::KartenLeser,
     Umwandlung::Gleich, Darstellung::Zahl, EigenZurueck},
    {"chkORIS", Kasten, &K::ORIS, "ORIS", &E::ORIS},
    {"cbxISSFTrefferPos", Kasten, &K::ISSFTrefferPosition, "ISSFTrefferPosition", &E::ISSFTrefferPosition},
    {"lblVorschubVerzoegerung", Wert, &K::VorschubVerzoegerung, "VorschubVerzoegerung", &E::VorschubVerzoegerung,
     Umwandlung::Gleich, Darstellung::Zehntel},
    {"chkAutoMatchProbe", Kasten, &K::AutoMatchProbe, "AutoMatchProbe", &E::AutoMatchProbe},
    {"chkSchussSensor", Kasten, &K::SchussSensor, "SchussSensor", &E::SchussSensor},
    {"optMasterSync", Option, &K::MasterSync, "MasterSync", &E::MasterSync},
    {"chkZeitSync", Kasten, &K::ZeitSync, "ZeitSync", &E::ZeitSync},
    {"optZeitSyncMode", Option, &K::ZeitSyncMode, "ZeitSyncMode", &E::ZeitSyncMode},
    {"chkScheibenBegrenzung", Kasten, &K::ScheibenBegrenzung, "ScheibenBegrenzung", &E::ScheibenBegrenzung},
    {"optZORM0", Option, &K::ZORM0Mode, "ZORM0Mode", &E::ZORM0Mode},
    {"optZORM1", Option, &K::ZORM1Mode, "ZORM1Mode", &E::ZORM1Mode},
    {"hscDZORMComPortNr", Rollbalken, &K::ZORMComPort, "ZORMComPort", &E::ZORMComPort,
     Umwandlung::Gleich, Darstellung::Zahl, KeinSonderfall, "lblDZORMComPortNr"},
    // Shown as the type's name; showing it puts the type's default decimals into their copy.
    {"BArt", Wert, &K::BerechnungsArt, "BerechnungsArt", &E::BerechnungsArt,
     Umwandlung::Gleich, Darstellung::Zahl, Eigen},
    {"txbWertungsCode0", Codefeld, &K::KX90PCWertungsKey1, "KX90PCWertungsKey1", &E::KX90PCWertungsKey1},
    {"txbWertungsCode1", Codefeld, &K::KX90PCWertungsKey2, "KX90PCWertungsKey2", &E::KX90PCWertungsKey2},
    // The stored decimals replace the type's default just set.
    {"NKStellen", Wert, &K::NachKommaStellen, "NachKommaStellen", &E::NachKommaStellen,
     Umwandlung::Gleich, Darstellung::Zahl, NeuLesen},
    {"lblDrehung", Wert, &K::Drehung, "Drehung", &E::Drehung},
    {"chxAutoSensor", Kasten, &K::AutoSensor, "AutoSensor", &E::AutoSensor},
    {"shpFarbTestProbeEcke", Farbe, &K::FarbeDerProbeEcke, "FarbeDerProbeEcke", &E::FarbeDerProbeEcke},
    {"chkBildGroesseEinstellen", Kasten, &K::BildGroesseEinstellen, "BildGroesseEinstellen", &E::BildGroesseEinstellen},
    {"tbxL", Zahlenfeld, &K::BildSchirmPixLinks, "BildSchirmPixLinks", &E::BildSchirmPixLinks,
     Umwandlung::Gleich, Darstellung::Punkt},
    {"tbxT", Zahlenfeld, &K::BildSchirmPixOben, "BildSchirmPixOben", &E::BildSchirmPixOben,
     Umwandlung::Gleich, Darstellung::Punkt},
    {"tbxX", Zahlenfeld, &K::BildSchirmPixBreite, "BildSchirmPixBreite", &E::BildSchirmPixBreite,
     Umwandlung::Gleich, Darstellung::Punkt},
    {"tbxY", Zahlenfeld, &K::BildSchirmPixHoehe, "BildSchirmPixHoehe", &E::BildSchirmPixHoehe,
     Umwandlung::Gleich, Darstellung::Punkt},
    {"lblSlots", Wert, &K::Slots, "ErgMax", &E::ErgMax, Umwandlung::PlusEins},
    {"Nummer", Wert, &K::LinienNummer, "LinienNummer", &E::LinienNummer},
    // Written only when changed: a changed stand makes the lane register again.
    {"Standnummer", Wert, &K::Standnummer, "Standnummer", &E::Standnummer,
     Umwandlung::NullAlsEins, Darstellung::Zahl, EigenZurueck},
    {"chkServerSicherung", Kasten, &K::ServerSicherung, "ServerSicherung", &E::ServerSicherung},
    {"cbxTiteldruck", Kasten, &K::TitelDruck, "TitelDruck", &E::TitelDruck},
    {"XOffset", Wert, &K::XOffset, "XOffset", &E::XOffset, Umwandlung::Gleich, Darstellung::Single},
    {"YOffset", Wert, &K::YOffset, "YOffset", &E::YOffset, Umwandlung::Gleich, Darstellung::Single},
    // The working value; the stored Papiervorschub follows it beside the rows.
    {"Mikro", Wert, &K::Papiervorschub, "Papiervorschub_Aktiv", &E::Papiervorschub_Aktiv},
    {"cbxBandvorschub", Kasten, &K::Bandvorschub, "Bandvorschub", &E::Bandvorschub},
    {"cbxHDAktNeuStart", Kasten, &K::HDAktNeuStart, "HDAktNeuStart", &E::HDAktNeuStart},
    {"cbxHDAktNeuStartAbfrage", Kasten, &K::HDAktNeuStartAbfrage, "HDAktNeuStartAbfrage", &E::HDAktNeuStartAbfrage},
    {"Modus", Option, &K::Modus, "Modus", &E::Modus},
    {"cbxErgebnis", Kasten, &K::Ergebnis, "Ergebnis", &E::Ergebnis},
    {"cbxGrossAnzeige", Kasten, &K::GrossAnzeige, "GrossAnzeige", &E::GrossAnzeige},
    {"cbxDisziplinAnzeige", Kasten, &K::DisziplinAnzeige, "DisziplinAnzeige", &E::DisziplinAnzeige},
    {"cbxWaffeAnzeige", Kasten, &K::WaffenAnzeige, "WaffenAnzeige", &E::WaffenAnzeige},
    {"cbxScheibeAnzeige", Kasten, &K::ScheibeAnzeige, "ScheibeAnzeige", &E::ScheibeAnzeige},
    {"cbxProbeMatchAnzeige", Kasten, &K::ProbeMatchAnzeige, "ProbeMatchAnzeige", &E::ProbeMatchAnzeige},
    // A change rebuilds the results panel on an 800-pixel work area.
    {"chkAnzGross", Kasten, &K::ErgebnisAnzGross, "ErgebnisAnzGross", &E::ErgebnisAnzGross,
     Umwandlung::Gleich, Darstellung::Zahl, EigenZurueck},
    {"chkShutDownStattDruck", Kasten, &K::ShutDownStattDruck, "ShutDownStattDruck", &E::ShutDownStattDruck},
    // Taken only with a usable language file, which is loaded at once.
    {"optSprache", Option, &K::SprachNr, "SprachNr", &E::SprachNr, Umwandlung::Gleich, Darstellung::Zahl,
     EigenZurueck},
    {"optVerbindungsArt", Option, &K::VerbindungsArt, "VerbindungsArt", &E::VerbindungsArt,
     Umwandlung::VerbindungsArtBereich},
    {"optPrint", Option, &K::PlusPfad, "PlusPfad", &E::PlusPfad},
    {"cbxDruckKopf", Kasten, &K::DruckKopf, "DruckKopf", &E::DruckKopf},
    {"cbxAnzeigeAktivieren", Kasten, &K::AnzeigeAktivieren, "AnzeigeAktivieren", &E::AnzeigeAktivieren},
    {"chkProbeMatchAbfrage", Kasten, &K::ProbeMatchAbfrage, "ProbeMatchAbfrage", &E::ProbeMatchAbfrage},
    {"lblUmschaltVS", Wert, &K::UmschaltVS, "UmschaltVS", &E::UmschaltVS},
    {"optHostOSlave", Option, &K::Rechnerfunktion, "Rechnerfunktion", &E::Rechnerfunktion},
    {"chkFreierSlave", Kasten, &K::FreierSlave, "FreierSlave", &E::FreierSlave},
    {"hscErsteLinie", Rollbalken, &K::ErsteLinie, "ErsteLinie", &E::ErsteLinie,
     Umwandlung::Gleich, Darstellung::Zahl, KeinSonderfall, "lblErsteLinie"},
    // The first lane's bar has moved the last lane's copy along.
    {"hscLetzteLinie", Rollbalken, &K::LetzteLinie, "LetzteLinie", &E::LetzteLinie,
     Umwandlung::Gleich, Darstellung::Zahl, NeuLesen, "lblLetzteLinie"},
    {"optHardwareOut", Option, &K::AusgabeHardware, "AusgabeHardware", &E::AusgabeHardware},
    {"hscAusgabePort", Rollbalken, &K::AusgabePort, "AusgabePort", &E::AusgabePort,
     Umwandlung::PlusEins, Darstellung::Zahl, KeinSonderfall, "lblAusgabePort"},
    {"cbxISSFZehntel", Kasten, &K::ISSFZehntel, "ISSFZehntel", &E::ISSFZehntel},
    {"cbxZehntel", Kasten, &K::ZehntelAnzeige, "ZehntelAnzeige", &E::ZehntelAnzeige},
    {"chkShutDown", Kasten, &K::ShutDownTaste, "ShutDownTaste", &E::ShutDownTaste},
    {"chkOption", Kasten, &K::OptionTaste, "OptionTaste", &E::OptionTaste},
    {"optTastaturModul", Option, &K::TastaturModulTyp, "TastaturModulTyp", &E::TastaturModulTyp},
    // The keyboard module's handler has just changed the quick menu's copy.
    {"chkQuickMenu", Kasten, &K::ModeProgrammAuswahl, "ModeProgrammAuswahl", &E::ModeProgrammAuswahl,
     Umwandlung::Gleich, Darstellung::Zahl, NeuLesen},
    {"chkProjektor", Kasten, &K::Projektor, "Projektor", &E::Projektor},
    {"chkBCS", Kasten, &K::BarCodeScanner, "BarCodeScanner", &E::BarCodeScanner},
    {"cbxShutdown", Liste, &K::pNTShutdown, "NTShutDown", &E::NTShutDown, Umwandlung::ShutdownBereich},
    {"cbxOnlineAnzeige", Liste, &K::OnlineAnzeige, "OnlineAnzeige", &E::OnlineAnzeige,
     Umwandlung::OnlineAnzeigeBereich},
};
// clang-format on

std::optional<float> alsSingle(double v)
{
    // NaN, the infinities and magnitudes above FLT_MAX are refused before the cast, since
    // converting a double outside the range of float is undefined. Mere loss of digits is
    // accepted.
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return std::nullopt;
    return static_cast<float>(v);
}

std::optional<double> alsDouble(double v)
{
    // Only NaN and the infinities are refused; the optional gives this case the same form as the
    // narrower types.
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Picks the conversion by the type of the target field, and an empty result means that the value
// does not fit. The last branch takes every type not named above as a double, so a field of a new
// type needs its own branch before it.
template <class T>
std::optional<T> umwandeln(double v)
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return vb::CByte(v);
    else if constexpr (std::is_same_v<T, int16_t>)
        return vb::CInt(v);
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int32_t>)
        return vb::CLng(v);
    else if constexpr (std::is_same_v<T, float>)
        return alsSingle(v);
    else
        return alsDouble(v);
}

// Writes a setting only when the value fits its type; otherwise the old value stays and a message
// names both. For example, 300 meant for a uint8_t setting holding 5 leaves the 5 in place. The
// caller gets no result, so the message is the only sign of a refusal.
template <class T>
void schreiben(const char* Name, double wert, T& Ziel)
{
    if (const std::optional<T> neu = umwandeln<T>(wert)) {
        Ziel = *neu;
        return;
    }
    // The three-argument form of arg fills all places in one pass, so a percent sign inside an
    // inserted text cannot be taken for a place marker.
    EinstellungMelden(QStringLiteral("%1 = %2 passt nicht, bleibt %3")
                          .arg(QLatin1String(Name), vb::CStr(wert), vb::CStr(static_cast<double>(Ziel))));
}

} // namespace

// The span looks into a constant table that lasts as long as the program, so callers may keep it.
// It gives the rows in table order, which matters to the rows that are read again before showing.
std::span<const NetzwerkZeile> NetzwerkZeilen()
{
    return kZeilen;
}

// Compares exactly, including upper and lower case, and returns the first match. An unknown
// control gives nullptr, which the caller has to test for.
const NetzwerkZeile* NetzwerkZeileVon(const QString& Steuerelement)
{
    for (const NetzwerkZeile& z : kZeilen)
        if (Steuerelement == QLatin1String(z.Steuerelement))
            return &z;
    return nullptr;
}

// Z.Kopie holds a pointer to a member, and visit applies it to K whatever the field's type. A
// double represents every 8, 16 and 32-bit integer exactly, so nothing is lost on the way.
double KopieLesen(const NetzwerkZeile& Z, const NetzwerkArbeitskopien& K)
{
    return std::visit([&K](auto feld) { return static_cast<double>(K.*feld); }, Z.Kopie);
}

// Returns false and leaves the copy alone when the value does not fit the field. Unlike schreiben
// it reports nothing, so the caller decides what a refusal means.
bool KopieSetzen(const NetzwerkZeile& Z, NetzwerkArbeitskopien& K, double wert)
{
    return std::visit(
        [&K, wert](auto feld) {
            using T = std::remove_reference_t<decltype(K.*feld)>;
            // Copies held as double take the value without any test; a limit of the stored type
            // shows only when the setting is written.
            if constexpr (std::is_same_v<T, double>) {
                K.*feld = wert;
                return true;
            } else {
                const std::optional<T> neu = umwandeln<T>(wert);
                if (neu)
                    K.*feld = *neu;
                return neu.has_value();
            }
        },
        Z.Kopie);
}

// An empty result means that the row has no stored setting, as with the two camera boxes that
// share CamWin. It is not the same as a stored 0.
std::optional<double> GespeichertLesen(const NetzwerkZeile& Z, const LinienEinstellungenTyp& E)
{
    return std::visit(
        [&E](auto feld) -> std::optional<double> {
            // This must be decided at compile time, because monostate is no member pointer and
            // E.*feld would not compile for it.
            if constexpr (std::is_same_v<decltype(feld), std::monostate>)
                return std::nullopt;
            else
                return static_cast<double>(E.*feld);
        },
        Z.Gespeichert);
}

// Turns a stored value into the one the window works with: a stored ErgMax of 9 gives 10 slots,
// and a stored stand 0 gives 1. The three range kinds cast to uint8_t before they test, so they
// suit only settings whose values fit a byte.
double ArbeitswertAus(Umwandlung Um, double Gespeichert)
{
    switch (Um) {
    case Umwandlung::PlusEins:
        return Gespeichert + 1;
    case Umwandlung::NullAlsEins:
        return Gespeichert == 0 ? 1 : Gespeichert;
    case Umwandlung::VerbindungsArtBereich:
        return VerbindungsArtImBereich(static_cast<uint8_t>(Gespeichert));
    case Umwandlung::OnlineAnzeigeBereich:
        return OnlineAnzeigeImBereich(static_cast<uint8_t>(Gespeichert));
    case Umwandlung::ShutdownBereich:
        return ShutdownImBereich(static_cast<uint8_t>(Gespeichert));
    // Named without a default label, so that a compiler can warn when a new conversion is missing
    // here.
    case Umwandlung::Gleich:
        break;
    }
    return Gespeichert;
}

// Only PlusEins is undone: an AusgabePort of 3 is worked on as 4 and stored as 3 again. The other
// conversions stay in effect, so a VerbindungsArt stored as 7 and shown as 1 is written back as 1.
double GespeicherterWert(Umwandlung Um, double Kopie)
{
    return Um == Umwandlung::PlusEins ? Kopie - 1 : Kopie;
}

// Affects the shown text only; the working copy keeps its value and unit.
QString ZeilenText(Darstellung D, double wert)
{
    switch (D) {
    case Darstellung::Punkt:
        return vb::CStrPoint(wert);
    case Darstellung::Single:
        // A float widened to double carries extra digits, 0.1 turning into about 0.10000000149.
        // Narrowing it again gives back the short number.
        return vb::CStr(static_cast<float>(wert));
    case Darstellung::Zehntel:
        // The copy counts in tenths: 25 is shown as two and a half.
        return vb::CStr(wert / 10.0);
    case Darstellung::Zahl:
        break;
    }
    return vb::CStr(wert);
}

// Fills the copies only and touches no control. A row without a stored setting is passed over, and
// a value that does not fit leaves the copy as it came in, so K should arrive with its start
// values.
void ZeilenAusEinstellungen(const LinienEinstellungenTyp& E, NetzwerkArbeitskopien& K)
{
    for (const NetzwerkZeile& z : kZeilen)
        if (const std::optional<double> gespeichert = GespeichertLesen(z, E))
            KopieSetzen(z, K, ArbeitswertAus(z.Um, *gespeichert));
}

// Writes the rows one by one, and a value that does not fit is reported without stopping the rest.
// Left to the caller are CamWin, the stored Papiervorschub, the fields no row holds, and the rows
// marked for their own write-back: KartenLeser, Standnummer, ErgebnisAnzGross and SprachNr.
void ZeilenZurueckschreiben(const NetzwerkArbeitskopien& K, LinienEinstellungenTyp& E)
{
    for (const NetzwerkZeile& z : kZeilen) {
        // Sonderfall is tested as a bit, so a row may carry other special cases beside this one.
        if (z.Sonderfall & EigenesZurueckschreiben)
            continue;
        // The conversion is undone before the type is checked, so the limit applies to the stored
        // number: 10 slots are tested and written as 9.
        const double wert = GespeicherterWert(z.Um, KopieLesen(z, K));
        std::visit(
            [&](auto feld) {
                // Rows without a stored setting, such as the camera boxes, fall through here with
                // nothing written.
                if constexpr (!std::is_same_v<decltype(feld), std::monostate>)
                    schreiben(z.Einstellung, wert, E.*feld);
            },
            z.Gespeichert);
    }
}

// The common prefix marks the message as coming from the system settings, whichever row or caller
// raised it.
void EinstellungMelden(const QString& text)
{
    Diagnose().Eintragen(0, QStringLiteral("Systemeinstellungen: ") + text);
}

// These overloads open schreiben, which is local to this file, to settings written outside the
// rows, with the same rule and message. The type of Ziel picks the overload and with it the range;
// a non-const reference does not convert, so a setting of another type needs an overload of its
// own.
void EinstellungSchreiben(const char* Name, double wert, uint8_t& Ziel) { schreiben(Name, wert, Ziel); }
void EinstellungSchreiben(const char* Name, double wert, int16_t& Ziel) { schreiben(Name, wert, Ziel); }
void EinstellungSchreiben(const char* Name, double wert, int32_t& Ziel) { schreiben(Name, wert, Ziel); }
void EinstellungSchreiben(const char* Name, double wert, float& Ziel) { schreiben(Name, wert, Ziel); }
void EinstellungSchreiben(const char* Name, double wert, double& Ziel) { schreiben(Name, wert, Ziel); }

} // namespace rux
