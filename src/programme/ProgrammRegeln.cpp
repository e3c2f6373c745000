/*
 * Turns definition files and typed texts into values for the programme selection and works out
 * list positions and key presses. ListenEintrag builds on DefEintragLesen and replaces a failed
 * read with a fallback entry, while KlassenListeLesen passes a missing file on as an empty
 * optional. VorwahlIndex and DateiIndex both compare through DefNamenGleich, and both number
 * inputs start from ListenZahl.
 */
#include "programme/ProgrammRegeln.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/TextDatei.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace rux {

std::optional<DefEintrag> DefEintragLesen(const QString& Pfad)
{
    QFile datei(Pfad);
    if (!QFileInfo(Pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    SeqFeldLeser leser(&datei);
    SeqFeld etikett1, wert1, etikett2, wert2;
    // The fields must be read in this order, label before value; the labels are only stepped over.
    if (!leser.Naechstes(etikett1) || !leser.Naechstes(wert1) || !leser.Naechstes(etikett2)
        || !leser.Naechstes(wert2))
        return std::nullopt;
    DefEintrag e;
    e.Text = DefText(wert1.WieGelesen());
    e.Nummer = DefGanz(wert2.WieGelesen());
    return e;
}

DefEintrag ListenEintrag(const QString& Ordner, const QString& Datei)
{
    const QString pfad = platform::SafeJoin(Ordner, Datei);
    // An empty path skips the read and ends in the same fallback entry as an unreadable file.
    if (!pfad.isEmpty())
        if (const auto e = DefEintragLesen(pfad))
            return *e;
    Diagnose().Eintragen(0, QStringLiteral("Programmauswahl: Definitionsdatei nicht lesbar: ") + Datei);
    return DefEintrag{Datei, 0};
}

std::optional<QStringList> KlassenListeLesen(const QString& Pfad)
{
    if (Pfad.isEmpty() || !QFileInfo(Pfad).isFile())
        return std::nullopt;
    const platform::ProfileFile ini(Pfad);
    QStringList dateien;
    // A missing or negative count leaves the loop unentered, so the result is an empty list, not
    // nullopt.
    const int64_t n = ini.getInt(QStringLiteral("Einstellung"), QStringLiteral("Anzahl"), 0);
    // A damaged count cannot make the loop run for ever: there are never more sections.
    const int64_t grenze = std::min<int64_t>(n, 100000);
    for (int64_t i = 1; i <= grenze; ++i) {
        const QString datei = ini.getString(QString::number(i), QStringLiteral("Datei")).left(254);
        if (!datei.isEmpty())
            dateien << datei;
    }
    return dateien;
}

bool DefNamenGleich(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

int VorwahlIndex(const QStringList& Texte, const QString& Name)
{
    int k = 0;
    // No break here: with equal names at 1 and 3 the result is 3.
    for (int i = 0; i < Texte.size(); ++i)
        if (DefNamenGleich(Texte[i], Name))
            k = i;
    return k;
}

int DateiIndex(const QStringList& Dateien, const QString& Name)
{
    for (int i = 0; i < Dateien.size(); ++i)
        if (DefNamenGleich(Dateien[i], Name))
            return i;
    return -1;
}

WertungsKaesten KaestenVonWertung(int Wertung)
{
    switch (Wertung) {
    case 0:
        return {false, false, 0};
    case 1:
        return {true, false, 1};
    case 10:
        return {false, true, 10};
    case 11:
        return {true, true, 11};
    default:
        return {false, false, 0};
    }
}

int WertungVonKaesten(bool Zehntel, bool Teiler)
{
    return (Zehntel ? 1 : 0) + (Teiler ? 10 : 0);
}

QString NamenTaste(const QString& Name, QString& Vorsatz, int i, const QString& Caption)
{
    QString text = Name;
    if ((i >= 0 && i <= 31) || (i >= 38 && i <= 47))
        text += Vorsatz + Caption;
    else if (i == 32 || i == 37)
        text.chop(1);
    else if (i == 33 || i == 48)
        text.clear();
    // Must follow the append above, which uses up the old blanks. "Anna", key 34, then a key with
    // caption "B" gives "Anna  B"; a second press of 34 still leaves two blanks pending, not four.
    Vorsatz = (i == 34) ? QStringLiteral("  ") : QString();
    return text;
}

int QMHochIndex(int Index)
{
    return Index <= 0 ? 0 : Index - 1;
}

int QMRunterIndex(int Index, int Anzahl)
{
    const int letzter = Anzahl - 1;
    // From -1 in a list of three this gives 0, and 2 stays 2; an empty list gives -1.
    return Index < letzter ? Index + 1 : letzter;
}

std::optional<double> ListenZahl(const QString& Text)
{
    // Demands a digit, or a point followed by one, so that a text without a number stays distinct
    // from a typed 0: ".5" passes, "abc" does not.
    static const QRegularExpression anfang(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    if (!anfang.match(Text).hasMatch())
        return std::nullopt;
    return vb::Val(Text);
}

std::optional<int> SchussZahlEingabe(const QString& Text)
{
    const auto z = ListenZahl(Text);
    // "10.5" fails the floor comparison; the range check also keeps the cast to int within bounds.
    if (!z || *z != std::floor(*z) || *z < 1 || *z > 150)
        return std::nullopt;
    return static_cast<int>(*z);
}

std::optional<double> SchiessZeitEingabe(const QString& Text)
{
    const auto z = ListenZahl(Text);
    if (!z || !std::isfinite(*z) || *z < 0)
        return std::nullopt;
    return z;
}

bool SeriellNeustartNoetig(const NeustartLage& l)
{
    // The sensor and band values are compared exactly, and only while their flag is 1; a changed
    // target kind is enough by itself.
    return l.NeuArt != l.AltArt || (l.AutoSensor == 1 && l.Sensor != l.Mikrofon)
        || (l.Bandvorschub == 1 && l.ScheibeBand != l.PapierAktiv);
}

} // namespace rux
