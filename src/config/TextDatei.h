#pragma once
// The sequential field form of the definition library and the editor's whole-file
// reading and writing of it.
//
// A file is a sequence of fields in the station code page. A field is a text in double
// quotes (taken without them; it may hold commas and line ends) or an unquoted text that
// ends at the next comma or line end. Blanks before a field are skipped, blanks at the end
// of an unquoted field dropped. After a closing quote the rest up to the next comma or
// line end is ignored.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <span>

namespace rux {

// One field as read.
struct SeqFeld {
    QString Text;              // the value without quotes
    bool Angefuehrt = false;   // it stood in double quotes
    QByteArray Roh;            // the value's bytes as the file holds them

    // The value "as read": a quoted field is a text; an unquoted field that is a number
    // (sign, digits, point, exponent and nothing else) is that number, else a text.
    QVariant WieGelesen() const;
};

// Reads fields one after another from a device or from bytes.
class SeqFeldLeser {
public:
    // A field longer than this is cut; the rest of it is skipped (protects the memory
    // against a damaged or hostile file).
    static constexpr qsizetype MaxFeldBytes = 1 << 20;

    explicit SeqFeldLeser(QIODevice* geraet);
    explicit SeqFeldLeser(const QByteArray& daten);
    ~SeqFeldLeser();
    SeqFeldLeser(const SeqFeldLeser&) = delete;
    SeqFeldLeser& operator=(const SeqFeldLeser&) = delete;

    // True when nothing but the end of the file is left.
    bool Ende();
    // Reads the next field; false at the end of the file (no field read).
    bool Naechstes(SeqFeld& feld);

private:
    int zeichen();        // next byte or -1 at the end
    int schauen();        // next byte without taking it, or -1
    bool fuellen();
    QIODevice* geraet_ = nullptr;
    QByteArray puffer_;
    qsizetype pos_ = 0;
};

// Outcome of the editor's file operations (the definition editor shows its own message).
enum class TextDateiErgebnis {
    Ok,
    NichtGeoeffnet,   // the file could not be opened, read or written
    ZuVieleFelder,    // reading: the file holds more fields than the array; the array is full
    IndexAusserhalb,  // writing: the count reaches past the array; nothing was written
};

// Reads every field of the file into Feld (from entry 0) and sets Anzahl to the index of
// the last entry filled, -1 when the file holds no field. An empty name changes nothing.
// A file that cannot be opened leaves the array and the count as they were.
TextDateiErgebnis TextDateiLesen(const QString& Datei, std::span<QString> Feld, int32_t& Anzahl);

// Writes the entries 0 to Anzahl, one per line in double quotes with CR LF, replacing the
// file as a whole. A double quote inside a text becomes a single quote, since the form
// cannot hold one. Anzahl below 0 writes an empty file and becomes -1.
TextDateiErgebnis TextDateiSchreiben(const QString& Datei, std::span<const QString> Feld, int32_t& Anzahl);

} // namespace rux
