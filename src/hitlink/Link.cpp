#include "hitlink/Link.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "hitlink/SyncClock.h"
#include "lang/Sprache.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"

#include <algorithm>

namespace rux {

namespace {

// Faults of the line go to a group without a selector, so they are always logged: a
// link that loses telegrams must show it in the diagnosis window.
constexpr int LogFehler = 0;
// The Synchronise line has its own group.
constexpr int LogSync = 1;

constexpr int MaxBytesProTick = 50;
// Repeated faults are summed up in the log every this many poll cycles.
constexpr int ZyklenProZusammenfassung = 100;

} // namespace

// ---- frame ------------------------------------------------------------------------------

namespace Telegramm {

namespace {

// The row of an id; nullptr when the id is in no row.
const TelegrammArt* ArtVon(int id)
{
    for (const TelegrammArt& a : Arten)
        if (a.Id == id)
            return &a;
    return nullptr;
}

} // namespace

int EmpfangsLaenge(int id)
{
    const TelegrammArt* a = ArtVon(id);
    return a ? a->EmpfangsLaenge : 0;
}

int SendeLaenge(int id)
{
    const TelegrammArt* a = ArtVon(id);
    return a ? a->SendeLaenge : 0;
}

QString Name(int id)
{
    const TelegrammArt* a = ArtVon(id);
    return a ? QString::fromLatin1(a->Name) : QString();
}

} // namespace Telegramm

uint8_t GenChkSum(int Length, const uint8_t* Buffer)
{
    uint8_t c = 0;
    for (int i = 0; i < Length; ++i)
        c ^= Buffer[i];
    return c;
}

uint8_t GetByte(int32_t Value, int N)
{
    if (N < 0 || N > 3)
        return 0;
    if (Value >= 0)
        return static_cast<uint8_t>((static_cast<uint32_t>(Value) >> (8 * N)) & 0xFF);
    // The low 31 bits, with the sign bit added back into the top byte: together the four
    // bytes are the two's-complement form of Value.
    const uint32_t low = static_cast<uint32_t>(Value) & 0x7FFFFFFFu;
    uint32_t b = (low >> (8 * N)) & 0xFF;
    if (N == 3)
        b += 0x80;
    return static_cast<uint8_t>(b);
}

// ---- the link ---------------------------------------------------------------------------

SerialLink::SerialLink(std::unique_ptr<platform::SerialControl> port)
    : Doppel(
          CfgData, LinkAddress, [] { return rux::GetSynchroniseTime(); },
          [this](uint8_t a) { lblVAddress = QString::number(a); })
    , comSerial_(port ? std::move(port) : std::make_unique<platform::SerialPort>())
{
    // The port as the measuring units expect it.
    comSerial_->setSettings(QStringLiteral("9600,n,8,1"));
    comSerial_->setDTREnable(true);

    tmrCom.setInterval(50);
    tmrSyncTimer.setInterval(2000);
    tmrHitTimer.setInterval(55);
    tmrZeigen.setInterval(3000);
    QObject::connect(&tmrCom, &QTimer::timeout, &tmrCom, [this] { tmrCom_Timer(); });
    QObject::connect(&tmrSyncTimer, &QTimer::timeout, &tmrSyncTimer, [this] { tmrSyncTimer_Timer(); });
    QObject::connect(&tmrHitTimer, &QTimer::timeout, &tmrHitTimer, [this] { tmrHitTimer_Timer(); });
    QObject::connect(&tmrZeigen, &QTimer::timeout, &tmrZeigen, [this] { tmrZeigen_Timer(); });
    QObject::connect(&tmrVorschubVerzoegerung, &QTimer::timeout, &tmrVorschubVerzoegerung,
                     [this] { tmrVorschubVerzoegerung_Timer(); });
    tmrWiederOeffnen.setInterval(1000);
    QObject::connect(&tmrWiederOeffnen, &QTimer::timeout, &tmrWiederOeffnen, [this] { tmrWiederOeffnen_Timer(); });
    comSerial_->setEingangGemeldet([this] { EingangGemeldet(); });
}

SerialLink::~SerialLink()
{
    anhalten();
}

void SerialLink::anhalten()
{
    tmrCom.stop();
    tickVorgezogen_ = false;
    tmrSyncTimer.stop();
    tmrHitTimer.stop();
    tmrZeigen.stop();
    tmrVorschubVerzoegerung.stop();
    tmrWiederOeffnen.stop();
    wiederAnlauf_ = false;
    comSerial_->setPortOpen(false);
}

void SerialLink::zustandZuruecksetzen()
{
    // Everything a freshly loaded link starts with. Adresse is kept: a part that asked
    // for a new unit address and then restarts the link expects the restarted link to
    // take it over.
    TxBuffer.fill(0);
    RxBuffer.fill(0);
    RxActive = 0;
    RxCount = 0;
    RxLength = 0;
    RxChecksum = 0;
    LinkAddress = 0;
    LinkStatus = 0;
    ReplyWait = 0;
    AwaitingReply = 0;
    CmdPending = 0;
    CmdId = 0;
    CfgPending = 0;
    CfgPending2 = 0;
    UploadPending = 0;
    SyncRequest = 0;
    UploadButton = 0;
    sendeFehler_ = false;
    tickVorgezogen_ = false;
    eingangNachTick_ = false;
    adressiertGesendet_ = false;
    antwortErhalten_ = false;
    byteErhalten_ = false;
    letzterVorschub_ = 0;
    verworfeneBytes_ = 0;
    gemeldet_.clear();
    zyklenSeitZusammenfassung_ = 0;
    nachlaufAnfang_ = 0;
    nachlaufAnzahl_ = 0;
    lampenKeinEmpfang();
}

void SerialLink::lampenKeinEmpfang()
{
    // The telegram monitor dark, the status lamps at "Kein Empfang".
    shpSTX = shpAddr = shpID = shpData = shpChkSum = shpETX = Lampe::Schwarz;
    shpComNo = Lampe::Rot;
    shpComErr = shpComOk = Lampe::Grau;
}

void SerialLink::Laden()
{
    auto& E = LinienEinstellungen;
    zustandZuruecksetzen();

    SimHitCount = 0;

    comSerial_->setInputMode(E.ComMode);
    if (E.ComPort == 0 || E.ComPort > 64)
        E.ComPort = 1;
    comSerial_->setCommPort(E.ComPort);

    tmrCom.setInterval(50);
    tmrSyncTimer.start();
    tmrHitTimer.start();
    tmrCom.start();

    InitVariables();
    InitHitBuffer();
    InitSerialPort();
    kommunikationBeginnen();

    InitSyncTime();
    AktDaten.SyncBasis = static_cast<float>(vb::Timer());
    geladen_ = true;
    emit AnzeigeGeaendert();
}

void SerialLink::kommunikationBeginnen()
{
    const auto& E = LinienEinstellungen;
    InitCommunication();
    // An address requested just before the link was restarted is taken over before the
    // configuration is set up, so the restarted link configures and polls that unit.
    if (Adresse != 0 && E.Protokoll != 1) {
        txtAddress = QString::number(Adresse);
        AddrOK_Knopf();
        Adresse = 0;
    }
    SetCfgData();
    InitPemoHitDisplay();
    InitPemoCfgDisplay();

    LampColour = Lampe::Rot;
    IdMask = E.Protokoll == 1 ? 0xFF : 0x3F;
    SyncRequest = -1;
}

void SerialLink::portVerloren()
{
    // The line is gone (unplugged, the unit's side closed): nothing is sent until the same
    // port opens again. Said once per outage.
    if (!wiederAnlauf_)
        Diagnose().Eintragen(LogFehler, QStringLiteral("Com-Port %1 verloren (%2): Verbindung unterbrochen, "
                                                       "neuer Versuch jede Sekunde")
                                            .arg(comSerial_->CommPort())
                                            .arg(comSerial_->lastError()));
    wiederAnlauf_ = true;
    tmrCom.stop();
    tickVorgezogen_ = false;
    RxActive = 0;
    ReplyWait = 0;
    AwaitingReply = 0;
    LinkStatus = 0;
    lampenKeinEmpfang();
    LampColour = Lampe::Rot;
    shpComDisplay = Lampe::Rot;
    if (!tmrWiederOeffnen.isActive())
        tmrWiederOeffnen.start();
    emit AnzeigeGeaendert();
}

void SerialLink::wiederAnlaufen()
{
    // The port is open again (by the retry timer, or the operator applied a port in the
    // window): the unit behind it may have been replaced or restarted, so the link begins
    // as after its start, with the synchronisation, the configuration and the upload.
    wiederAnlauf_ = false;
    tmrWiederOeffnen.stop();
    Diagnose().Eintragen(LogFehler, QStringLiteral("Com-Port %1 wieder geoeffnet: Verbindung beginnt neu")
                                        .arg(comSerial_->CommPort()));
    zustandZuruecksetzen();
    Doppel.ShotListenLeeren();
    kommunikationBeginnen();
    emit AnzeigeGeaendert();
}

void SerialLink::tmrWiederOeffnen_Timer()
{
    if (!wiederAnlauf_) {
        tmrWiederOeffnen.stop();
        return;
    }
    if (!comSerial_->PortOpen() && !comSerial_->setPortOpen(true))
        return;
    wiederAnlaufen();
    tmrCom.start();
}

void SerialLink::Entladen()
{
    anhalten();
    shpComDisplay = Lampe::Schwarz;
    geladen_ = false;
    emit AnzeigeGeaendert();
}

// ---- transport --------------------------------------------------------------------------

bool SerialLink::InitSerialPort()
{
    comSerial_->setInputLen(0);
    if (comSerial_->setPortOpen(true))
        return true;

    tmrCom.stop();
    tmrZeigen.start();
    const int nr = comSerial_->CommPort();
    Diagnose().Eintragen(LogFehler, QStringLiteral("Com-Port %1 nicht geoeffnet: %2").arg(nr).arg(comSerial_->lastError()));
    Hinweis().HinweisFenster(Sprache.Hinweis.HW_AchtungComPort + QString::number(nr) + QStringLiteral(" ")
                                 + Sprache.Hinweis.HW_BelegtOrNichtDa + QStringLiteral("\r") + Sprache.Hinweis.HW_AndernComWaehlen,
                             1, Sprache.Hinweis.HW_Achtung, 1, 0);
    return false;
}

void SerialLink::SendTelegram(int Length)
{
    const auto& E = LinienEinstellungen;
    auto& port = *comSerial_;
    Length = std::clamp(Length, 0, static_cast<int>(TxBuffer.size()));
    // A telegram to one unit wants a reply; a broadcast (address 0) gets none.
    adressiertGesendet_ = Length > 1 && TxBuffer[1] != 0;

    platform::LetQueueRun();
    port.setRTSEnable(E.RS485 == 1);

    const bool verzoegert = E.VerzoegSer == 1;
    const bool funk = E.Funk == 1;
    QByteArray sammlung;
    int geschrieben = 0;
    // One output of one byte, or (radio) one byte more for the single output at the end.
    auto ausgeben = [&](uint8_t b) {
        if (funk) {
            sammlung.append(static_cast<char>(b));
            return true;
        }
        ++geschrieben;
        return port.Output(QByteArray(1, static_cast<char>(b)));
    };
    auto fehlgeschlagen = [&] {
        // The cycle goes on as if the telegram had been sent; RTS keeps its state. A port
        // that is lost is reported by the poll tick.
        shpComDisplay = Lampe::Rot;
        if (!sendeFehler_ && !port.Verloren())
            Diagnose().Eintragen(LogFehler, QStringLiteral("Senden fehlgeschlagen (%1): %2")
                                                .arg(Telegramm::Name(TxBuffer[2]), port.lastError()));
        sendeFehler_ = true;
    };

    if (verzoegert && !ausgeben(0xFF))
        return fehlgeschlagen();
    for (int i = 0; i < Length; ++i)
        if (!ausgeben(TxBuffer[i]))
            return fehlgeschlagen();
    if (verzoegert && (!ausgeben(0xFF) || !ausgeben(0xFF)))
        return fehlgeschlagen();
    if (funk) {
        geschrieben = sammlung.size();
        if (!port.Output(sammlung))
            return fehlgeschlagen();
    }
    if (verzoegert) {
        const int n = std::max<int>(E.VerzoegUSB, 1) + 1;
        for (int i = 0; i < n; ++i)
            platform::LetQueueRun();
    }
    if (E.RS485 == 1) {
        // The transmitter is switched off with RTS: the last byte must be on the line first
        // (10 bits per byte at 9600 baud, plus a margin for the driver).
        port.Drain(50 + geschrieben * 10 * 1000 / 9600 + 1);
    }
    port.setRTSEnable(E.RS485 != 1);
    sendeFehler_ = false;
}

void SerialLink::fehlerMelden(const QString& text)
{
    // A fault that repeats itself (a line that echoes the lane's own telegrams, a unit
    // that answers with a broken frame every time) is logged once; how often it came
    // again is logged every so many poll cycles, so it cannot flood the log.
    auto it = gemeldet_.find(text);
    if (it != gemeldet_.end()) {
        ++it->second;
        return;
    }
    Diagnose().Eintragen(LogFehler, text);
    if (gemeldet_.size() < 32)
        gemeldet_.emplace(text, 0);
}

void SerialLink::fehlerZusammenfassen()
{
    for (const auto& [text, anzahl] : gemeldet_)
        if (anzahl > 0)
            Diagnose().Eintragen(LogFehler, QStringLiteral("(%1 mal wiederholt: %2)").arg(anzahl).arg(text));
    gemeldet_.clear();
    zyklenSeitZusammenfassung_ = 0;
}

void SerialLink::empfangFehlerhaft()
{
    if (LinkStatus != 1) {
        LinkStatus = 1;
        shpComNo = Lampe::Grau;
        shpComOk = Lampe::Grau;
        shpComErr = Lampe::Gelb;
        LampColour = Lampe::Gelb;
    }
}

QString SerialLink::telegrammBeschreibung() const
{
    if (RxCount < 3)
        return QStringLiteral("Telegramm");
    const QString name = Telegramm::Name(RxBuffer[2] & IdMask);
    return name.isEmpty() ? QStringLiteral("Id %1").arg(RxBuffer[2]) : name;
}

void SerialLink::verwerfen(const QString& grund)
{
    // Abandon the telegram; its bytes after the start byte are scanned again, so that a
    // start byte among them (a reply behind a stray 0x55, a reply behind a cut-short one)
    // is not lost.
    RxActive = 0;
    empfangFehlerhaft();
    fehlerMelden(QStringLiteral("Empfang verworfen: ") + grund);
    const int n = std::min<int>(RxCount - 1, static_cast<int>(nachlauf_.size()) - nachlaufAnzahl_);
    for (int i = n; i >= 1; --i) {
        nachlaufAnfang_ = (nachlaufAnfang_ + static_cast<int>(nachlauf_.size()) - 1) % static_cast<int>(nachlauf_.size());
        nachlauf_[nachlaufAnfang_] = static_cast<uint8_t>(RxBuffer[i]);
        ++nachlaufAnzahl_;
    }
}

void SerialLink::empfangen(uint8_t b, bool neu)
{
    for (;;) {
        if (RxActive == 0) {
            RxBuffer[0] = b;
            if (b == Telegramm::Start) {
                RxChecksum = Telegramm::Start;
                RxActive = 1;
                RxCount = 1;
                RxLength = 0;
                shpSTX = Lampe::Gruen;
            } else if (neu) {
                ++verworfeneBytes_;
            }
        } else {
            RxBuffer[RxCount] = b;
            RxChecksum ^= b;
            ++RxCount;
            if (RxCount == 2) {
                if (b == LinkAddress) {
                    shpAddr = Lampe::Gruen;
                } else {
                    shpAddr = Lampe::Rot;
                    verwerfen(QStringLiteral("falsche Adresse %1 (erwartet %2)").arg(b).arg(LinkAddress));
                }
            } else if (RxCount == 3) {
                const int laenge = Telegramm::EmpfangsLaenge(b & IdMask);
                if (laenge > 0) {
                    RxLength = laenge;
                    shpID = Lampe::Gruen;
                } else {
                    shpID = Lampe::Rot;
                    verwerfen(QStringLiteral("unbekannte Id %1").arg(b));
                }
            } else if (RxLength > 0 && RxCount == RxLength - 1) {
                if (RxChecksum == 0) {
                    shpData = Lampe::Gruen;
                    shpChkSum = Lampe::Gruen;
                } else {
                    shpChkSum = Lampe::Rot;
                    verwerfen(QStringLiteral("Pruefbyte falsch (%1)").arg(telegrammBeschreibung()));
                }
            } else if (RxLength > 0 && RxCount == RxLength) {
                RxActive = 0;
                if (b == Telegramm::Ende) {
                    EvaluateTelegram();
                    shpETX = Lampe::Gruen;
                    shpComNo = Lampe::Grau;
                    shpComErr = Lampe::Grau;
                    shpComOk = Lampe::Gruen;
                    LampColour = Lampe::Gruen;
                    LinkStatus = 2;
                } else {
                    shpETX = Lampe::Rot;
                    verwerfen(QStringLiteral("Endbyte falsch (%1)").arg(telegrammBeschreibung()));
                }
            }
        }
        if (nachlaufAnzahl_ == 0)
            return;
        b = nachlauf_[nachlaufAnfang_];
        nachlaufAnfang_ = (nachlaufAnfang_ + 1) % static_cast<int>(nachlauf_.size());
        --nachlaufAnzahl_;
        neu = false;
    }
}

void SerialLink::HandleReception()
{
    auto& port = *comSerial_;
    if (!port.PortOpen())
        return;  // the window is reopening the port; nothing to read now
    if (port.InBufferCount() <= 0) {
        shpSTX = shpAddr = shpID = shpData = shpChkSum = shpETX = Lampe::Schwarz;
        shpComDisplay = Lampe::Schwarz;
        platform::LetQueueRun();
        return;
    }
    port.setInputLen(1);
    verworfeneBytes_ = 0;
    for (int n = 0; n < MaxBytesProTick && port.InBufferCount() > 0; ++n) {
        if (LinkStatus == 0)
            empfangFehlerhaft();
        ReplyWait = 5;
        byteErhalten_ = true;
        const QByteArray in = port.Input();
        const uint8_t b = in.isEmpty() ? 0 : static_cast<uint8_t>(in.at(0));
        empfangen(b, true);
    }
    if (verworfeneBytes_ > 0)
        fehlerMelden(QStringLiteral("Empfang: %1 Bytes ausserhalb eines Telegramms verworfen")
                                            .arg(verworfeneBytes_));
    shpComDisplay = LampColour;
    platform::LetQueueRun();
}

void SerialLink::EvaluateTelegram()
{
    const int idByte = RxBuffer[2];
    antwortErhalten_ = true;
    if (NachAuswertung)
        NachAuswertung(*this);

    if (LinienEinstellungen.Protokoll == 0 && (idByte & 0x80) != 0) {
        CmdPending = 1;
        fehlerMelden(QStringLiteral("Wiederholung angefordert (Id %1): %2 wird wiederholt")
                                            .arg(idByte)
                                            .arg(Telegramm::Name(CmdId).isEmpty() ? QStringLiteral("Abfrage")
                                                                                  : Telegramm::Name(CmdId)));
    }

    switch (idByte & IdMask) {
    case Telegramm::CFG_DATA_ID: SaveCfgDataTelegram(); break;
    case Telegramm::UPLOAD_DATA_ID: SaveUploadDataTelegram(); break;
    case Telegramm::ACK_ID: SaveAckTelegram(); break;
    case Telegramm::UPLOAD_ID_PII: RUXII_SaveUploadDataTelegram(); break;
    case Telegramm::ACK_ID_PII: RUXII_SaveAckTelegram(); break;
    case Telegramm::HIT_DATA_ID: SaveHitDataTelegram(); break;
    case Telegramm::DET_HIT_DATA_ID: SaveDetHitDataTelegram(); break;
    case Telegramm::XL_HIT_DATA_ID: SaveXLHitDataTelegram(); break;
    case Telegramm::DET_HIT_DATA_ID_PII: RUXII_SaveDetHitDataTelegram(); break;
    case Telegramm::DET_HIT_DATA_OUTPUT_ID_PII: RUXII_SaveHitDataOutputTelegram(); break;
    default: break;
    }

    ReplyWait = 0;
    AwaitingReply = 0;
}

// ---- scheduler --------------------------------------------------------------------------

void SerialLink::InitCommunication()
{
    CfgPending = 1;
    UploadPending = 1;
    CmdPending = 0;
    CmdId = 8;
    LinkStatus = 0;
    if (LinienEinstellungen.DoppelRadero == 1)
        CfgPending2 = 1;
}

void SerialLink::InitVariables()
{
    HitTicks = 0;
    PaperMovement = 0;
    Doppel.ShotListenLeeren();
}

void SerialLink::InitHitBuffer()
{
    HitBuffer.fill(EingabeTreffer{});
    HitBufferAnzahl = 0;
}

void SerialLink::AddHitToBuffer(float X, float Y)
{
    if (HitBufferAnzahl >= static_cast<int>(HitBuffer.size()))
        return;
    HitBuffer[HitBufferAnzahl++] = EingabeTreffer{X, Y, HitTicks};
    ++SimHitCount;
}

int32_t SerialLink::GetSynchroniseTime() const
{
    return rux::GetSynchroniseTime();
}

void SerialLink::EinheitWaehlen(uint8_t A)
{
    LinkAddress = A;
    CfgData.UnitAddress = A;
    lblVAddress = QString::number(A);
}

void SerialLink::antwortAufgegeben()
{
    if (RxActive == 1) {
        fehlerMelden(QStringLiteral("Empfang verworfen: %1 unvollstaendig (%2 von %3 Bytes)")
                                            .arg(telegrammBeschreibung())
                                            .arg(RxCount)
                                            .arg(RxLength > 0 ? QString::number(RxLength) : QStringLiteral("?")));
        RxActive = 0;
        empfangFehlerhaft();
    } else if (adressiertGesendet_ && !byteErhalten_ && !antwortErhalten_) {
        fehlerMelden(QStringLiteral("Keine Antwort auf ") + lblActReply);
    }
    adressiertGesendet_ = false;
}

void SerialLink::tmrCom_Timer()
{
    // The tick that ran ahead for a complete reply was this one (also when this timer
    // tick fires while that tick still runs).
    if (tickVorgezogen_) {
        tickVorgezogen_ = false;
        return;
    }
    // A tick lets the message queue run; a tick that fires meanwhile is skipped, so the
    // receiver and the scheduler always see a finished tick.
    if (tickLaeuft_)
        return;
    tickAusfuehren();
}

void SerialLink::EingangGemeldet()
{
    // Only a reply the next tick would read and complete: that tick waits for a reply
    // (it gives none up: ReplyWait above 1), no tick runs or has run ahead already, and
    // the port is in order. Anything else (a broken or incomplete frame, a reply too late)
    // is left to the tick as it always was.
    if (tickLaeuft_) {
        // Input that came while a tick let the queue run: looked at once the tick is over
        // (the last bytes of a reply may have come just then).
        eingangNachTick_ = true;
        return;
    }
    if (tickVorgezogen_ || !tmrCom.isActive() || wiederAnlauf_ || AwaitingReply != 1 || ReplyWait <= 1)
        return;
    if (comSerial_->Verloren() || !comSerial_->PortOpen())
        return;
    if (!antwortVollstaendig(comSerial_->Vorschau()))
        return;
    tickVorgezogen_ = true;
    tickAusfuehren();
}

bool SerialLink::antwortVollstaendig(const QByteArray& wartend) const
{
    // The receive state machine run over the waiting bytes on copies of its state, as far
    // as one tick reads: true when it would reach a whole frame with its check byte and
    // end byte right. A byte that would make it abandon the frame answers false.
    int aktiv = RxActive;
    int anzahl = RxCount;
    int laenge = RxLength;
    uint8_t pruef = static_cast<uint8_t>(RxChecksum);
    const int n = std::min<int>(static_cast<int>(wartend.size()), MaxBytesProTick);
    for (int i = 0; i < n; ++i) {
        const auto b = static_cast<uint8_t>(wartend.at(i));
        if (aktiv == 0) {
            if (b != Telegramm::Start)
                return false;
            aktiv = 1;
            anzahl = 1;
            laenge = 0;
            pruef = Telegramm::Start;
            continue;
        }
        pruef ^= b;
        ++anzahl;
        if (anzahl == 2) {
            if (b != LinkAddress)
                return false;
        } else if (anzahl == 3) {
            laenge = Telegramm::EmpfangsLaenge(b & IdMask);
            if (laenge <= 0)
                return false;
        } else if (laenge > 0 && anzahl == laenge - 1) {
            if (pruef != 0)
                return false;
        } else if (laenge > 0 && anzahl == laenge) {
            return b == Telegramm::Ende;
        }
    }
    return false;
}

void SerialLink::tickAusfuehren()
{
    if (comSerial_->Verloren()) {
        portVerloren();
        return;
    }
    if (wiederAnlauf_) {
        if (!comSerial_->PortOpen())
            return;
        wiederAnlaufen();
    }
    tickLaeuft_ = true;
    if (ReplyWait > 0) {
        --ReplyWait;
        if (ReplyWait == 0) {
            AwaitingReply = 0;
            antwortAufgegeben();
        }
    }
    if (AwaitingReply == 1) {
        HandleReception();
    } else if (!angehalten_) {
        AwaitingReply = 1;
        StartCommunication();
    }
    tickLaeuft_ = false;
    if (comSerial_->Verloren()) {
        portVerloren();
        return;
    }
    if (eingangNachTick_) {
        eingangNachTick_ = false;
        QMetaObject::invokeMethod(this, [this] { EingangGemeldet(); }, Qt::QueuedConnection);
    }
    emit AnzeigeGeaendert();
}

void SerialLink::tmrSyncTimer_Timer()
{
    SyncRequest = LinienEinstellungen.ZeitSync == 1 ? -1 : 0;
}

void SerialLink::tmrHitTimer_Timer()
{
    ++HitTicks;
}

void SerialLink::tmrZeigen_Timer()
{
    emit FensterZeigenGewuenscht();
}

void SerialLink::VorschubVerzoegerungStarten()
{
    tmrVorschubVerzoegerung.setInterval(LinienEinstellungen.VorschubVerzoegerung * 100);
    tmrVorschubVerzoegerung.start();
}

void SerialLink::tmrVorschubVerzoegerung_Timer()
{
    const auto& E = LinienEinstellungen;
    if (E.Bandvorschub != 0)
        PaperMovement = static_cast<uint8_t>(DefGanz(AktScheibe.BandVorschub));
    else
        PaperMovement = E.Papiervorschub_Aktiv;
    tmrVorschubVerzoegerung.stop();
}

void SerialLink::StartCommunication()
{
    // A telegram still being assembled belongs to the last cycle's reply, which has ended
    // (dispatched or given up): drop it, so that this cycle's reply is received whole.
    if (RxActive == 1)
        antwortAufgegeben();
    adressiertGesendet_ = false;
    antwortErhalten_ = false;
    byteErhalten_ = false;
    if (++zyklenSeitZusammenfassung_ >= ZyklenProZusammenfassung)
        fehlerZusammenfassen();

    if (LinienEinstellungen.Protokoll != 1)
        ersteGeneration();
    else
        zweiteGeneration();

    CmdPending = 0;
    platform::LetQueueRun();
}

void SerialLink::standardAbfrage()
{
    switch (LinienEinstellungen.InterneLageberechnung) {
    case 1: SendServiceModeTelegram(); break;
    case 2: SendNopXLTelegram(); break;
    default: SendNopTelegram(); break;
    }
}

void SerialLink::ersteGeneration()
{
    const auto& E = LinienEinstellungen;
    if (WNANAnforderung != 0) {
        CmdId = Telegramm::WNAN;
        CmdPending = 1;
    }
    if (PaperMovement != 0) {
        CmdId = Telegramm::PaperMove;
        CmdPending = 1;
    }
    if (Adresse != 0) {
        txtAddress = QString::number(Adresse);
        AddrOK_Knopf();
        Adresse = 0;
    }
    if (UploadButton != 0) {
        CmdId = Telegramm::UploadRequest;
        CmdPending = 1;
    }
    if (E.ZeitSync == 1 && E.DoppelRadero == 1) {
        CheckDoubleZuzodShotList();
        if (CmdPending == 1) {
            if (CfgData.UnitAddress != CfgData.FirstAddress)
                EinheitWaehlen(CfgData.FirstAddress);
        } else if (CfgData.UnitAddress == CfgData.FirstAddress) {
            EinheitWaehlen(CfgData.SecondAddress);
        } else {
            EinheitWaehlen(CfgData.FirstAddress);
        }
    }

    if (CmdPending == 1) {
        switch (CmdId) {
        case Telegramm::Configuration:
            if (CfgData.UnitAddress == CfgData.FirstAddress)
                SendDownloadTelegram();
            break;
        case Telegramm::UploadRequest: SendUploadReqTelegram(); break;
        case Telegramm::ServiceMode: SendServiceModeTelegram(); break;
        case Telegramm::Service: SendServiceTelegram(); break;
        case Telegramm::PaperMove:
            SendPaperMoveTelegram();
            PaperMovement = 0;
            break;
        case Telegramm::NOP: SendNopTelegram(); break;
        case Telegramm::WNAN:
            SendWNANTelegram();
            WNANAnforderung = 0;
            break;
        default: standardAbfrage(); break;
        }
    } else if (SyncRequest == -1) {
        SyncRequest = 0;
        SendSynchroniseTelegram();
    } else if (CfgPending == 1) {
        if (CfgData.UnitAddress == CfgData.FirstAddress)
            SendDownloadTelegram();
        else
            SendNopTelegram();
    } else if (CfgPending2 == 1) {
        if (E.DoppelRadero != 1)
            SendNopTelegram();
        else if (CfgData.UnitAddress == CfgData.SecondAddress)
            SendDownloadTelegram();
        else
            SendNopTelegram();
    } else if (UploadPending == 1) {
        SendUploadReqTelegram();
    } else {
        standardAbfrage();
    }

    ReplyWait = TxBuffer[2] == Telegramm::Synchronise ? 4 : 10;
}

void SerialLink::zweiteGeneration()
{
    if (WNANAnforderung != 0) {
        CmdId = Telegramm::PII_WNAN_ID_PII;
        CmdPending = 1;
    }
    if (PaperMovement != 0) {
        CmdId = Telegramm::PAPER_MOVE_ID_PII;
        CmdPending = 1;
    }
    if (LinienEinstellungen.InterneLageberechnung == 1) {
        CmdId = Telegramm::UPLOAD_REQ_ID_PII;
        CmdPending = 1;
    }

    if (CmdPending == 1) {
        switch (CmdId) {
        case Telegramm::DOWNLOAD_ID_PII: RUXII_SendDownloadTelegram(); break;
        case Telegramm::UPLOAD_REQ_ID_PII: RUXII_SendUploadReqTelegram(); break;
        case Telegramm::PAPER_MOVE_ID_PII:
            RUXII_SendPaperMoveTelegram();
            PaperMovement = 0;
            break;
        case Telegramm::PII_WNAN_ID_PII:
            RUXII_SendWNANTelegram();
            WNANAnforderung = 0;
            break;
        default: RUXII_SendNopTelegram(); break;
        }
    } else if (SyncRequest == -1) {
        SyncRequest = 0;  // the second generation is synchronised by its download
    } else if (CfgPending == 1) {
        RUXII_SendDownloadTelegram();
    } else if (UploadPending == 1) {
        RUXII_SendUploadReqTelegram();
    } else {
        RUXII_SendNopTelegram();
    }
    ReplyWait = 10;
}

// ---- senders ----------------------------------------------------------------------------

void SerialLink::senden(int Length, const QString& name)
{
    // Length counts the whole telegram: the check byte and the end byte are added here.
    TxBuffer[Length - 2] = GenChkSum(Length - 2, TxBuffer.data());
    TxBuffer[Length - 1] = Telegramm::Ende;
    SendTelegram(Length);
    lblActReply = name;
}

namespace {

uint8_t vorschubSchritte(uint8_t wunsch)
{
    // The turning-target programme's ring target needs at least 5 steps per advance.
    if (DefGanz(AktScheibe.ScheibenArt) == 4 && wunsch < 5)
        return 5;
    return wunsch;
}

} // namespace

// A command telegram: its data bytes (from index 3 on) are already in TxBuffer. The command
// is remembered in CmdId, so a repeat request sends it again.
void SerialLink::befehlSenden(uint8_t adresse, uint8_t id, int Length)
{
    TxBuffer[0] = Telegramm::Start;
    TxBuffer[1] = adresse;
    TxBuffer[2] = id;
    CmdId = id;
    senden(Length, Telegramm::Name(id));
}

void SerialLink::papierVorschubSenden(uint8_t id)
{
    // A repeat request answering a paper advance arrives after the request was cleared:
    // the repeated telegram carries the steps sent before, not 0.
    const uint8_t s = vorschubSchritte(PaperMovement != 0 ? PaperMovement : letzterVorschub_);
    letzterVorschub_ = s;
    TxBuffer[3] = s;
    UploadPending = 0;
    befehlSenden(LinkAddress, id, 6);
}

void SerialLink::wnanSenden(uint8_t id)
{
    // Broadcast: the unit that is to take the address is named in the data byte.
    TxBuffer[3] = static_cast<uint8_t>(LinienEinstellungen.Zieladresse & 0xFF);
    befehlSenden(0, id, 6);
}

void SerialLink::SendNopTelegram()
{
    befehlSenden(LinkAddress, Telegramm::NOP, 5);
}

void SerialLink::SendNopXLTelegram()
{
    befehlSenden(LinkAddress, Telegramm::NOP_XL, 5);
}

void SerialLink::SendUploadReqTelegram()
{
    TxBuffer[3] = 0;
    UploadPending = 0;
    befehlSenden(LinkAddress, Telegramm::UploadRequest, 6);
}

void SerialLink::SendServiceModeTelegram()
{
    TxBuffer[3] = 1;
    UploadPending = 0;
    befehlSenden(LinkAddress, Telegramm::ServiceMode, 6);
}

void SerialLink::SendServiceTelegram()
{
    UploadPending = 0;
    befehlSenden(LinkAddress, Telegramm::Service, 5);
}

void SerialLink::SendPaperMoveTelegram()
{
    papierVorschubSenden(Telegramm::PaperMove);
}

void SerialLink::SendSynchroniseTelegram()
{
    // Not a command: CmdId is left as it is.
    const int32_t T = GetSynchroniseTime();
    TxBuffer[0] = Telegramm::Start;
    TxBuffer[1] = 0;
    TxBuffer[2] = Telegramm::Synchronise;
    TxBuffer[3] = GetByte(T, 3);
    TxBuffer[4] = GetByte(T, 2);
    TxBuffer[5] = GetByte(T, 1);
    TxBuffer[6] = GetByte(T, 0);
    Diagnose().Eintragen(LogSync, QStringLiteral("SyncTime : %1 - %2 , %3 , %4 , %5")
                                      .arg(T)
                                      .arg(TxBuffer[3])
                                      .arg(TxBuffer[4])
                                      .arg(TxBuffer[5])
                                      .arg(TxBuffer[6]));
    senden(9, Telegramm::Name(Telegramm::Synchronise));
    lblSyncCount = T;
}

void SerialLink::SendWNANTelegram()
{
    wnanSenden(Telegramm::WNAN);
}

void SerialLink::RUXII_SendNopTelegram()
{
    befehlSenden(LinkAddress, Telegramm::NOP_ID_PII, 5);
}

void SerialLink::RUXII_SendUploadReqTelegram()
{
    UploadPending = 0;
    befehlSenden(LinkAddress, Telegramm::UPLOAD_REQ_ID_PII, 5);
}

void SerialLink::RUXII_SendWNANTelegram()
{
    wnanSenden(Telegramm::PII_WNAN_ID_PII);
}

void SerialLink::RUXII_SendPaperMoveTelegram()
{
    papierVorschubSenden(Telegramm::PAPER_MOVE_ID_PII);
}

void SerialLink::RUXII_SendReadHitDataTelegram()
{
    befehlSenden(LinkAddress, Telegramm::READ_HIT_DATA_ID_PII, 5);
}

void SerialLink::RUXII_SendSetSyncTimeTelegram()
{
    // PC time of day in whole seconds, 24 bits, most significant byte first.
    const auto sekunden = static_cast<uint32_t>(vb::RoundHalfEven(vb::Timer())) & 0xFFFFFFu;
    TxBuffer[3] = static_cast<uint8_t>(sekunden >> 16);
    TxBuffer[4] = static_cast<uint8_t>(sekunden >> 8);
    TxBuffer[5] = static_cast<uint8_t>(sekunden);
    befehlSenden(LinkAddress, Telegramm::SET_SYNC_TIME_ID_PII, 8);
}

void LinkZuruecksetzen()
{
    WNANAnforderung = 0;
}

} // namespace rux
