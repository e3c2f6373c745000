#pragma once
// The rules of the programme selection that need no window: the list entries read from
// the definition files, the class-list file, the preselection by name, the scoring boxes,
// the name keyboard, the quick-menu steps, the reading of the editable choice texts and
// the conditions of a serial-link restart. The window (programme/fenster/Programm.h) calls them.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace rux {

// One entry of a definition list: the value of the file's first pair (the definition's
// name) and the value of its second pair as a whole number (halves to even).
struct DefEintrag {
    QString Text;
    int32_t Nummer = 0;
};

// The entry of a definition file, or nothing when the file cannot be opened or ends
// before the value of its second pair.
std::optional<DefEintrag> DefEintragLesen(const QString& Pfad);

// The entry of file Datei of folder Ordner for a visible list. A file that cannot be read
// (or a Datei that is no bare file name) keeps its place in the list: its text is the
// file name, its number 0, and the diagnosis log notes it.
DefEintrag ListenEintrag(const QString& Ordner, const QString& Datei);

// The class-list file: the Datei values of the sections 1 to n (n = [Einstellung]
// Anzahl), empty values skipped. Nothing when the file does not exist.
std::optional<QStringList> KlassenListeLesen(const QString& Pfad);

// Names are compared with blanks removed at both ends and without regard to letter case.
bool DefNamenGleich(const QString& a, const QString& b);
// Index of the last entry whose text equals Name, else 0 (the first entry).
int VorwahlIndex(const QStringList& Texte, const QString& Name);
// Index of the first file name that equals Name, else -1.
int DateiIndex(const QStringList& Dateien, const QString& Name);

// The scoring boxes of a scoring code: 0 none, 1 tenths, 10 Teiler, 11 both; any other
// code shows both off and becomes 0.
struct WertungsKaesten {
    bool Zehntel = false;
    bool Teiler = false;
    int Wertung = 0;
};
WertungsKaesten KaestenVonWertung(int Wertung);
int WertungVonKaesten(bool Zehntel, bool Teiler);

// A click on key i of the name keyboard: the name after the key, with the pending blanks
// Vorsatz updated (two blanks after the space key 34, else none). Caption is the key's
// caption as shown. Keys 35 and 36 (the number block) leave the name alone.
QString NamenTaste(const QString& Name, QString& Vorsatz, int i, const QString& Caption);

// The quick menu's selection after up and down in a list of Anzahl entries (-1: none).
int QMHochIndex(int Index);
int QMRunterIndex(int Index, int Anzahl);

// The number a choice text begins with (leading blanks skipped, a point as the decimal
// sign), or nothing when it begins with no number.
std::optional<double> ListenZahl(const QString& Text);
// A series size or shot count: a whole number 1 to 150.
std::optional<int> SchussZahlEingabe(const QString& Text);
// A shooting time: a number of 0 or more.
std::optional<double> SchiessZeitEingabe(const QString& Text);

// Whether applying a programme restarts the serial link: the target kind changed; with
// AutoSensor 1 the microphone setting of the weapon differs from the one in use; with
// Bandvorschub 1 the band advance of the target differs from the one in use.
struct NeustartLage {
    int32_t AltArt = 0, NeuArt = 0;
    uint8_t AutoSensor = 0;
    double Sensor = 0, Mikrofon = 0;
    uint8_t Bandvorschub = 0;
    double PapierAktiv = 0, ScheibeBand = 0;
};
bool SeriellNeustartNoetig(const NeustartLage& l);

} // namespace rux
