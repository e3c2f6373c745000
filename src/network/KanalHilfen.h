#pragma once
// What the channel phases of the polling loop share: the log and notice calls, the rule for
// a disabled channel and the handling of a send's result.
#include <QString>
#include <cstdint>

namespace rux::kanal {

inline constexpr uint8_t Erledigt = 0;
inline constexpr uint8_t Nichts = 2;

// One line in diagnosis group Gruppe.
void Log(int Gruppe, const QString& Text);
// A modeless warning notice (picture 1, button set 1, no print); nobody waits for it.
void Warnung(const QString& Text, const QString& Titel);

// A channel whose enable flag is not 1 answers 0 without touching a file; for the loop that
// is nothing waiting, not a message or a sent item, so no item leaves its queue unsent.
template <class Austausch>
uint8_t Kanal(uint8_t Aktiv, Austausch&& austausch)
{
    if (Aktiv != 1)
        return Nichts;
    return austausch();
}

// What a send's result does to item 0 of queue Queue: 0 it is logged and leaves its queue;
// 2 it waits; 3 and 4 show their notice and take the channel offline (Verbunden := 0; 3 also
// arms the reconnect); the item stays queued.
void SendeErgebnis(int Queue, const QString& Eintrag, uint8_t Ergebnis, int LogGruppe, const QString& LogText,
                   int16_t& Verbunden);

} // namespace rux::kanal
