// Target-bus replies into real target units: two units on a bus master that polls them;
// each reply is built from the input for the unit just polled, framed with its right check
// byte, so the unit takes up any status and payload. The bus control window of the double
// target-unit panel is loaded and unloaded with every input.
#include "fuzz/Fuzz.h"
#include "fuzz/Umgebung.h"

#include "hitlink/LinkFakePort.h"
#include "support/TestUhr.h"

#include "config/fenster/Fenster.h"
#include "targetbus/Fehlerbehandlung.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsTargetObject.h"
#include "targetbus/dZormGlobal.h"
#include "targetbus/fenster/frmComCtrl.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <vector>

namespace ruxfuzz {

int Zielgeraete(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    BahnUmgebung umgebung;
    const uint8_t wahl = daten[0];
    daten += 1;
    groesse -= 1;

    int64_t jetzt = 1000;
    ruxtest::Uhr().MsQuelle([&jetzt] { return jetzt; });
    ruxtest::FakePort port;
    QTimer timer;
    rux::clsComObject bus;
    bus.Create(1, 1);
    port.setCommPort(1);
    bus.setComPort(&port);
    timer.setInterval(10);
    bus.setComTimer(&timer);
    bus.setControlMode(3);
    bus.setBaudrate(9600);
    rux::Sammlung<rux::ComGeraet> sammlung;
    std::vector<std::unique_ptr<rux::clsTargetObject>> einheiten;
    for (int adresse : {1, 2}) {
        auto t = std::make_unique<rux::clsTargetObject>();
        t->Create(int16_t(einheiten.size() + 1), 1);
        t->setComAddr(adresse);
        t->setComIndex(1);
        t->setComControl(1);
        t->setZuzodFlag(adresse == 2 && (wahl & 1));
        t->setComObject(&bus);
        sammlung.Add(t.get(), QString::number(einheiten.size() + 1));
        einheiten.push_back(std::move(t));
    }
    if (bus.Initialise(sammlung)) {
        for (auto& t : einheiten) {
            t->setComState(1);
            t->setComInitState(true);
            t->setCfgState(true);
            t->setComFlags(0);
        }
        bus.setComInitState(31);
    }
    bus.InitialiseTgtCmdBuffer();
    port.setPortOpen(true);

    size_t pos = 0;
    while (pos < groesse) {
        // A record: its length (status and payload), then the bytes.
        const size_t n = std::min<size_t>(groesse - pos - 1, 1 + (daten[pos] & 15));
        const uint8_t* satz = daten + pos + 1;
        pos += 1 + n;
        if (n == 0)
            break;
        port.clearOutput();
        jetzt += 10;
        bus.HandleCommunication();
        const QByteArray gesendet = port.written();
        const uint8_t adresse = gesendet.size() >= 2 ? uint8_t(gesendet[1]) : uint8_t(1 + (satz[0] & 1));
        QByteArray antwort;
        antwort.append(char(0x3C)).append(char(adresse));
        antwort.append(reinterpret_cast<const char*>(satz), qsizetype(n));
        antwort.append(char(rux::ZormPruefbyte(reinterpret_cast<const uint8_t*>(antwort.constData()), size_t(antwort.size()))));
        port.feed(antwort);
        jetzt += 10;
        bus.HandleCommunication();
        // The same reply given to a unit straight, as the bus hands a whole telegram over.
        if (wahl & 2) {
            rux::TelegrammPuffer puffer{};
            std::copy_n(antwort.constData(), std::min<qsizetype>(antwort.size(), qsizetype(puffer.size())),
                        reinterpret_cast<char*>(puffer.data()));
            (void)einheiten[adresse == 2 ? 1 : 0]->SaveTelegram(puffer);
        }
        Pruefen(bus.RxIndex() >= 0 && bus.RxIndex() <= 31, "the receive position stays within the buffer");
    }
    bus.GoOffline();

    // The bus control window comes and goes with all it made.
    rux::frmComCtrl();
    rux::Fenster::Unload(QString::fromLatin1(rux::frmComCtrlFenster::FormName));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ruxtest::Uhr().MsQuelle(nullptr);
    rux::FehlerbehandlungZuruecksetzen();
    return 0;
}

} // namespace ruxfuzz
