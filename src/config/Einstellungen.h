#pragma once
// Station settings: one process-wide record holding every key of rux.ini, zero at
// program start, filled once at start-up, changed in place by the rest of the lane and
// made lasting with EinstellungenSpeichern.
//
// Field names are the rux.ini key names, except where a key name is taken twice or
// clashes with another name of the program:
//   Sprache -> SprachNr, Schuetze -> LinieX_Schuetze, Druckmenu -> LinieX_Druckmenu,
//   QOR3100 -> QOR3100Verbindung, [Drucker] Netzwerk -> Drucker_Netzwerk,
//   [Drucker] Protokoll -> Drucker_Protokoll.
// Types: Byte uint8_t, Integer int16_t, Single float, Double double, Variant int32_t
// (it holds a whole number after reading), String QString.
#include <QString>
#include <cstdint>

namespace rux {

struct LinienEinstellungenTyp {
    // ---- section LinieX, in write order ---------------------------------------------
    QString Bezeichnung;              // "Linie 1"; last shooter name entered
    int16_t LinienNummer = 0;         // 1; written as "Liniennummer"
    uint8_t AutoZoom = 0;             // 1
    uint8_t UITZoom = 0;              // 1
    uint8_t AktuelleZoomStufe = 0;    // 1
    uint8_t ZoomStufe[26] = {};       // ZoomStufe0..ZoomStufe25, 0
    uint8_t SerienAnzeige = 0;        // 1
    int16_t NummerierteTreffer = 0;   // 1
    uint8_t TrefferKreuze = 0;        // 1
    uint8_t Trefferstyle = 0;         // 1
    uint8_t MittlereTrefferLage = 0;  // 0
    uint8_t RingScheibenAnzeige = 0;  // 1
    int16_t SpeicherNummer = 0;       // 1
    uint8_t VerbindungsArt = 0;       // 1
    QString NetzwerkPfad;             // "C:\"
    QString AnzeigeNetzwerkPfad;      // "C:\"
    uint8_t AnzeigeAktivieren = 0;    // 0
    uint8_t NetzOK = 0;               // 1
    // Operator code as stored in rux.ini: a salted hash (platform/Secret.h) or, from an
    // older file, the clear text; compare only with VerifySecret. Never log or show it.
    // A new code may be put here in the clear: EinstellungenSpeichern stores it hashed
    // and leaves the hash here. Default: the installation's code (platform.ini).
    QString SysOpCode;
    int16_t ErgMax = 0;               // 9
    float XOffset = 0;                // 1
    float YOffset = 0;                // 1
    int16_t Verzoegerung = 0;         // 1
    uint8_t Uhr = 0;                  // 1
    uint8_t CountDown = 0;            // 1
    uint8_t StreuKreis = 0;           // 0
    uint8_t Koordinaten = 0;          // 0
    uint8_t MassEinheit = 0;          // 0
    int16_t RefDist = 0;              // 100
    uint8_t RefDistEinheit = 0;       // 0
    uint8_t BerechnungsArt = 0;       // 1
    uint8_t NachKommaStellen = 0;     // 1
    uint8_t Modus = 0;                // 1
    uint8_t Papiervorschub = 0;       // 1; stored value (working copy Papiervorschub_Aktiv)
    uint8_t Bandvorschub = 0;         // 0
    uint8_t UmschaltVS = 0;           // 1
    uint8_t ComPort = 0;              // 1
    uint8_t ComMode = 0;              // 0
    uint8_t RS485 = 0;                // 1
    uint8_t LinieX_Druckmenu = 0;     // key Druckmenu, 1
    uint8_t NeueScheibe = 0;          // 0
    uint8_t GrossAnzeige = 0;         // 1
    uint8_t Ergebnis = 0;             // 1
    uint8_t LinieX_Schuetze = 0;      // key Schuetze, 1
    uint8_t TrefferZone = 0;          // 1
    uint8_t TitelDruck = 0;           // 1
    int16_t Standnummer = 0;          // 1
    uint8_t BedienfeldFarbe = 0;      // 0
    uint8_t TrefferKreise = 0;        // 1
    uint8_t ErgebnisAnzGross = 0;     // 1
    uint8_t VerzoegSer = 0;           // 1
    int16_t VerzoegAnzahl = 0;        // 1
    int16_t VerzoegUSB = 0;           // 1
    int16_t Drehung = 0;              // 0
    uint8_t SprachNr = 0;             // key Sprache, 0
    uint8_t SprachMode = 0;           // 0
    uint8_t ZehntelAnzeige = 0;       // 1
    uint8_t Rechnerfunktion = 0;      // 0
    int16_t ErsteLinie = 0;           // LinienNummer
    int16_t LetzteLinie = 0;          // LinienNummer
    uint8_t GruppenGroesse = 0;       // 0
    QString QVGruppenVerz;            // program folder; stored value (working copy QVGruppenVerz_Aktiv)
    uint8_t AutoSensor = 0;           // 0
    QString UCPfad;                   // program folder
    uint8_t ServerSicherung = 0;      // 0
    uint8_t KX90PCWertungsKey1 = 0;   // 123
    uint8_t KX90PCWertungsKey2 = 0;   // 0
    int16_t AbfragePause = 0;         // 1000
    uint8_t AbfrageWiederh = 0;       // 3
    uint8_t HDAktNeuStart = 0;        // 0
    uint8_t HDAktNeuStartAbfrage = 0; // 0
    uint8_t DisziplinAnzeige = 0;     // 0
    uint8_t WaffenAnzeige = 0;        // 0
    uint8_t ScheibeAnzeige = 0;       // 0
    uint8_t ProbeMatchAnzeige = 0;    // 0
    uint8_t Uebertragung = 0;         // 0
    uint8_t NTShutDown = 0;           // 0
    int16_t Zieladresse = 0;          // 1
    uint8_t CamWin = 0;               // 1
    uint8_t CamWinRand = 0;           // 1
    uint8_t CamWinSize = 0;           // 40
    uint8_t KartenLeser = 0;          // 0
    uint8_t BildGroesseEinstellen = 0;// 0
    int32_t BildSchirmPixLinks = 0;   // Variant, 0
    int32_t BildSchirmPixOben = 0;    // Variant, 0
    int32_t BildSchirmPixBreite = 0;  // Variant, 800
    int32_t BildSchirmPixHoehe = 0;   // Variant, 600
    uint8_t AusgabeHardware = 0;      // 1
    uint8_t AusgabePort = 0;          // 0
    uint8_t ShutDownTaste = 0;        // 1
    uint8_t OptionTaste = 0;          // 1
    uint8_t ProbeMatchAbfrage = 0;    // 0
    int32_t FarbeDerProbeEcke = 0;    // Variant, 0
    uint8_t ORIS = 0;                 // 0
    uint8_t Protokoll = 0;            // 0; protocol generation of the measuring units
    uint8_t ZORM0Mode = 0;            // 0
    uint8_t ZORM1Mode = 0;            // 0
    uint8_t ZORMComPort = 0;          // 0
    uint8_t MasterSync = 0;           // 0
    uint8_t ZeitSync = 0;             // 0
    uint8_t ZeitSyncMode = 0;         // 0
    uint8_t ScheibenBegrenzung = 0;   // 0
    uint8_t SchussSensor = 0;         // 0
    uint8_t AutoMatchProbe = 0;       // 0
    double FarbeAktTreffer = 0;       // 255
    double FarbeAktTrefferRand = 0;   // 65535
    double FarbeAllerTreffer = 0;     // 65280
    double FarbeAllerTrefferRaender = 0; // 65535
    double FarbeErgMarke[13] = {};    // FarbeErgMarke0..FarbeErgMarke12
    double FarbeMarkTreffer = 0;      // 16711680
    double FarbeMarkTrefferRand = 0;  // 65535
    uint8_t AktTrefferHerausheben = 0;// 1
    uint8_t ErgMarkeZeigen = 0;       // 0
    uint8_t TrefferAlsErgMarke = 0;   // 0
    uint8_t AktTrefferAlsErgMarke = 0;// 0
    uint8_t ZufallsTreffer = 0;       // 0
    uint8_t FehlschuesseIgnorieren = 0; // 0
    uint8_t ModeProgrammAuswahl = 0;  // 0
    uint8_t TastaturModulTyp = 0;     // 0
    uint8_t NummernBlock = 0;         // 0
    uint8_t Funk = 0;                 // 0
    int16_t ComAbfrage = 0;           // 50
    uint8_t ISSFZehntel = 0;          // 0
    uint8_t ISSFTrefferPosition = 0;  // 0
    uint8_t VorschubVerzoegerung = 0; // 0
    uint8_t PreisCode = 0;            // 1
    uint8_t PreisNumLock = 0;         // 0
    uint8_t TrefferVergroessern = 0;  // 0
    double TrefferVergFaktor = 0;     // 200
    uint8_t DoppelRadero = 0;         // 0
    double DLTOffset = 0;             // 0
    double DLXOffset = 0;             // 0
    double DLYOffset = 0;             // 0
    double DLZOffset = 0;             // 0
    int16_t BaseAdress = 0;           // 2
    uint8_t SerialSyncAkt = 0;        // 0
    int16_t SerialSyncComPort = 0;    // 1
    uint8_t Ballistics = 0;           // 0
    uint8_t VertikaleSpiegelung = 0;  // 0
    uint8_t BarCodeScanner = 0;       // 0
    uint8_t SchussZaehler = 0;        // 0
    double SchussZGrenze = 0;         // 0
    double SchussZGrenzeakt = 0;      // 0
    QString SchussZMeldung;           // "Hinweis Schusszaehler"
    double SchussZStand = 0;          // 0
    int16_t SchussZVielfachesNr = 0;  // 1
    uint8_t HitCounter = 0;           // 0
    uint8_t AusdruckNachMatch = 0;    // 0
    uint8_t LinienNrAusdrucken = 0;   // 0
    uint8_t Anzeige2Aktivieren = 0;   // 0
    uint8_t Blockieren = 0;           // 0
    uint8_t QOR3100Verbindung = 0;    // key QOR3100, 0
    uint8_t Projektor = 0;            // 0
    double ProjektorVirtH = 0;        // 75000
    double ProjektorVirtB = 0;        // 100000
    uint8_t ImpulsLaenge = 0;         // 8
    double SchallFaktor = 0;          // the factor itself; the file holds it times 1000 (default 1000)
    uint8_t InterneLageberechnung = 0;// 0
    uint8_t OnlineAnzeige = 0;        // 1
    uint8_t ShutDownStattDruck = 0;   // 0
    uint8_t FreierSlave = 0;          // 0
    uint8_t DoppelerUnterdrueckung = 0; // 1

    // ---- section LinieX, read only (never written) ------------------------------------
    double Weg = 0;                   // 0
    uint8_t DoppelTrigger = 0;        // 0

    // ---- section Drucker ----------------------------------------------------------------
    uint8_t DruckEin = 0;             // 0
    uint8_t DruckNummer = 0;          // 0
    uint8_t Drucker_Netzwerk = 0;     // key Netzwerk, 0
    uint8_t Drucker_Protokoll = 0;    // key Protokoll, 0
    uint8_t Druckertyp = 0;           // 0
    uint8_t PlusPfad = 0;             // 1
    uint8_t DruckKopf = 0;            // 0
    uint8_t DruckZoom = 0;            // 0
    uint8_t DruckXPos = 0;            // 0
    uint8_t DruckYPos = 0;            // 0
    uint8_t DruckVolumen = 0;         // 0
    uint8_t DruckArt = 0;             // 0

    // ---- working copies: set by the readers, never written; the rest of the lane uses these
    QString NetzwerkPfad_Aktiv;
    QString AnzeigeNetzwerkPfad_Aktiv;
    QString QVGruppenVerz_Aktiv;
    uint8_t Papiervorschub_Aktiv = 0;

    // ---- address-assignment login: installation settings, no keys of rux.ini ---------
    QString ZielAdresseBenutzer;
    QString ZielAdresseKennwort;
};

inline LinienEinstellungenTyp LinienEinstellungen{};

// Reads every key of the settings file pfad into LinienEinstellungen. A missing or empty
// file falls back to the program folder's rux.ini (and pfad becomes that path); when
// that too is missing, empty or unusable nothing is read and every field keeps its
// value. Keys missing from a file that is read take their built-in defaults.
void EinstellungenLesen(QString& pfad);

// Writes every key of LinienEinstellungen into the program folder's rux.ini in one pass,
// replacing the file atomically; lines and keys it does not write stay as they were.
// A failed write is logged in the diagnosis log.
void EinstellungenSpeichern();

// Reads only the display keys (the set the range server pushes) from pfad, with the
// same choice of file as EinstellungenLesen.
void AnzeigeEinstellungenLesen(QString& pfad);

// Puts the records of this module back to their start values (tests start from them).
void EinstellungenZuruecksetzen();

} // namespace rux
