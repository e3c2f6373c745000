// rux-cardsim: a memory card in pcscd's virtual reader (vpcd).
//
//   rux-cardsim --port N [--image FILE] [--size BYTES]
//
// Commands on standard input, one a line; each is answered by "ok <command>" or
// "error <command>: <reason>" on standard output, where every event is logged:
//   insert          connect to the driver on 127.0.0.1:N (the card goes in)
//   remove          close the connection (the card comes out)
//   load FILE       the memory from a file (the rest zero)
//   dump FILE       the memory into a file
//   pin [PIN]       writing needs this PIN (none: no PIN)
//   log             nothing but its "ok" (everything logged before it has been written)
//   quit            end
#include "cardsim/KartenSim.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

void zeile(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

bool dateiLesen(const std::string& pfad, std::vector<uint8_t>& bytes)
{
    std::ifstream f(pfad, std::ios::binary);
    if (!f)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0x8C7B;
    size_t groesse = 8192;
    std::string bild;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--port")
            port = std::atoi(argv[i + 1]);
        else if (a == "--image")
            bild = argv[i + 1];
        else if (a == "--size")
            groesse = size_t(std::atol(argv[i + 1]));
    }
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "usage: rux-cardsim --port N [--image FILE] [--size BYTES]\n");
        return 2;
    }
    cardsim::Karte karte(groesse);
    if (!bild.empty()) {
        std::vector<uint8_t> bytes;
        if (!dateiLesen(bild, bytes)) {
            std::fprintf(stderr, "cannot read %s\n", bild.c_str());
            return 2;
        }
        karte.Laden(bytes);
    }
    cardsim::Verbindung v(karte, uint16_t(port));
    v.Protokoll = [](const std::string& z) { zeile("card: " + z); };
    zeile("ready port " + std::to_string(port));

    std::string eingabe;
    for (;;) {
        pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {v.Fd(), POLLIN, 0}};
        const int n = ::poll(p, v.Eingesteckt() ? 2 : 1, -1);
        if (n < 0)
            continue;
        if (v.Eingesteckt() && (p[1].revents & (POLLIN | POLLHUP | POLLERR)))
            v.Bearbeiten();
        if (!(p[0].revents & (POLLIN | POLLHUP)))
            continue;
        char b[512];
        const ssize_t r = ::read(STDIN_FILENO, b, sizeof b);
        if (r <= 0)
            return 0;  // standard input closed: the test is gone
        eingabe.append(b, size_t(r));
        size_t ende;
        while ((ende = eingabe.find('\n')) != std::string::npos) {
            std::string befehl = eingabe.substr(0, ende);
            eingabe.erase(0, ende + 1);
            if (!befehl.empty() && befehl.back() == '\r')
                befehl.pop_back();
            const size_t blank = befehl.find(' ');
            const std::string wort = befehl.substr(0, blank);
            const std::string arg = blank == std::string::npos ? std::string() : befehl.substr(blank + 1);
            // The PIN itself is never logged.
            const std::string gezeigt = wort == "pin" ? std::string("pin") : befehl;
            zeile("command: " + gezeigt);
            if (wort == "insert") {
                if (v.Einstecken())
                    zeile("ok " + gezeigt);
                else
                    zeile("error " + gezeigt + ": nobody listens on port " + std::to_string(port));
            } else if (wort == "remove") {
                v.Entnehmen();
                zeile("ok " + gezeigt);
            } else if (wort == "load") {
                std::vector<uint8_t> bytes;
                if (dateiLesen(arg, bytes)) {
                    karte.Laden(bytes);
                    zeile("ok " + gezeigt);
                } else {
                    zeile("error " + gezeigt + ": cannot read");
                }
            } else if (wort == "dump") {
                std::ofstream f(arg, std::ios::binary | std::ios::trunc);
                f.write(reinterpret_cast<const char*>(karte.Speicher().data()), std::streamsize(karte.Speicher().size()));
                if (f.good())
                    zeile("ok " + gezeigt);
                else
                    zeile("error " + gezeigt + ": cannot write");
            } else if (wort == "pin") {
                karte.PinSetzen(arg);
                zeile("ok " + gezeigt);
            } else if (wort == "log") {
                zeile("ok log");
            } else if (wort == "quit") {
                zeile("ok quit");
                return 0;
            } else if (!wort.empty()) {
                zeile("error " + gezeigt + ": unknown command");
            }
        }
    }
}
