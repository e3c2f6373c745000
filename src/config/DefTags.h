#pragma once
// Options that travel as tags inside the identification-number item of a sequential
// competition file ("12 #BW#3#BW#"), the split of an "a;b" item, and the conversion of
// targets defined in 1/10000 inch.
#include <QString>
#include <QVariant>
#include <cstdint>

namespace rux {

// Factor from 1/10000 inch to 1/100 mm.
inline constexpr double ZollFaktor = 0.254;

// The text between the first and the second occurrence of Tag in Text (found without
// regard to case), blanks at both ends removed; empty when the tag is not there twice.
QString TagWert(const QString& Text, const QString& Tag);

// Each returns the value of its tag, or the absent value ("0", 0 or empty) when the tag
// is missing, empty or does not convert. Numbers are rounded (halves to even) and must
// fit 16 bits.
QString TagEasyScore(const QString& Text);            // #ES#, decimal text
int16_t TagBestenWertung(const QString& Text);        // #BW#
int16_t TagRingZulage(const QString& Text);           // #RZ#
QString TagKlassenListe(const QString& Text);         // #KL#, only when the file exists in the program folder
QString TagAnfangsKlasse(const QString& Text);        // #AK#
int16_t TagWertungsSchussZahl(const QString& Text);   // #SD#
int16_t TagWertungsSperre(const QString& Text);       // #SL#
QString TagAdresse(const QString& Text);              // #AD#, decimal text
QString TagNachKomma(const QString& Text);            // #NK#, decimal text

// Splits Text at its first ";": Teil1 the part before it; Teil2 the text after it (empty
// without a ";"), or the number 0 when Text is empty or begins with the ";". True when it
// ran through.
bool TeilenAnSemikolon(const QString& Text, QVariant& Teil1, QVariant& Teil2);

// Converts AktScheibe in place when its kind is 1000 to 1007: the kind becomes 0 to 7 and
// every length is multiplied by 0.254 (not rounded). Stops at the first length that is not
// a number; the lengths before it stay converted.
void ZollScheibeUmrechnen();

} // namespace rux
