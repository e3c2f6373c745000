#include "network/Postfach.h"

#include "config/Einstellungen.h"
#include "network/KanalHilfen.h"
#include "network/NachrichtBauen.h"
#include "platform/CodePage.h"
#include "platform/FileIo.h"
#include "platform/Lookup.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rux {

namespace {

// A mailbox line is a few hundred bytes; a data file far larger is not a message.
constexpr qsizetype MaxNachrichtBytes = 1024 * 1024;

constexpr uint8_t Erledigt = 0;
constexpr uint8_t Belegt = 2;
constexpr uint8_t Fehler = 3;
constexpr uint8_t Richtungsfehler = 4;

QByteArray dateiName(const QString& Basis, const char* endung)
{
    return QFile::encodeName(Basis + QLatin1String(endung));
}

// Replaces the file by a new one with all bytes, synced to the share before it counts as
// written; the close is checked too, since a share may report a failed write only there.
// The old file is removed first instead of being truncated: on a local disk a truncation
// waits for the old content's writeback. Nobody holds the file open meanwhile: the peer
// reads a data file only while its flag file exists, and a post finds none.
bool ganzeDateiSchreiben(const QByteArray& name, const QByteArray& daten)
{
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return false;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool ok = platform::WriteAll(fd, daten) && ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// What a fetch found in a slot whose flag is set.
enum class Daten { Fertig, Unfertig, ZuGross, Fehler };

// Only a complete line is a message: a quoted field needs its closing quote, any other its
// line end or comma. A peer that created the flag before it finished the data file (or a
// share that shows the new size late) leaves the message for the next tick.
bool vollstaendig(const QByteArray& daten)
{
    qsizetype i = 0;
    while (i < daten.size() && (daten[i] == ' ' || daten[i] == '\t'))
        ++i;
    if (i < daten.size() && daten[i] == '"')
        return daten.indexOf('"', i + 1) >= 0;
    for (qsizetype j = i; j < daten.size(); ++j)
        if (daten[j] == ',' || daten[j] == '\r' || daten[j] == '\n')
            return true;
    return false;
}

// Reads the data file whole. Its size is taken before the read and looked up again after
// it: a file still growing is not yet a message.
Daten datenLesen(const QByteArray& name, QByteArray& daten)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Daten::Fehler;
    struct stat vorher {};
    if (::fstat(fd, &vorher) != 0) {
        ::close(fd);
        return Daten::Fehler;
    }
    if (S_ISREG(vorher.st_mode) && vorher.st_size > MaxNachrichtBytes) {
        ::close(fd);
        return Daten::ZuGross;
    }
    const bool ok = platform::ReadAll(fd, daten, MaxNachrichtBytes);
    ::close(fd);
    if (!ok)
        return Daten::Fehler;
    struct stat nachher {};
    if (::stat(name.constData(), &nachher) != 0)
        return Daten::Fehler;
    if (nachher.st_size != vorher.st_size || nachher.st_size != daten.size() || !vollstaendig(daten))
        return Daten::Unfertig;
    return Daten::Fertig;
}

bool istPost(int Richtung)
{
    return Richtung == 1 || Richtung == 3 || Richtung == 4;
}

// Carries out one exchange once the channel has named its slot.
uint8_t austauschen(QString& Text, const QString& Ordner, const QString& Name, int Richtung, bool nurRichtung1)
{
    const bool post = nurRichtung1 ? Richtung == 1 : istPost(Richtung);
    if (post) {
        if (NetzErsatzOrdner(Ordner))
            return Belegt;
        return NachrichtSchreiben(Text, PostfachBasis(Ordner, Name));
    }
    if (Richtung == 2)
        return NachrichtLesen(Text, PostfachBasis(Ordner, Name));
    return Richtungsfehler;
}

QString standLinie(int32_t Stand, int32_t Linie)
{
    return QString::number(Stand) + QLatin1Char('L') + QString::number(Linie);
}

// The prefixes of the server-side and lane-side slots of a channel: the lane posts into the
// "C" slot and fetches from the "M" slot; the serving side the other way round.
QString seitenPraefix(int Richtung, int Rolle, const char* laneHolt, const char* laneSchickt)
{
    const bool holen = Rolle == -1 ? Richtung == 1 : Richtung != 1;
    return QLatin1String(holen ? laneHolt : laneSchickt);
}

} // namespace

uint8_t NachrichtSchreiben(const QString& Text, const QString& Basis)
{
    switch (platform::LookupFile(Basis + QStringLiteral(".ctl"))) {
    case platform::Lookup::Found:
        return Belegt;
    case platform::Lookup::Failed:
        return Fehler;
    case platform::Lookup::Missing:
        break;
    }
    // Delivered once or not at all: the data file is complete and synced before the flag
    // appears, and the flag appears complete, by renaming a finished file onto its name. A
    // post that fails (a full or read-only share) takes back what it wrote, so the peer never
    // sees a flag for a post the lane will make again.
    const QByteArray zeile = platform::ToAnsi(QLatin1Char('"') + AusgangText(Text) + QStringLiteral("\"\r\n"));
    const QByteArray daten = dateiName(Basis, ".nrt");
    const QByteArray neu = dateiName(Basis, ".neu");
    if (!ganzeDateiSchreiben(daten, zeile)) {
        ::unlink(daten.constData());
        return Fehler;
    }
    if (!ganzeDateiSchreiben(neu, zeile) || ::rename(neu.constData(), dateiName(Basis, ".ctl").constData()) != 0) {
        ::unlink(neu.constData());
        ::unlink(daten.constData());
        return Fehler;
    }
    return Erledigt;
}

uint8_t NachrichtLesen(QString& Text, const QString& Basis)
{
    switch (platform::LookupFile(Basis + QStringLiteral(".ctl"))) {
    case platform::Lookup::Missing:
        return Belegt;
    case platform::Lookup::Failed:
        return Fehler;
    case platform::Lookup::Found:
        break;
    }
    QByteArray daten;
    switch (datenLesen(dateiName(Basis, ".nrt"), daten)) {
    case Daten::Fehler:
        return Fehler;
    case Daten::Unfertig:
        return Belegt;  // still being written: taken on a later tick
    case Daten::ZuGross:
        // Not a message: refused and its flag removed, so it neither blocks the slot nor
        // takes the lane off its share.
        kanal::Log(5, QStringLiteral("NETZ abgelehnt: ") + QFileInfo(Basis).fileName()
                          + QStringLiteral(".nrt zu gross"));
        return ::unlink(dateiName(Basis, ".ctl").constData()) == 0 ? Belegt : Fehler;
    case Daten::Fertig:
        break;
    }
    const QString zeilen = platform::FromAnsi(daten);
    const QString feld = PostfachFeld(zeilen);
    if (::unlink(dateiName(Basis, ".ctl").constData()) != 0)
        return Fehler;
    // A slot carries one message: what a peer wrote past its first line is not carried out,
    // and that must not pass unseen.
    const qsizetype ende = zeilen.indexOf(QLatin1Char('\n'));
    if (ende >= 0) {
        for (const QString& z : zeilen.mid(ende + 1).split(QLatin1Char('\n')))
            if (!z.trimmed().isEmpty())
                kanal::Log(5, QStringLiteral("NETZ verworfen: ") + QFileInfo(Basis).fileName()
                                  + QStringLiteral(".nrt traegt nur eine Nachricht, nicht: ") + z.trimmed());
    }
    Text = feld;
    return Erledigt;
}

QString PostfachFeld(const QString& Zeile)
{
    qsizetype i = 0;
    const qsizetype n = Zeile.size();
    while (i < n && (Zeile[i] == QLatin1Char(' ') || Zeile[i] == QLatin1Char('\t')))
        ++i;
    if (i < n && Zeile[i] == QLatin1Char('"')) {
        const qsizetype ende = Zeile.indexOf(QLatin1Char('"'), i + 1);
        if (ende >= 0)
            return Zeile.mid(i + 1, ende - i - 1);
        qsizetype j = i + 1;
        while (j < n && Zeile[j] != QLatin1Char('\r') && Zeile[j] != QLatin1Char('\n'))
            ++j;
        return Zeile.mid(i + 1, j - i - 1);
    }
    qsizetype j = i;
    while (j < n && Zeile[j] != QLatin1Char(',') && Zeile[j] != QLatin1Char('\r') && Zeile[j] != QLatin1Char('\n'))
        ++j;
    QString feld = Zeile.mid(i, j - i);
    while (!feld.isEmpty() && (feld.back() == QLatin1Char(' ') || feld.back() == QLatin1Char('\t')))
        feld.chop(1);
    return feld;
}

// ---- names -------------------------------------------------------------------------------

QString KanalName(const QString& Nummer, int Richtung, int Rolle)
{
    if (Rolle == 2)
        return QStringLiteral("HAnz") + Nummer;
    if (Rolle == -1)
        return (Richtung == 1 ? QStringLiteral("HServ") : QStringLiteral("RIvuv")) + Nummer;
    switch (Richtung) {
    case 1:
        return QStringLiteral("RIvuv") + Nummer;
    case 2:
        return QStringLiteral("HServ") + Nummer;
    case 3:
        return QStringLiteral("HPlatz") + Nummer;
    case 4:
        return QStringLiteral("HTreff") + Nummer;
    default:
        return QString();
    }
}

QString KanalName(int32_t Nummer, int Richtung, int Rolle)
{
    return KanalName(QString::number(Nummer), Richtung, Rolle);
}

QString QvKanalName(int32_t Nummer, int Richtung, int Rolle)
{
    return QStringLiteral("QV_") + seitenPraefix(Richtung, Rolle, "HServ", "RIvuv") + QString::number(Nummer);
}

QString TuwKanalName(int32_t Nummer, int Richtung, int Rolle)
{
    return QStringLiteral("TUW_") + seitenPraefix(Richtung, Rolle, "HServ", "RIvuv") + QString::number(Nummer);
}

QString HsKanalName(int32_t Stand, int32_t Linie, int Richtung, int Rolle)
{
    return seitenPraefix(Richtung, Rolle, "HMHS", "HCHS") + standLinie(Stand, Linie);
}

QString VsKanalName(int32_t Stand, int32_t Linie, int Richtung, int Rolle)
{
    return seitenPraefix(Richtung, Rolle, "HMVS", "HCVS") + standLinie(Stand, Linie);
}

QString VsKanalNameMinus1(int32_t Stand, int32_t Linie, int Richtung, int Rolle)
{
    return VsKanalName(Stand, Linie, Richtung, Rolle) + QStringLiteral("-1");
}

// ---- exchanges ---------------------------------------------------------------------------

uint8_t KanalAustausch(QString& Text, const QString& Nummer, uint8_t Aktiv, const QString& Ordner, int Richtung,
                       int Rolle)
{
    if (Aktiv != 1)
        return Erledigt;
    if (!istPost(Richtung) && Richtung != 2)
        return Richtungsfehler;
    return austauschen(Text, Ordner, KanalName(Nummer, Richtung, Rolle), Richtung, false);
}

uint8_t KanalAustausch(QString& Text, int32_t Nummer, uint8_t Aktiv, const QString& Ordner, int Richtung, int Rolle)
{
    return KanalAustausch(Text, QString::number(Nummer), Aktiv, Ordner, Richtung, Rolle);
}

uint8_t QvKanalAustausch(QString& Text, int32_t Nummer, uint8_t Aktiv, const QString& Ordner, int Richtung, int Rolle)
{
    if (Aktiv != 1)
        return Erledigt;
    return austauschen(Text, Ordner, QvKanalName(Nummer, Richtung, Rolle), Richtung, true);
}

uint8_t TuwKanalAustausch(QString& Text, int32_t Nummer, uint8_t Aktiv, const QString& Ordner, int Richtung, int Rolle)
{
    if (Aktiv != 1)
        return Erledigt;
    return austauschen(Text, Ordner, TuwKanalName(Nummer, Richtung, Rolle), Richtung, true);
}

uint8_t HsKanalAustausch(QString& Text, int32_t Stand, int32_t Linie, uint8_t Aktiv, const QString& Ordner,
                         int Richtung, int Rolle)
{
    if (Aktiv != 1)
        return Erledigt;
    return austauschen(Text, Ordner, HsKanalName(Stand, Linie, Richtung, Rolle), Richtung, false);
}

uint8_t VsKanalAustausch(QString& Text, int32_t Stand, int32_t Linie, uint8_t Aktiv, const QString& Ordner,
                         int Richtung, int Rolle)
{
    if (Aktiv != 1)
        return Erledigt;
    return austauschen(Text, Ordner, VsKanalName(Stand, Linie, Richtung, Rolle), Richtung, false);
}

uint8_t VsKanalAustauschMinus1(QString& Text, int32_t Stand, int32_t Linie, uint8_t Aktiv, const QString& Ordner,
                               int Richtung, int Rolle)
{
    if (Aktiv != 1)
        return Erledigt;
    return austauschen(Text, Ordner, VsKanalNameMinus1(Stand, Linie, Richtung, Rolle), Richtung, false);
}

// ---- folders -----------------------------------------------------------------------------

bool NetzErsatzOrdner(const QString& Ordner)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    return Ordner == e.NetzwerkPfad_Aktiv && e.NetzwerkPfad_Aktiv == platform::ProgramFolder()
        && e.NetzwerkPfad != e.NetzwerkPfad_Aktiv;
}

QString PostfachBasis(const QString& Ordner, const QString& Name)
{
    QString ordner = platform::MapPath(Ordner);
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner + Name;
}

} // namespace rux
