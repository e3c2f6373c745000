#pragma once
// A private PC/SC stack for end-to-end tests and benchmarks: pcscd in the foreground with
// its own reader configuration (only the virtual reader vpcd, on a free port) and
// rux-cardsim as the card, both started here and stopped by their process ids.
//
// pcscd's socket is fixed (/run/pcscd/pcscd.comm): only one such stack runs at a time.
// When another pcscd holds the socket, Starten fails and says so; callers skip then.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace cardsim {

class PcscUmgebung {
public:
    // simProgramm: the path of rux-cardsim.
    explicit PcscUmgebung(QString simProgramm);
    ~PcscUmgebung();

    // Starts both and waits (at most 15 s) until the daemon answers. False with the
    // reason; *belegt is set when another pcscd holds the socket.
    bool Starten(QString* grund, bool* belegt);
    void Stoppen();

    // One command to the card ("insert", "remove", "load FILE", "dump FILE", "pin 1234");
    // waits (at most 10 s) for its "ok". False with the simulator's answer in *antwort.
    bool Karte(const QString& befehl, QString* antwort = nullptr);

    // What the card simulator logged so far (every command and every card command).
    QString KartenLog();
    // The daemon's log so far (for a failing test's message).
    QString DaemonLog() const;
    uint16_t Port() const { return port_; }
    QString Ordner() const { return dir_.path(); }

    static constexpr const char* Socket = "/run/pcscd/pcscd.comm";
    // True when a pcscd answers on the socket.
    static bool SocketBelegt();

private:
    QString simProgramm_;
    QTemporaryDir dir_;
    uint16_t port_ = 0;
    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<QProcess> sim_;
    QByteArray simAusgabe_;
};

} // namespace cardsim
