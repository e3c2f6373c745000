#pragma once
// The serial link to the measuring units, as a core object without a window: the telegram
// frame and its transport over a polled serial control, the receive state machine that
// checks address, id, check byte and end byte before a telegram is dispatched by its id,
// the poll scheduler of both protocol generations with its reply waits and repeat
// requests, the outgoing telegrams, the link's timers and the public requests other parts
// of the lane write (PaperMovement, Adresse, WNANAnforderung).
//
// The lane's serial link frmMain() (hitlink/BahnLink.h) is one SerialLink: it calls Laden
// when it loads and Entladen when it unloads. The link tells its listeners through
// signals: AnzeigeGeaendert
// (show the display fields, the labels and lamps below), FensterZeigenGewuenscht (the
// port failed: show the window again) and AdresseAbgelehnt (AddrOK_Knopf refused the
// address in txtAddress).
//
// The members of the replies (SaveCfgDataTelegram ...), the hit decoders
// (SaveHitDataTelegram ...) and the configuration download (SetCfgData,
// SendDownloadTelegram ...) are defined in their own files: Antworten.cpp,
// TrefferDekodierung.cpp, Konfiguration.cpp; the front/back pairing is DoppelZuzod.
//
// Everything runs on the user-interface thread; the poll tick never overlaps itself.
#include "hitlink/CfgData.h"
#include "hitlink/DoppelZuzod.h"
#include "platform/SerialPort.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace rux {

// 1: the next poll cycle broadcasts WNAN (first generation) or PII_WNAN_ID_PII (second),
// giving the unit on the line the address Zieladresse; the cycle that sends it clears it.
inline uint8_t WNANAnforderung = 0;

// ---- the telegram frame ---------------------------------------------------------------

namespace Telegramm {

inline constexpr uint8_t Start = 0x55;
inline constexpr uint8_t Ende = 0xAA;

// Ids sent by the lane.
inline constexpr uint8_t NOP = 0;
inline constexpr uint8_t NOP_XL = 3;
inline constexpr uint8_t UploadRequest = 19;
inline constexpr uint8_t Configuration = 20;
inline constexpr uint8_t ServiceMode = 21;
inline constexpr uint8_t Service = 22;
inline constexpr uint8_t PaperMove = 23;
inline constexpr uint8_t Synchronise = 32;
inline constexpr uint8_t WNAN = 33;
inline constexpr uint8_t NOP_ID_PII = 177;
inline constexpr uint8_t DOWNLOAD_ID_PII = 178;
inline constexpr uint8_t UPLOAD_REQ_ID_PII = 179;
inline constexpr uint8_t PII_WNAN_ID_PII = 180;
inline constexpr uint8_t READ_HIT_DATA_ID_PII = 181;
inline constexpr uint8_t PAPER_MOVE_ID_PII = 182;
inline constexpr uint8_t SET_SYNC_TIME_ID_PII = 183;

// Ids sent by the units.
inline constexpr uint8_t ACK_ID = 8;
inline constexpr uint8_t CFG_DATA_ID = 25;
inline constexpr uint8_t DET_HIT_DATA_ID = 26;
inline constexpr uint8_t UPLOAD_DATA_ID = 27;
inline constexpr uint8_t HIT_DATA_ID = 29;
inline constexpr uint8_t XL_HIT_DATA_ID = 31;
inline constexpr uint8_t ACK_ID_PII = 161;
inline constexpr uint8_t UPLOAD_ID_PII = 162;
inline constexpr uint8_t DET_HIT_DATA_ID_PII = 163;
inline constexpr uint8_t DET_HIT_DATA_OUTPUT_ID_PII = 164;

// One row per telegram id: its name as the serial-link window shows it, the total length
// when the lane receives it and when the lane sends it (0: not received / not sent). The
// three look-ups below read this table only, so an id cannot get a length in one place
// and a name in another. (The simulator keeps its own copy on purpose: it checks this one.)
struct TelegrammArt {
    uint8_t Id;
    const char* Name;
    uint8_t EmpfangsLaenge;
    uint8_t SendeLaenge;
};

inline constexpr TelegrammArt Arten[] = {
    {NOP, "NOP-Telegram", 0, 5},
    {NOP_XL, "NOP-XL-Telegram", 0, 5},
    {ACK_ID, "ACK_ID", 5, 0},
    {UploadRequest, "Upload-Request-Telegram", 0, 6},
    {Configuration, "Configuration-Telegram", 0, 21},
    {ServiceMode, "ServiceMode-Telegram", 0, 6},
    {Service, "Service-Telegram", 0, 5},
    {PaperMove, "PaperMove-Telegram", 0, 6},
    {CFG_DATA_ID, "CFG_DATA_ID", 18, 0},
    {DET_HIT_DATA_ID, "DET_HIT_DATA_ID", 29, 0},
    {UPLOAD_DATA_ID, "UPLOAD_DATA_ID", 26, 0},
    {HIT_DATA_ID, "HIT_DATA_ID", 17, 0},
    {XL_HIT_DATA_ID, "XL_HIT_DATA_ID", 29, 0},
    {Synchronise, "Synchronise-Telegram", 0, 9},
    {WNAN, "WNAN-Telegram", 0, 6},
    {ACK_ID_PII, "ACK_ID_PII", 5, 0},
    {UPLOAD_ID_PII, "UPLOAD_ID_PII", 12, 0},
    {DET_HIT_DATA_ID_PII, "DET_HIT_DATA_ID_PII", 18, 0},
    {DET_HIT_DATA_OUTPUT_ID_PII, "DET_HIT_DATA_OUTPUT_ID_PII", 229, 0},
    {NOP_ID_PII, "NOP_ID_PII", 0, 5},
    {DOWNLOAD_ID_PII, "DOWNLOAD_ID_PII", 0, 12},
    {UPLOAD_REQ_ID_PII, "UPLOAD_REQ_ID_PII", 0, 5},
    {PII_WNAN_ID_PII, "PII_WNAN_ID_PII", 0, 6},
    {READ_HIT_DATA_ID_PII, "READ_HIT_DATA_ID_PII", 0, 5},
    {PAPER_MOVE_ID_PII, "PAPER_MOVE_ID_PII", 0, 6},
    {SET_SYNC_TIME_ID_PII, "SET_SYNC_TIME_ID_PII", 0, 8},
};

// Total length of a received telegram by its (masked) id; 0 for an unlisted id.
int EmpfangsLaenge(int id);
// Total length of a telegram the lane sends; 0 for an id the lane does not send.
int SendeLaenge(int id);
// Name of a telegram as the serial-link window shows it ("NOP-Telegram", "ACK_ID", ...);
// empty for an id of neither table.
QString Name(int id);

} // namespace Telegramm

// XOR of the first Length bytes of Buffer; 0 when Length is 0.
uint8_t GenChkSum(int Length, const uint8_t* Buffer);
// Byte N (0 = least significant) of the 32-bit two's-complement form of Value; 0 for an
// N outside 0 to 3.
uint8_t GetByte(int32_t Value, int N);

// ---- the link -------------------------------------------------------------------------

// Colours of the link's lamps (frame lamps of the telegram monitor, the three status
// lamps, the title-bar link lamp).
enum class Lampe : uint8_t { Schwarz, Grau, Rot, Gelb, Gruen };

// A hit entered by hand in the serial-link window.
struct EingabeTreffer {
    float X = 0;
    float Y = 0;
    int32_t Ticks = 0;
};

class SerialLink : public QObject {
    Q_OBJECT
public:
    // The link over port (a platform::SerialPort when none is given).
    explicit SerialLink(std::unique_ptr<platform::SerialControl> port = nullptr);
    ~SerialLink() override;
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // ---- life cycle ----------------------------------------------------------------
    // Brings the link up as loading the serial-link window does: port number and input
    // mode from the settings (a ComPort of 0 or above 64 becomes 1), InitVariables,
    // InitHitBuffer, InitSerialPort, InitCommunication, SetCfgData, the two display
    // initialisations, lamp red, IdMask by the protocol generation, the synchronisation
    // clock started with AktDaten.SyncBasis, a Synchronise requested, timers running.
    void Laden();
    // Ends the link: timers stopped, port closed, title-bar lamp black.
    void Entladen();
    bool Geladen() const { return geladen_; }
    // The lane is ending: no further telegram goes out, so the units keep their hits; a
    // reply under way is still taken (and its hit processed).
    void Anhalten() { angehalten_ = true; }
    // A tick runs (with a reply and its hit being handled) or a telegram waits for its
    // reply.
    bool Beschaeftigt() const { return tickLaeuft_ || AwaitingReply == 1; }

    platform::SerialControl& comSerial() { return *comSerial_; }

    // ---- frame and transport ---------------------------------------------------------
    // Opens the port; on failure stops tmrCom, starts tmrZeigen and shows the notice.
    bool InitSerialPort();
    // XOR of the first Length bytes of Buffer.
    uint8_t GenChkSum(int Length, const uint8_t* Buffer) const { return rux::GenChkSum(Length, Buffer); }
    // Writes bytes 0 to Length-1 of TxBuffer with the RTS switching and the send options
    // RS485, VerzoegSer, Funk, VerzoegUSB.
    void SendTelegram(int Length);
    // Takes up to 50 waiting bytes into the receive state machine.
    void HandleReception();
    // Dispatches the complete telegram in RxBuffer by its id.
    void EvaluateTelegram();
    static uint8_t GetByte(int32_t Value, int N) { return rux::GetByte(Value, N); }

    // ---- scheduler -------------------------------------------------------------------
    void InitCommunication();
    // One poll cycle: chooses and sends the next telegram.
    void StartCommunication();
    void InitVariables();
    void InitHitBuffer();
    void AddHitToBuffer(float X, float Y);
    // The link tick: steps of 55 ms of the synchronisation clock.
    int32_t GetSynchroniseTime() const;

    // Timer ticks (the timers call them; tests may call them directly).
    void tmrCom_Timer();
    // New input on the port (the port reports it; tests may call it directly). When the
    // waiting bytes complete the reply the cycle waits for, the poll tick that would read
    // them runs now instead of at its time, and that timer tick is left out: the reply is
    // handled at once, and every tick, poll, wait and repeat keeps its count and its place
    // in the tick schedule.
    void EingangGemeldet();
    void tmrSyncTimer_Timer();
    void tmrHitTimer_Timer();
    void tmrZeigen_Timer();
    void tmrVorschubVerzoegerung_Timer();
    void tmrWiederOeffnen_Timer();
    // Starts the delayed paper advance (VorschubVerzoegerung x 100 ms); the hit decoders
    // call it after a hit.
    void VorschubVerzoegerungStarten();

    // Senders, first generation.
    void SendNopTelegram();
    void SendNopXLTelegram();
    void SendWNANTelegram();
    void SendServiceModeTelegram();
    void SendPaperMoveTelegram();
    void SendServiceTelegram();
    void SendUploadReqTelegram();
    void SendSynchroniseTelegram();
    // Senders, second generation.
    void RUXII_SendNopTelegram();
    void RUXII_SendUploadReqTelegram();
    void RUXII_SendWNANTelegram();
    void RUXII_SendPaperMoveTelegram();
    void RUXII_SendReadHitDataTelegram();
    void RUXII_SendSetSyncTimeTelegram();

    // ---- configuration download (Konfiguration.cpp) ----------------------------------
    void SetCfgData();
    void SendDownloadTelegram();
    void RUXII_SendDownloadTelegram();
    void InitPemoCfgDisplay();
    void InitPemoHitDisplay();

    // ---- replies (Antworten.cpp) -----------------------------------------------------
    void SaveCfgDataTelegram();
    void SaveUploadDataTelegram();
    void SaveAckTelegram();
    void RUXII_SaveUploadDataTelegram();
    void RUXII_SaveAckTelegram();

    // ---- hit decoders (TrefferDekodierung.cpp) ---------------------------------------
    void SaveHitDataTelegram();
    void SaveDetHitDataTelegram();
    void SaveXLHitDataTelegram();
    void RUXII_SaveDetHitDataTelegram();
    void RUXII_SaveHitDataOutputTelegram();

    // ---- front/back pairing ----------------------------------------------------------
    void CheckDoubleZuzodShotList() { Doppel.CheckDoubleZuzodShotList(); }

    // Takes over the address in txtAddress (range 1 to 63): switches the link to it and
    // stores it as Zieladresse. Returns false when the address was refused, after
    // AdresseAbgelehnt; either way AnzeigeGeaendert follows. (AdressVergabe.cpp)
    bool AddrOK_Knopf();

    // Switches the link to unit A: LinkAddress, CfgData.UnitAddress and lblVAddress.
    void EinheitWaehlen(uint8_t A);

    // ---- link state ------------------------------------------------------------------
    std::array<uint8_t, 501> TxBuffer{};
    std::array<int32_t, 501> RxBuffer{};  // byte k of the telegram at index k (0..255)
    uint8_t RxActive = 0;
    int32_t RxCount = 0;
    int32_t RxLength = 0;
    uint8_t RxChecksum = 0;
    uint8_t LinkAddress = 0;
    uint8_t IdMask = 0x3F;
    uint8_t LinkStatus = 0;  // 0 nothing received yet, 1 faulty reception, 2 last telegram correct
    Lampe LampColour = Lampe::Rot;

    uint8_t ReplyWait = 0;
    uint8_t AwaitingReply = 0;
    uint8_t CmdPending = 0;
    uint8_t CmdId = 0;
    uint8_t CfgPending = 0;
    uint8_t CfgPending2 = 0;
    uint8_t UploadPending = 0;
    int16_t SyncRequest = 0;
    int16_t UploadButton = 0;  // -1: the window's "Refresh" asked for the unit's data

    // Public requests of other parts of the lane.
    uint8_t PaperMovement = 0;  // advance steps to send in the next cycle
    uint8_t Adresse = 0;        // new unit address to take over in the next cycle (first generation)

    CfgDataTyp CfgData;
    DoppelZuzod Doppel;

    int32_t HitTicks = 0;
    uint8_t SimHitCount = 0;
    std::array<EingabeTreffer, 100> HitBuffer{};
    int HitBufferAnzahl = 0;

    // ---- display fields (the window shows them) --------------------------------------
    QString lblActReply;   // last telegram sent
    QString lblActReply2;  // last telegram received
    int32_t lblSyncCount = 0;
    QString lblVAddress;   // unit address in use
    QString txtAddress;    // address box of the window (AddrOK_Knopf reads it)
    QString txtHitX, txtHitY;
    // Frame "Einstellungen": the unit's configuration set (InitPemoCfgDisplay) and the
    // firmware version and system number of the last upload.
    QString lblVGain, lblGainCalc, lblVTimeout, lblVThPlus, lblVThMinus, lblVXOffset,
        lblVYOffset, lblVDDelta, lblVDSensor, lblVSystem;
    // Hit monitor picHitMon (never made visible; InitPemoHitDisplay draws its axes in
    // coordinates from -3500 to 3500): lines 1 and 2, outline 1.
    struct MonitorLinie {
        int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        bool Visible = false;
    };
    std::array<MonitorLinie, 3> linLine{};
    std::array<bool, 2> shpSilVisible{};
    // Telegram monitor.
    Lampe shpSTX = Lampe::Schwarz, shpAddr = Lampe::Schwarz, shpID = Lampe::Schwarz,
          shpData = Lampe::Schwarz, shpChkSum = Lampe::Schwarz, shpETX = Lampe::Schwarz;
    Lampe shpComNo = Lampe::Rot, shpComErr = Lampe::Grau, shpComOk = Lampe::Grau;
    // The title bar's link lamp (Titelleiste.shpComDisplay).
    Lampe shpComDisplay = Lampe::Schwarz;

    // Called after every dispatched telegram, with RxBuffer holding it (diagnosis, tests).
    std::function<void(const SerialLink&)> NachAuswertung;

    // Timers of the link.
    QTimer tmrCom;                   // poll tick, 50 ms
    QTimer tmrSyncTimer;             // 2000 ms synchronisation request
    QTimer tmrHitTimer;              // 55 ms tick counter
    QTimer tmrZeigen;                // 3000 ms, only after a port failure
    QTimer tmrVorschubVerzoegerung;  // one delayed paper advance
    // 1000 ms, only while the port is lost: tries to open the same port again.
    QTimer tmrWiederOeffnen;

signals:
    // Something the window shows has changed (labels, lamps, counters).
    void AnzeigeGeaendert();
    // tmrZeigen: the serial-link window is to be shown again so the operator can choose
    // another port.
    void FensterZeigenGewuenscht();
    // AddrOK_Knopf refused the address in txtAddress; the window reports it.
    void AdresseAbgelehnt();

private:
    void zustandZuruecksetzen();
    void lampenKeinEmpfang();
    void kommunikationBeginnen();
    void portVerloren();
    void wiederAnlaufen();
    void senden(int Length, const QString& name);
    void befehlSenden(uint8_t adresse, uint8_t id, int Length);
    void papierVorschubSenden(uint8_t id);
    void wnanSenden(uint8_t id);
    void anhalten();
    void empfangen(uint8_t b, bool neu);
    void verwerfen(const QString& grund);
    void empfangFehlerhaft();
    void fehlerMelden(const QString& text);
    void fehlerZusammenfassen();
    void standardAbfrage();
    void ersteGeneration();
    void zweiteGeneration();
    void antwortAufgegeben();
    QString telegrammBeschreibung() const;
    void tickAusfuehren();
    bool antwortVollstaendig(const QByteArray& wartend) const;

    std::unique_ptr<platform::SerialControl> comSerial_;
    bool geladen_ = false;
    bool tickLaeuft_ = false;
    bool angehalten_ = false;  // the lane is ending: no telegram goes out any more
    // A tick ran ahead of its time for a complete reply: the next timer tick is its own.
    bool tickVorgezogen_ = false;
    bool eingangNachTick_ = false;  // input was reported while a tick ran
    bool sendeFehler_ = false;
    // The port was lost: the link waits for it to open again, then starts anew.
    bool wiederAnlauf_ = false;
    // What the current cycle is waiting for (for the diagnosis log).
    bool adressiertGesendet_ = false;
    bool antwortErhalten_ = false;
    bool byteErhalten_ = false;
    uint8_t letzterVorschub_ = 0;
    int verworfeneBytes_ = 0;
    // Faults logged since the last summary, with how often each came again.
    std::map<QString, int> gemeldet_;
    int zyklenSeitZusammenfassung_ = 0;
    // Bytes of an abandoned telegram that are scanned again for a start byte.
    std::array<uint8_t, 1024> nachlauf_{};
    int nachlaufAnfang_ = 0;
    int nachlaufAnzahl_ = 0;
};

// Puts the records of this module back to their start values (tests start from them).
void LinkZuruecksetzen();

} // namespace rux
