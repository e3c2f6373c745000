#pragma once
// What the definition-file editor works on: the items of one library file, read whole,
// shown a name and its value at a time, and written back whole. No window here: the
// editor window drives it.
#include "config/TextDatei.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace rux {

// The file pattern of one kind of library file: the language digit, "_H", the kind
// letter and "_*.DEF" ("0_HS_*.DEF" for the targets of language 0).
QString DefDateiMuster(int SprachNr, QChar Art);

// True for a bare name of the library of language SprachNr: one of the four patterns of
// targets, weapons, classes and competitions, letter case ignored. The settings, the
// working definitions ("0_HS-AKT.DEF") and every other file of the program folder are not.
bool IstBibliotheksDatei(const QString& Name, int SprachNr);

class DefEditorInhalt {
public:
    // A library file holds at most this many items (positions 0 to 100).
    static constexpr int MaxFelder = 101;

    // Reads the file at Pfad from its first item on. The items of the file read before
    // are dropped first, so an empty file shows empty fields. A file that cannot be read
    // leaves everything as it was. Either way the first pair is current again.
    TextDateiErgebnis Lesen(const QString& Pfad);
    // Writes the items 0 to the last position, each quoted on a line of its own.
    TextDateiErgebnis Schreiben(const QString& Pfad) const;

    // The file read last had more items than the editor holds: what it shows is cut.
    bool ZuVieleFelder() const { return zuViele_; }

    // The current pair: the name at the position, its value after it (empty beyond the
    // items the editor holds).
    int Position() const { return r_; }
    int LetztePosition() const { return letzte_; }
    QString Name() const { return feld(r_); }
    QString Wert() const { return feld(r_ + 1); }
    QString Feld(int i) const { return feld(i); }

    void Anfang() { r_ = 0; }
    // One pair back, not before the first.
    void Vorheriges();
    // One pair on; past the last complete pair the stepping starts again at the first.
    void Naechstes();
    // Takes Wert as the value of the current pair. A trailing name without a value gets
    // one: the last position moves to it, so the value is written with the file. False
    // when the value's position lies beyond what a file can hold (nothing changes).
    bool Eingabe(const QString& Wert);

private:
    QString feld(int i) const { return i >= 0 && i < MaxFelder ? feld_[static_cast<std::size_t>(i)] : QString(); }
    std::array<QString, MaxFelder> feld_{};
    int32_t letzte_ = -1;
    int r_ = 0;
    bool zuViele_ = false;
};

} // namespace rux
