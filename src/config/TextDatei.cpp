#include "config/TextDatei.h"

#include "config/Diagnose.h"
#include "platform/CodePage.h"
#include "platform/FileIo.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>

#include <algorithm>

namespace rux {

namespace {
constexpr qsizetype kBlock = 64 * 1024;
// A stream that cannot say what it holds is read in small steps.
constexpr qsizetype kNachschub = 4 * 1024;

bool IstLeer(int c) { return c == ' ' || c == '\t'; }
bool IstZeilenende(int c) { return c == '\r' || c == '\n'; }
} // namespace

QVariant SeqFeld::WieGelesen() const
{
    if (Angefuehrt)
        return Text;
    static const QRegularExpression zahl(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (!Text.isEmpty() && zahl.match(Text).hasMatch()) {
        bool ok = false;
        const double d = Text.toDouble(&ok);
        if (ok)
            return d;
    }
    return Text;
}

SeqFeldLeser::SeqFeldLeser(QIODevice* geraet) : geraet_(geraet) {}

// Bytes in memory are the buffer itself: nothing to refill.
SeqFeldLeser::SeqFeldLeser(const QByteArray& daten) : puffer_(daten) {}

SeqFeldLeser::~SeqFeldLeser() = default;

bool SeqFeldLeser::fuellen()
{
    if (pos_ < puffer_.size())
        return true;
    if (!geraet_ || !geraet_->isReadable())
        return false;
    // Only what the device holds, at most a block: a read reserves the whole size it is
    // asked for before it reads, so a short file must not be asked for a full block.
    const qint64 vorhanden = geraet_->bytesAvailable();
    qint64 menge = std::min<qint64>(kBlock, vorhanden);
    if (menge <= 0) {
        if (!geraet_->isSequential())
            return false;
        menge = kNachschub;
    }
    puffer_ = geraet_->read(menge);
    pos_ = 0;
    return !puffer_.isEmpty();
}

int SeqFeldLeser::zeichen()
{
    if (!fuellen())
        return -1;
    return static_cast<unsigned char>(puffer_.at(pos_++));
}

int SeqFeldLeser::schauen()
{
    if (!fuellen())
        return -1;
    return static_cast<unsigned char>(puffer_.at(pos_));
}

bool SeqFeldLeser::Ende()
{
    return schauen() < 0;
}

bool SeqFeldLeser::Naechstes(SeqFeld& feld)
{
    while (IstLeer(schauen()))
        zeichen();
    int c = schauen();
    if (c < 0)
        return false;

    QByteArray roh;
    auto anhaengen = [&roh](int z) {
        if (roh.size() < MaxFeldBytes)
            roh.append(static_cast<char>(z));
    };
    // Takes the separator that ends a field: a comma or one line end (CR LF, LF or CR).
    auto trennerNehmen = [this](int z) {
        if (z == '\r' && schauen() == '\n')
            zeichen();
    };

    feld.Angefuehrt = false;
    if (c == '"') {
        feld.Angefuehrt = true;
        zeichen();
        while ((c = zeichen()) >= 0 && c != '"')
            anhaengen(c);
        if (c == '"') {
            // Anything after the closing quote up to the separator is ignored.
            while ((c = zeichen()) >= 0 && c != ',' && !IstZeilenende(c)) {
            }
            trennerNehmen(c);
        }
    } else {
        while ((c = zeichen()) >= 0 && c != ',' && !IstZeilenende(c))
            anhaengen(c);
        trennerNehmen(c);
        while (!roh.isEmpty() && IstLeer(static_cast<unsigned char>(roh.back())))
            roh.chop(1);
    }
    feld.Text = platform::FromAnsi(roh);
    feld.Roh = std::move(roh);
    return true;
}

TextDateiErgebnis TextDateiLesen(const QString& Datei, std::span<QString> Feld, int32_t& Anzahl)
{
    if (Datei.isEmpty())
        return TextDateiErgebnis::Ok;
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly))
        return TextDateiErgebnis::NichtGeoeffnet;
    SeqFeldLeser leser(&f);
    std::size_t i = 0;
    SeqFeld feld;
    TextDateiErgebnis ergebnis = TextDateiErgebnis::Ok;
    while (leser.Naechstes(feld)) {
        if (i >= Feld.size()) {
            // The array is full: stop at its last entry rather than write past it.
            ergebnis = TextDateiErgebnis::ZuVieleFelder;
            break;
        }
        Feld[i++] = feld.Text;
    }
    if (f.error() != QFileDevice::NoError && ergebnis == TextDateiErgebnis::Ok)
        ergebnis = TextDateiErgebnis::NichtGeoeffnet;
    Anzahl = static_cast<int32_t>(i) - 1;
    return ergebnis;
}

TextDateiErgebnis TextDateiSchreiben(const QString& Datei, std::span<const QString> Feld, int32_t& Anzahl)
{
    if (Anzahl >= 0 && static_cast<std::size_t>(Anzahl) >= Feld.size())
        return TextDateiErgebnis::IndexAusserhalb;
    QByteArray daten;
    for (int32_t i = 0; i <= Anzahl; ++i) {
        QString text = Feld[static_cast<std::size_t>(i)];
        // The form has no escape for a quote inside a text: a quote would end the field
        // early and shift every pair after it.
        text.replace(QLatin1Char('"'), QLatin1Char('\''));
        daten += '"';
        daten += platform::ToAnsi(text);
        daten += "\"\r\n";
    }
    // A working definition: every write checked and synced before it replaces the file,
    // so a full disk leaves the old definition whole.
    errno = 0;
    if (!platform::ReplaceFile(Datei, daten, true)) {
        const int fehler = errno;
        Diagnose().Eintragen(0, QStringLiteral("Definitionsdatei nicht geschrieben: %1 (%2)")
                                    .arg(Datei, platform::ErrorText(fehler)));
        return TextDateiErgebnis::NichtGeoeffnet;
    }
    if (Anzahl < 0)
        Anzahl = -1;
    return TextDateiErgebnis::Ok;
}

} // namespace rux
