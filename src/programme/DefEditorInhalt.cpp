/*
 * Keeps a definition file in memory as a flat list in which names sit at even positions and their
 * values right after them. Lesen fills the list, Vorheriges and Naechstes move r_ in steps of two,
 * Eingabe changes the value at r_ + 1, and Schreiben hands the list up to letzte_ back to the
 * file.
 */
#include "programme/DefEditorInhalt.h"

#include <QRegularExpression>

namespace rux {

QString DefDateiMuster(int SprachNr, QChar Art)
{
    return QString::number(SprachNr) + QStringLiteral("_H") + Art + QStringLiteral("_*.DEF");
}

bool IstBibliotheksDatei(const QString& Name, int SprachNr)
{
    const QRegularExpression muster(QStringLiteral("^%1_H[SWKD]_.*\\.DEF$")
                                        .arg(QRegularExpression::escape(QString::number(SprachNr))),
                                    QRegularExpression::CaseInsensitiveOption
                                        | QRegularExpression::DotMatchesEverythingOption);
    return muster.match(Name).hasMatch();
}

TextDateiErgebnis DefEditorInhalt::Lesen(const QString& Pfad)
{
    // Reading goes into a fresh array, so a file that cannot be opened leaves feld_, letzte_ and
    // zuViele_ untouched.
    std::array<QString, MaxFelder> neu{};
    int32_t letzte = -1;
    const TextDateiErgebnis e = TextDateiLesen(Pfad, neu, letzte);
    r_ = 0;
    if (e == TextDateiErgebnis::NichtGeoeffnet)
        return e;
    feld_ = std::move(neu);
    letzte_ = letzte;
    zuViele_ = e == TextDateiErgebnis::ZuVieleFelder;
    return e;
}

TextDateiErgebnis DefEditorInhalt::Schreiben(const QString& Pfad) const
{
    int32_t letzte = letzte_;
    return TextDateiSchreiben(Pfad, feld_, letzte);
}

void DefEditorInhalt::Vorheriges()
{
    r_ = std::max(0, r_ - 2);
}

void DefEditorInhalt::Naechstes()
{
    r_ += 2;
    // With letzte_ 5 the pairs start at 0, 2 and 4; the step from 4 gives 6, and 7 > 5 leads back
    // to 0.
    if (r_ + 1 > letzte_)
        r_ = 0;
}

bool DefEditorInhalt::Eingabe(const QString& Wert)
{
    const int i = r_ + 1;
    if (i >= MaxFelder)
        return false;
    feld_[static_cast<std::size_t>(i)] = Wert;
    letzte_ = std::max(letzte_, static_cast<int32_t>(i));
    return true;
}

} // namespace rux
