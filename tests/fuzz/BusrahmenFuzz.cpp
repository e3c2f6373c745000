// The target bus's reply framing, in the polling cycle and in the listening mode: any line
// noise goes in, mixed with real replies. Every telegram a device gets to evaluate stands
// whole in the input, carries the right check byte for its length and came in the
// exchange it is evaluated in; nothing is read or written outside a buffer or a table.
#include "fuzz/Fuzz.h"

#include "hitlink/LinkFakePort.h"
#include "support/TestUhr.h"

#include "targetbus/Fehlerbehandlung.h"
#include "targetbus/clsComObject.h"
#include "targetbus/dZormGlobal.h"

#include <QTimer>

namespace ruxfuzz {

namespace {

// A device that records what it is given to evaluate, and sends nothing.
class ProtokollGeraet : public rux::ComGeraet {
public:
    ProtokollGeraet(int16_t index, int16_t adresse, bool ziel) : index_(index), adresse_(adresse), ziel_(ziel) {}

    QString Tag() const override { return ziel_ ? QStringLiteral("TargetObject") : QStringLiteral("MoverObject"); }
    int16_t Index() const override { return index_; }
    int16_t ComIndex() const override { return 1; }
    bool ComCfgFlag() const override { return true; }
    void InitComControl() override {}
    int16_t ComAddr() const override { return adresse_; }
    uint8_t ComState() const override { return state_; }
    int setComState(const QVariant& v) override { return set(v, state_); }
    bool ComInitState() const override { return true; }
    int setComInitState(const QVariant&) override { return 0; }
    bool CfgState() const override { return true; }
    int setCfgState(const QVariant&) override { return 0; }
    bool ZuzodCfgState() const override { return true; }
    int setZuzodCfgState(const QVariant&) override { return 0; }
    bool ZuzodFlag() const override { return false; }
    uint8_t ComErrCnt() const override { return err_; }
    int setComErrCnt(const QVariant& v) override { return set(v, err_); }
    uint8_t ComLevel() const override { return 3; }
    int setComLevel(const QVariant&) override { return 0; }
    uint8_t ComFlags() const override { return 0; }
    int setComFlags(const QVariant&) override { return 0; }
    int16_t IconID() const override { return 0; }
    int setIconID(const QVariant&) override { return 0; }
    int SendTelegram(rux::clsComObject&, rux::TelegrammPuffer&) override { return 0; }
    int InitTelegram(rux::clsComObject&, rux::TelegrammPuffer&) override { return 0; }
    int CfgTelegram(rux::clsComObject&, rux::TelegrammPuffer&) override { return 0; }
    int ZuzodTelegram(rux::clsComObject&, rux::TelegrammPuffer&) override { return 0; }
    int SaveTelegram(const rux::TelegrammPuffer& RxdBuf) override
    {
        ausgewertet.append(RxdBuf);
        return 0;
    }

    QList<rux::TelegrammPuffer> ausgewertet;

private:
    static int set(const QVariant& v, uint8_t& feld)
    {
        feld = static_cast<uint8_t>(v.toInt());
        return 0;
    }
    int16_t index_, adresse_;
    bool ziel_;
    uint8_t state_ = 1, err_ = 0;
};

// Length of a device telegram by its status, as the device's kind frames it; 0 for none.
int antwortLaenge(bool ziel, uint8_t status)
{
    static constexpr int tgt[] = {4, 4, 7, 0, 9, 0, 8, 0, 9};
    static constexpr int dev[] = {4, 7, 9, 15, 5, 0, 0, 0, 0};
    const int typ = ziel ? (status & 0x0E) : (status & 7);
    if (typ > 8)
        return 0;
    return ziel ? tgt[typ] : dev[typ];
}

uint8_t pruefbyte(const uint8_t* d, int n)
{
    return rux::ZormPruefbyte(d, size_t(n));
}

} // namespace

int Busrahmen(const uint8_t* daten, size_t groesse)
{
    if (groesse < 2)
        return 0;
    // The first byte chooses the setting: listening or polling, the device kind, the tick
    // speed and the reply time.
    const uint8_t wahl = daten[0];
    const bool hoeren = (wahl & 1) != 0;
    const bool ziel = (wahl & 2) == 0;
    const int tempo = (wahl & 4) ? 2 : 1;
    const int schrittMs = 1 + ((wahl >> 3) & 31);
    daten += 1;
    groesse -= 1;

    int64_t jetzt = 0;
    ruxtest::Uhr().MsQuelle([&jetzt] { return jetzt; });
    ruxtest::FakePort port;
    port.setCommPort(1);
    QTimer timer;
    timer.setInterval(10);
    rux::clsComObject bus;
    bus.Create(1, 1);
    bus.setComPort(&port);
    bus.setComTimer(&timer);
    bus.setControlMode(3);
    bus.setTickSpeed(tempo);
    ProtokollGeraet a(1, 0x01, ziel), b(2, 0x3C, ziel), c(3, 0xC3, !ziel);
    rux::Sammlung<rux::ComGeraet> geraete;
    geraete.Add(&a, QStringLiteral("1"));
    geraete.Add(&b, QStringLiteral("2"));
    geraete.Add(&c, QStringLiteral("3"));
    Pruefen(bus.Initialise(geraete), "the bus opens its port");

    // The bytes fed since the current exchange (or listening slot) began.
    QByteArray seitBeginn;
    auto geprueft = [&](ProtokollGeraet& g, qsizetype vorher) {
        for (qsizetype i = vorher; i < g.ausgewertet.size(); ++i) {
            const rux::TelegrammPuffer& t = g.ausgewertet[i];
            const int n = antwortLaenge(g.Tag() == QStringLiteral("TargetObject"), t[2]);
            Pruefen(n >= 4, "an evaluated reply has a length");
            if (n < 4)
                continue;
            Pruefen(t[0] == 0x3C, "an evaluated reply starts with 0x3C");
            Pruefen(t[1] == g.ComAddr(), "an evaluated reply carries its device's address");
            const bool zielArt = g.Tag() == QStringLiteral("TargetObject");
            const uint8_t soll = zielArt ? pruefbyte(t.data(), n - 1) : pruefbyte(t.data() + 1, n - 2);
            Pruefen(soll == t[n - 1], "an evaluated reply carries the right check byte");
            const QByteArray roh(reinterpret_cast<const char*>(t.data()), n);
            Pruefen(seitBeginn.contains(roh), "an evaluated reply stands whole in the input of its exchange");
        }
    };

    size_t pos = 0;
    while (pos < groesse) {
        const size_t n = std::min<size_t>(groesse - pos, 1 + (daten[pos] & 15));
        const QByteArray stueck(reinterpret_cast<const char*>(daten + pos), qsizetype(n));
        pos += n;
        port.feed(stueck);
        jetzt += schrittMs;
        const qsizetype va = a.ausgewertet.size(), vb = b.ausgewertet.size(), vc = c.ausgewertet.size();
        // A step that opens an exchange first discards what waits at the port.
        if (!hoeren && !bus.ComPend())
            seitBeginn.clear();
        else
            seitBeginn += stueck;
        if (hoeren)
            bus.MonitorCommunication();
        else
            bus.HandleCommunication();
        geprueft(a, va);
        geprueft(b, vb);
        geprueft(c, vc);
        if (hoeren && (a.ausgewertet.size() > va || b.ausgewertet.size() > vb || c.ausgewertet.size() > vc))
            seitBeginn = seitBeginn.right(64);
        if (seitBeginn.size() > 4096)
            seitBeginn = seitBeginn.right(4096);
        Pruefen(bus.RxIndex() >= 0 && bus.RxIndex() <= 31, "the receive position stays within the buffer");
    }
    bus.GoOffline();
    ruxtest::Uhr().MsQuelle(nullptr);
    rux::FehlerbehandlungZuruecksetzen();
    return 0;
}

} // namespace ruxfuzz
