#pragma once
// The files of prize shooting, apart from the windows: the prize settings file and the
// result files of the thirty competitions with their rotation between shooters.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace rux {

// Longest competition name kept from the settings file, and longest definition name.
inline constexpr int PreisNameLaenge = 99;
inline constexpr int PreisDefinitionLaenge = 199;

// The settings file's name: "<SprachNr>_rux_preis.ini" without a partner system,
// "rux_preis.ini" with one (QOR3100Verbindung 1 or 2).
// A partner system (QOR3100 or TAVIMO) runs prize shooting with the lane.
bool PreisPartnerVerbunden();

QString PreisIniName();
// The folder of the settings file and of the competition definitions: the program folder
// without a partner system, else the network folder, the stored one (Arbeitsordner false)
// or the working one (true).
QString PreisOrdner(bool Arbeitsordner);
// The settings file in that folder (found without regard to letter case).
QString PreisIniDatei(bool Arbeitsordner);

// What the settings file says of one slot: its name (empty = no competition) and whether
// its choice box starts ticked.
struct PreisIniWettbewerb {
    QString Bezeichnung;
    bool Haken = false;
};
struct PreisIniInhalt {
    uint8_t Preselection = 0;
    uint8_t RemoteInput = 0;
    std::array<PreisIniWettbewerb, 31> W{};  // slots 1 to 30
};
// Reads the settings file; a missing file gives the defaults (no competition at all).
// With RemoteInput 1 a slot is ticked exactly when its RemoteNr is above 0, otherwise by
// its Check.
PreisIniInhalt PreisIniAuslesen(const QString& Datei);

// The definition file named for slot i ("<SprachNr>_hd_AR_10m.def" when none is named),
// at most 199 characters.
QString PreisDefinitionName(const QString& Datei, int i);

// The result file and the previous shooter's file of slot i, in the program folder.
QString PreisDatDatei(int i);
QString PreisAltDatei(int i);

// Renames a file; never replaces an existing one (false then, and both files stay).
using PreisUmbenenner = std::function<bool(const QString& Alt, const QString& Neu)>;
bool PreisDateiUmbenennen(const QString& Alt, const QString& Neu);

// The restart's file step: deletes every hp_ergw*.alt of the program folder, then gives
// each existing PreisErgebnisDatei its PreisErgebnisDateiAlt name (nothing for a slot
// whose names are not built yet).
void PreisDateienSichern(const PreisUmbenenner& Umbenennen = PreisDateiUmbenennen);

// Swaps the current and the previous file of every slot through hp_ergw<i>.alt2 (deleted
// first). When the previous file cannot take the current name, the current file goes back
// to its name, so a failed step never leaves a slot's files under the temporary name.
void PreisDateienTauschen(const PreisUmbenenner& Umbenennen = PreisDateiUmbenennen);

// The buttons a preselection text enables: slot i when the character at position i is a
// digit above 0.
std::array<bool, 31> PreisVorauswahlLesen(const QString& Vorauswahl);

} // namespace rux
