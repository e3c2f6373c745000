#pragma once
// The working copies of the settings window: one per setting the window edits, taken from
// the settings record when the window opens, changed by its controls and written back
// only when the operator accepts. No widgets here.
#include "config/Einstellungen.h"

#include <QString>
#include <cstdint>

namespace rux {

struct NetzwerkArbeitskopien {
    // tab 0: result server
    QString NetzwerkPfad;            // from NetzwerkPfad_Aktiv, the program folder when missing
    uint8_t VerbindungsArt = 0;
    uint8_t ServerSicherung = 0;
    // tab 1
    uint8_t Modus = 0;
    // tab 2: measuring frame; the stepper and keypad values in free numeric form
    double BerechnungsArt = 0;
    double NachKommaStellen = 0;
    double Drehung = 0;
    uint8_t VertikaleSpiegelung = 0;
    uint8_t AutoSensor = 0;
    double XOffset = 0;
    double YOffset = 0;
    // tab 3: double measuring unit
    uint8_t DoppelRadero = 0;
    int16_t BaseAdress = 0;
    double DLXOffset = 0, DLYOffset = 0, DLZOffset = 0, DLTOffset = 0;
    // tab 4: display server
    QString AnzeigeNetzwerkPfad;     // from AnzeigeNetzwerkPfad_Aktiv, the program folder when missing
    uint8_t AnzeigeAktivieren = 0;
    uint8_t Anzeige2Aktivieren = 0;
    // tab 5: printing
    double DruckZoom = 0, DruckXPos = 0, DruckYPos = 0;
    uint8_t DruckKopf = 0, TitelDruck = 0, Drucker_Protokoll = 0, Drucker_Netzwerk = 0, DruckEin = 0;
    uint8_t LinienNrAusdrucken = 0, ORIS = 0, AusdruckNachMatch = 0;
    // tab 6: system
    double LinienNummer = 0;
    double Standnummer = 0;          // a stored 0 is taken as 1
    QString SysOpCode;               // as stored (a hash) until a new code is keyed in
    bool SysOpCodeNeu = false;       // false: unchanged, the stored code stays; true: SysOpCode is
                                     // the new code in clear (empty: the installation's default)
    double Slots = 0;                // ErgMax + 1
    uint8_t ZeitSync = 0, ZeitSyncMode = 0, ScheibenBegrenzung = 0, Blockieren = 0;
    // tab 7: hardware
    uint8_t PlusPfad = 0;
    uint8_t CamWinEin = 0;           // CamWin 1 or 2
    uint8_t CamWinAutomatik = 0;     // CamWin 2
    uint8_t CamWinRand = 0, CamWinSize = 0;
    uint8_t KartenLeser = 0, BildGroesseEinstellen = 0, Projektor = 0, SchussSensor = 0, BarCodeScanner = 0;
    double BildSchirmPixLinks = 0, BildSchirmPixOben = 0, BildSchirmPixBreite = 0, BildSchirmPixHoehe = 0;
    // tab 8
    uint8_t SprachNr = 0;
    // tab 9: turning-target group
    uint8_t Rechnerfunktion = 0, FreierSlave = 0;
    QString QVGruppenVerz;           // the stored folder, the program folder when empty or missing
    uint8_t KX90PCWertungsKey1 = 0, KX90PCWertungsKey2 = 0;
    int16_t ErsteLinie = 0, LetzteLinie = 0;
    uint8_t AusgabeHardware = 0;
    int AusgabePort = 0;             // AusgabePort + 1
    uint8_t MasterSync = 0, SerialSyncAkt = 0;
    int16_t SerialSyncComPort = 0;
    // tab 10: the panel colour is the colour list's pick, taken from the list at accept
    // (-1: no item chosen); the colour at opening decides whether the faces reload.
    int BedienfeldFarbe = -1;
    uint8_t BedienfeldFarbeBeimOeffnen = 0;
    uint8_t Druckmenu = 0;           // LinieX_Druckmenu
    uint8_t NeueScheibe = 0;
    uint8_t OnlineAnzeige = 0;
    uint8_t OptionTaste = 0, ShutDownTaste = 0;
    // tab 11
    uint8_t ProbeMatchAbfrage = 0, HDAktNeuStart = 0, HDAktNeuStartAbfrage = 0;
    uint8_t pNTShutdown = 0;         // NTShutDown
    uint8_t AutoMatchProbe = 0, TastaturModulTyp = 0, ModeProgrammAuswahl = 0, ShutDownStattDruck = 0;
    // tab 12
    uint8_t ZORM0Mode = 0, ZORM1Mode = 0, ZORMComPort = 0;
    // tab 13
    uint8_t VorschubVerzoegerung = 0, UmschaltVS = 0, Bandvorschub = 0;
    uint8_t Papiervorschub = 0;      // from Papiervorschub_Aktiv
    // tab 14
    uint8_t GrossAnzeige = 0, ISSFZehntel = 0, ZehntelAnzeige = 0, Ergebnis = 0, ErgebnisAnzGross = 0;
    int32_t FarbeDerProbeEcke = 0;
    uint8_t DisziplinAnzeige = 0, WaffenAnzeige = 0, ScheibeAnzeige = 0, ProbeMatchAnzeige = 0, ISSFTrefferPosition = 0;
};

// The range corrections of the opening, made in the working copies only: the window shows
// NTShutDown above 5 and OnlineAnzeige above 3 as 0 and VerbindungsArt above 2 as 1, and an
// accept stores what it showed; a cancel leaves the stored value as it was (a lane kept
// out of the power actions with a value beyond the list stays so).
uint8_t ShutdownImBereich(uint8_t wert);
uint8_t OnlineAnzeigeImBereich(uint8_t wert);
uint8_t VerbindungsArtImBereich(uint8_t wert);

// A folder that exists as it is, else the program folder. An empty text counts as missing.
QString VorhandenerOrdner(const QString& ordner);

// The working copies from the record, with the opening's rules and range corrections.
NetzwerkArbeitskopien ArbeitskopienAusEinstellungen(const LinienEinstellungenTyp& E);

} // namespace rux
