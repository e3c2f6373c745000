#include "network/ErgebnisDatei.h"
#include "network/ErgebnisAlarm.h"

#include "config/Ablauf.h"
#include "config/Diagnose.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"

#include "config/DateiLaenge.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/TextDatei.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/CodePage.h"
#include "platform/FileIo.h"
#include "platform/Paths.h"
#include "platform/Uhr.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "shots/Serien.h"
#include "shots/SerienWerkzeuge.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QTimer>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rux {

namespace {

// A result file holds at most a few ten kilobytes; anything far larger is not one.
constexpr int64_t MaxDateiBytes = 8 * 1024 * 1024;

// ---- items, writing ----------------------------------------------------------------------

QString textItem(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString doppelText(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    const QString text = vb::CStrPoint(v);
    if (std::isfinite(text.toDouble()))
        return text;
    // Next to the largest Double, 15 digits round past the range and the text would read
    // back as text: the shortest digits that give the value back instead.
    char puffer[40];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::scientific);
    return QString::fromLatin1(puffer, r.ptr - puffer).toUpper();
}

// ---- shot marks --------------------------------------------------------------------------

// The target tags and the marker mark of a shot. A code page that has no character for one
// of them stores it as its windows-1252 byte, which the reader of Kennung and Lage takes
// back as the mark; stations in windows-1252 write exactly that byte anyway.
struct SchussMarke {
    QChar zeichen;
    char byte;
};
constexpr SchussMarke LageMarken[] = {{QChar(0x00AC), '\xAC'}};
constexpr SchussMarke KennungMarken[] = {{QChar(0x00C5), '\xC5'}, {QChar(0x00C6), '\xC6'}};

bool kannKodieren(QChar zeichen)
{
    // Asked for every shot written: the answer is kept for the last code page.
    thread_local QString codePage;
    thread_local QHash<char16_t, bool> antworten;
    const QString aktuell = platform::CodePage();
    if (aktuell != codePage) {
        codePage = aktuell;
        antworten.clear();
    }
    const auto it = antworten.constFind(zeichen.unicode());
    if (it != antworten.cend())
        return *it;
    const QString text(zeichen);
    const bool ja = platform::FromAnsi(platform::ToAnsi(text)) == text;
    antworten.insert(zeichen.unicode(), ja);
    return ja;
}

// The bytes of a Kennung or Lage text.
QByteArray markenBytes(const QString& text, std::span<const SchussMarke> marken)
{
    if (text.size() == 1)
        for (const SchussMarke& m : marken)
            if (text.at(0) == m.zeichen && !kannKodieren(m.zeichen))
                return QByteArray(1, m.byte);
    return platform::ToAnsi(text);
}

QString markenText(const QByteArray& bytes, std::span<const SchussMarke> marken)
{
    if (bytes.size() == 1)
        for (const SchussMarke& m : marken)
            if (bytes.at(0) == m.byte && !kannKodieren(m.zeichen))
                return m.zeichen;
    return platform::FromAnsi(bytes);
}

QString wertItem(const QVariant& v)
{
    if (!v.isValid())
        return QString();  // never given a value: an empty line
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return textItem(v.toString());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case QMetaType::QDate:
        return QLatin1Char('#') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
    case QMetaType::QTime:
        return QLatin1Char('#') + v.toTime().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char('#');
    case QMetaType::QDateTime:
        return QLatin1Char('#') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
            + QLatin1Char('#');
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Float:
        return ErgebnisZahl(v.toFloat());
    case QMetaType::Double:
        return doppelText(v.toDouble());
    default:
        return textItem(v.toString());
    }
}

// The text of a number item into aus (at least 32 bytes); returns its length.
int zahlText(float Wert, char* aus)
{
    if (!std::isfinite(Wert) || Wert == 0.0f) {
        aus[0] = '0';
        return 1;
    }
    // Significant digits and decimal exponent: the shortest text that reads back as the
    // Single, or, when that needs more than seven digits, the value rounded to seven.
    const float betrag = std::fabs(Wert);
    char puffer[48];
    auto zerlegen = [&](std::to_chars_result r, char* ziffern, int& anzahl, int& exponent) {
        anzahl = 0;
        const char* p = puffer;
        for (; p < r.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                ziffern[anzahl++] = *p;
        exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
        while (anzahl > 1 && ziffern[anzahl - 1] == '0')
            --anzahl;
    };
    char ziffern[16];
    int anzahl = 0;
    int exponent = 0;
    zerlegen(std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific), ziffern, anzahl,
             exponent);
    if (anzahl > 7)
        zerlegen(std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific, 6), ziffern,
                 anzahl, exponent);

    int n = 0;
    if (Wert < 0)
        aus[n++] = '-';
    if (exponent >= 7 || exponent < -5) {
        // More than seven integer digits (or a tiny value): "d.dddE+XX".
        aus[n++] = ziffern[0];
        if (anzahl > 1) {
            aus[n++] = '.';
            for (int i = 1; i < anzahl; ++i)
                aus[n++] = ziffern[i];
        }
        aus[n++] = 'E';
        aus[n++] = exponent < 0 ? '-' : '+';
        const int e = std::abs(exponent);
        aus[n++] = static_cast<char>('0' + e / 10);
        aus[n++] = static_cast<char>('0' + e % 10);
    } else if (exponent < 0) {
        aus[n++] = '0';
        aus[n++] = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            aus[n++] = '0';
        for (int i = 0; i < anzahl; ++i)
            aus[n++] = ziffern[i];
    } else {
        const int ganzStellen = exponent + 1;
        for (int i = 0; i < ganzStellen; ++i)
            aus[n++] = i < anzahl ? ziffern[i] : '0';
        if (anzahl > ganzStellen) {
            aus[n++] = '.';
            for (int i = ganzStellen; i < anzahl; ++i)
                aus[n++] = ziffern[i];
        }
    }
    return n;
}

// ---- items, reading ----------------------------------------------------------------------

// Number text of an item: optional sign, digits with an optional point (or a point with
// digits), optional exponent; nothing else.
bool zahlText(const QString& t, double& wert)
{
    static const QRegularExpression muster(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (!muster.match(t).hasMatch())
        return false;
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok && std::isfinite(wert);
}

// The items of a file in order; every read that fails ends the reading.
class ItemLeser {
public:
    explicit ItemLeser(const QByteArray& daten) : leser_(daten) {}

    bool roh(SeqFeld& f) { return leser_.Naechstes(f); }

    bool ueberspringen()
    {
        SeqFeld f;
        return roh(f);
    }

    bool text(QString& ziel)
    {
        SeqFeld f;
        if (!roh(f))
            return false;
        ziel = f.Text;
        return true;
    }

    // A Single field: a number item (an empty item reads as 0). Text that is not a
    // number and numbers beyond the Single range do not fit.
    bool zahl(float& ziel)
    {
        SeqFeld f;
        if (!roh(f) || f.Angefuehrt)
            return false;
        double d = 0;
        if (!f.Text.isEmpty() && !zahlText(f.Text, d))
            return false;
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return false;
        ziel = static_cast<float>(d);
        return true;
    }

    // A number that must be taken before it is known to fit: the caller checks it.
    bool zahlPruefen(float& wert) { return zahl(wert); }

    bool byte(uint8_t& ziel)
    {
        float w = 0;
        if (!zahl(w))
            return false;
        const double r = vb::RoundHalfEven(w);
        if (r < 0 || r > 255)
            return false;
        ziel = static_cast<uint8_t>(r);
        return true;
    }

    // A value field: the item with its kind.
    bool wert(QVariant& ziel)
    {
        SeqFeld f;
        if (!roh(f))
            return false;
        ziel = alsWert(f);
        return true;
    }

    // A text field that the file holds as a value item.
    bool wertText(QString& ziel)
    {
        SeqFeld f;
        if (!roh(f))
            return false;
        if (f.Angefuehrt) {
            ziel = f.Text;
            return true;
        }
        QString t = f.Text;
        if (t.size() >= 2 && t.startsWith(QLatin1Char('#')) && t.endsWith(QLatin1Char('#')))
            t = t.mid(1, t.size() - 2);
        ziel = t;
        return true;
    }

    // A flag item into an Integer flag (-1 true, 0 false); a number is taken as such.
    bool flag(int16_t& ziel)
    {
        SeqFeld f;
        if (!roh(f) || f.Angefuehrt)
            return false;
        const QString t = f.Text.trimmed().toUpper();
        if (t == QLatin1String("#TRUE#")) {
            ziel = -1;
            return true;
        }
        if (t == QLatin1String("#FALSE#") || t.isEmpty()) {
            ziel = 0;
            return true;
        }
        double d = 0;
        if (!zahlText(t, d) || d < -32768 || d > 32767)
            return false;
        ziel = static_cast<int16_t>(vb::RoundHalfEven(d));
        return true;
    }

    static QVariant alsWert(const SeqFeld& f)
    {
        if (f.Angefuehrt)
            return f.Text;
        const QString t = f.Text;
        if (t.isEmpty())
            return QVariant();
        if (t.size() >= 2 && t.startsWith(QLatin1Char('#')) && t.endsWith(QLatin1Char('#'))) {
            const QString innen = t.mid(1, t.size() - 2).trimmed();
            if (innen.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                return true;
            if (innen.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                return false;
            const QDateTime dt = QDateTime::fromString(innen, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            if (dt.isValid())
                return dt;
            const QDate datum = QDate::fromString(innen, QStringLiteral("yyyy-MM-dd"));
            if (datum.isValid())
                return datum;
            const QTime zeit = QTime::fromString(innen, QStringLiteral("hh:mm:ss"));
            if (zeit.isValid())
                return zeit;
            return t;
        }
        double d = 0;
        if (zahlText(t, d)) {
            if (d == std::floor(d) && d >= std::numeric_limits<int32_t>::min()
                && d <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(d);
            return d;
        }
        return t;
    }

private:
    SeqFeldLeser leser_;
};

// ---- file access -------------------------------------------------------------------------

bool sperren(int fd, short art)
{
    struct flock l {};
    l.l_type = art;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;  // the whole file, however long it grows
    return ::fcntl(fd, F_SETLK, &l) == 0;
}

bool eigenSchreiben(const QString& datei, const QByteArray& daten)
{
    return platform::ReplaceFile(datei, daten, true);
}

bool geteiltSchreiben(const QString& datei, const QByteArray& daten)
{
    // Opened without truncation: the old content goes only once the lock is held, so a
    // peer that holds the file keeps a whole file.
    const QByteArray name = QFile::encodeName(datei);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = sperren(fd, F_WRLCK);
    if (ok) {
        ok = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && platform::WriteAll(fd, daten);
        sperren(fd, F_UNLCK);
    }
    ::close(fd);
    return ok;
}

bool gesperrtLesen(const QString& datei, QByteArray& daten)
{
    const QByteArray name = QFile::encodeName(datei);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = sperren(fd, F_RDLCK);
    if (ok) {
        ok = platform::ReadAll(fd, daten, MaxDateiBytes);
        sperren(fd, F_UNLCK);
    }
    ::close(fd);
    return ok;
}

// The worker that writes a result file while the lane goes on (a hit is painted
// meanwhile). It holds one write at a time; the lane waits for it before it starts another
// or touches a result file otherwise, so the writes of a file land in the order the lane
// made them. A write is handed over before its bytes are made, so the worker prepares the
// file meanwhile; once the file is in place the lane may go on, and the worker then
// removes the file's old version, off the lane's way. Beside it the worker takes one
// further write of another own file (nachtragen: the server queue), run after the result
// file under way is in place and before its old version goes; the lane does not wait for
// it, only its next wait for a file in place does. At the end of the program a write
// under way is finished, not dropped.
class HintergrundSchreiben {
public:
    // A write, run by the worker; it takes its bytes from daten() and returns what is left
    // to do once its file is in place (empty: nothing).
    using Auftrag = std::function<std::function<void()>()>;

    ~HintergrundSchreiben()
    {
        {
            std::lock_guard<std::mutex> sperre(m_);
            ende_ = true;
        }
        cv_.notify_all();
        if (t_.joinable())
            t_.join();
    }

    // Hands over a write whose bytes follow through liefern.
    void starten(Auftrag auftrag)
    {
        abwarten();
        {
            std::lock_guard<std::mutex> sperre(m_);
            auftrag_ = std::move(auftrag);
            abgelegt_ = false;
            daten_.reset();
            geliefert_.store(false, std::memory_order_relaxed);
            bereit_.store(true, std::memory_order_release);
        }
        laufenLassen();
    }

    // The bytes of the write handed over; none: it is dropped.
    void liefern(std::optional<QByteArray> daten)
    {
        {
            std::lock_guard<std::mutex> sperre(m_);
            daten_ = std::move(daten);
            geliefert_.store(true, std::memory_order_release);
        }
        cv_.notify_all();
    }

    // On the worker: the bytes of the running write, once they are there.
    std::optional<QByteArray> daten()
    {
        wachWarten(geliefert_);
        std::unique_lock<std::mutex> sperre(m_);
        cv_.wait(sperre, [this] { return geliefert_.load(std::memory_order_relaxed); });
        return std::move(daten_);
    }

    // A write follows shortly (a hit is being processed): the worker wakes now and waits
    // awake for it, for a short while at most. Waking a sleeping thread costs about as
    // much as the steps of a hit before its file is written, so the write starts at once.
    void wecken()
    {
        {
            std::lock_guard<std::mutex> sperre(m_);
            if (auftrag_)
                return;
            wach_ = true;
        }
        laufenLassen();
    }

    // Hands over a further write, run as soon as the result file under way (if any) is in
    // place; one not yet begun is replaced (it writes the newest state anyway).
    void nachtragen(std::function<void()> schreiben)
    {
        {
            std::lock_guard<std::mutex> sperre(m_);
            nachtrag_ = std::move(schreiben);
        }
        laufenLassen();
    }

    // Until a further write handed over is done.
    void abwartenNachtrag()
    {
        std::unique_lock<std::mutex> sperre(m_);
        cv_.wait(sperre, [this] { return !nachtrag_ && !nachtragLaeuft_; });
    }

    // Until the file of the last write is in place, and a further write handed over is
    // done.
    void abwartenAbgelegt()
    {
        std::unique_lock<std::mutex> sperre(m_);
        cv_.wait(sperre, [this] { return (!auftrag_ || abgelegt_) && !nachtrag_ && !nachtragLaeuft_; });
    }

    // Until the worker is idle, the old version of the file removed.
    void abwarten()
    {
        std::unique_lock<std::mutex> sperre(m_);
        cv_.wait(sperre, [this] { return !auftrag_ && !nachtrag_ && !nachtragLaeuft_; });
    }

    // On the worker, before its write returns: 0 when the file is in place and lasts,
    // else the error. Read once the file's write is over (abwartenAbgelegt).
    void fehlerSetzen(int fehler) { fehler_.store(fehler, std::memory_order_relaxed); }
    int fehler() const { return fehler_.load(std::memory_order_relaxed); }

private:
    void laufenLassen()
    {
        if (!t_.joinable())
            t_ = std::thread([this] { laufen(); });
        cv_.notify_all();
    }

    // What the main thread hands over within a fraction of a millisecond is awaited
    // awake, for 2 ms at most, rather than asleep.
    static void wachWarten(const std::atomic<bool>& da)
    {
        const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (!da.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < bis)
            std::this_thread::yield();
    }

    // The further write handed over, when there is one (called with m_ held).
    void nachtragLaufen(std::unique_lock<std::mutex>& sperre)
    {
        while (nachtrag_) {
            const std::function<void()> schreiben = std::exchange(nachtrag_, nullptr);
            nachtragLaeuft_ = true;
            sperre.unlock();
            schreiben();
            sperre.lock();
            nachtragLaeuft_ = false;
            cv_.notify_all();
        }
    }

    void laufen()
    {
        std::unique_lock<std::mutex> sperre(m_);
        for (;;) {
            cv_.wait(sperre, [this] { return auftrag_ || nachtrag_ || ende_ || wach_; });
            if (!auftrag_ && nachtrag_) {
                nachtragLaufen(sperre);
                continue;
            }
            if (!auftrag_ && !ende_) {
                wach_ = false;
                sperre.unlock();
                wachWarten(bereit_);
                sperre.lock();
                continue;
            }
            if (!auftrag_)
                return;
            bereit_.store(false, std::memory_order_relaxed);
            const Auftrag auftrag = auftrag_;
            sperre.unlock();
            const std::function<void()> danach = auftrag();
            sperre.lock();
            abgelegt_ = true;
            cv_.notify_all();
            nachtragLaufen(sperre);
            if (danach) {
                sperre.unlock();
                danach();
                sperre.lock();
            }
            auftrag_ = nullptr;
            cv_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    Auftrag auftrag_;
    std::function<void()> nachtrag_;
    bool nachtragLaeuft_ = false;
    std::optional<QByteArray> daten_;
    bool abgelegt_ = false;
    bool wach_ = false;
    std::atomic<bool> bereit_{false};
    std::atomic<bool> geliefert_{false};
    std::atomic<int> fehler_{0};
    bool ende_ = false;
    std::thread t_;
};

void letzterVersuch();

HintergrundSchreiben& hintergrund()
{
    static HintergrundSchreiben h;
    // The lane also ends at once (server command, exit to the desktop), past every
    // destructor: the file being written is finished first, and what could not be stored
    // is tried once more, so no stored hit is lost.
    static const bool amEnde = (VorProzessEnde([] {
                                    h.abwarten();
                                    letzterVersuch();
                                }),
                                true);
    (void)amEnde;
    return h;
}

// A write begun while ErgebnisSpeichernErsatz stands in for the disk: handed to it when
// the write is waited for, where the real file would be in place.
std::optional<std::pair<QString, ErgebnisAblage>> wartenderErsatz;

bool imProgrammOrdner(const QString& datei)
{
    const QString ordner = QFileInfo(datei).absolutePath();
    const QString programm = QFileInfo(platform::ProgramFolder()).absoluteFilePath();
    return QDir::cleanPath(ordner) == QDir::cleanPath(programm);
}

QString ordnerDatei(const QString& ordner, const QString& name)
{
    QString pfad = platform::MapPath(ordner);
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    return pfad + name;
}

int feldIndex(float wert, int hoechster)
{
    if (!(wert >= 0.0f))
        return -1;
    const double g = std::floor(static_cast<double>(wert));
    return g > hoechster ? hoechster : static_cast<int>(g);
}

// ---- the sections ------------------------------------------------------------------------

// The lines of a file, built in one text.
class Schreiber {
public:
    explicit Schreiber(qsizetype zeichen = 96 * 1024) { text_.reserve(zeichen); }

    void zahl(float v)
    {
        char puffer[48];
        text_.append(QLatin1String(puffer, zahlText(v, puffer)));
        ende();
    }
    void ganz(long long v)
    {
        text_.append(QString::number(v));
        ende();
    }
    void text(const QString& t)
    {
        text_.append(QLatin1Char('"'));
        if (t.contains(QLatin1Char('"'))) {
            QString c = t;
            c.replace(QLatin1Char('"'), QLatin1Char('\''));
            text_.append(c);
        } else {
            text_.append(t);
        }
        text_.append(QLatin1Char('"'));
        ende();
    }
    void wert(const QVariant& v)
    {
        switch (v.typeId()) {
        case QMetaType::QString:
            text(v.toString());
            return;
        case QMetaType::Float:
            zahl(v.toFloat());
            return;
        default:
            roh(wertItem(v));
        }
    }
    void roh(const QString& zeile)
    {
        text_.append(zeile);
        ende();
    }
    // The Lage item of a shot: the mark, and " ; " and the target tag when there is one.
    void lage(const QString& lage, const QString& kennung)
    {
        text_.append(QLatin1Char('"'));
        kodieren();
        bytes_ += markenBytes(ohneAnfuehrung(lage), LageMarken);
        if (!kennung.isEmpty()) {
            bytes_ += " ; ";
            bytes_ += markenBytes(ohneAnfuehrung(kennung), KennungMarken);
        }
        text_.append(QLatin1Char('"'));
        ende();
    }
    // Bytes made by another writer, in their place.
    void bytes(const QByteArray& b)
    {
        kodieren();
        bytes_ += b;
    }
    // The file's bytes in the station code page.
    QByteArray ergebnis()
    {
        kodieren();
        return bytes_;
    }

private:
    static QString ohneAnfuehrung(QString t) { return t.replace(QLatin1Char('"'), QLatin1Char('\'')); }
    void ende() { text_.append(QLatin1String("\r\n")); }
    void kodieren()
    {
        bytes_ += platform::ToAnsi(text_);
        text_.clear();
    }
    QString text_;
    QByteArray bytes_;
};

void schussGruppe(Schreiber& z, const SchussDaten& d, int i)
{
    z.zahl(d.SchussNr[i]);
    z.zahl(d.Ringwert[i]);
    z.lage(d.Lage[i], d.Kennung[i]);
    z.zahl(d.X_Pos[i]);
    z.zahl(d.Y_Pos[i]);
    z.zahl(d.R_Pos[i]);
    z.zahl(d.Phi_Pos[i]);
    z.text(d.Uhrzeit[i]);
    z.zahl(d.RelativeZeit[i]);
}

// The bytes of the shot groups of one record, kept with what they were made from: a hit
// changes one shot (or a few), so the text of the others is taken as it was written the
// time before. A group is made anew when any of its fields or the code page changed; the
// bytes are the same either way.
class GruppenSpeicher {
public:
    const QByteArray& gruppe(const SchussDaten& d, int i)
    {
        Eintrag& e = eintraege_[static_cast<std::size_t>(i)];
        const QString codeSeite = platform::CodePage();
        const std::array<uint32_t, 7> zahlen = {
            std::bit_cast<uint32_t>(d.SchussNr[i]), std::bit_cast<uint32_t>(d.Ringwert[i]),
            std::bit_cast<uint32_t>(d.X_Pos[i]),    std::bit_cast<uint32_t>(d.Y_Pos[i]),
            std::bit_cast<uint32_t>(d.R_Pos[i]),    std::bit_cast<uint32_t>(d.Phi_Pos[i]),
            std::bit_cast<uint32_t>(d.RelativeZeit[i])};
        if (!e.gueltig || e.zahlen != zahlen || e.lage != d.Lage[i] || e.kennung != d.Kennung[i]
            || e.uhrzeit != d.Uhrzeit[i] || e.codeSeite != codeSeite) {
            Schreiber z(256);
            schussGruppe(z, d, i);
            e.bytes = z.ergebnis();
            e.zahlen = zahlen;
            e.lage = d.Lage[i];
            e.kennung = d.Kennung[i];
            e.uhrzeit = d.Uhrzeit[i];
            e.codeSeite = codeSeite;
            e.gueltig = true;
        }
        return e.bytes;
    }

private:
    struct Eintrag {
        bool gueltig = false;
        std::array<uint32_t, 7> zahlen{};
        QString lage, kennung, uhrzeit, codeSeite;
        QByteArray bytes;
    };
    std::array<Eintrag, SchussDaten::Elemente> eintraege_{};
};

void serienPaare(Schreiber& z, const SchussDaten& d)
{
    const int letzte = feldIndex(d.SerienIndex, SchussDaten::Elemente - 1);
    for (int s = 0; s <= letzte; ++s) {
        z.zahl(d.SerienNr[s]);
        z.zahl(d.SerienSumme[s]);
    }
}

// A shot record after its heading line. The sighting record carries its Index among the
// header values; the match record has written it before, right after the heading.
void schussDatensatz(Schreiber& z, const SchussDaten& d, bool mitIndex, GruppenSpeicher& gruppen)
{
    z.text(d.StartDatum);
    z.text(d.StartUhrzeit);
    for (float v : {d.StartTimer, d.Anzahl, d.Summe})
        z.zahl(v);
    if (mitIndex)
        z.zahl(d.Index);
    for (float v : {d.Reserve1, d.XEingabe, d.YEingabe, d.MarkSchuss, d.SerienIndex, d.MarkSerie, d.StreukreisRadius})
        z.zahl(v);
    for (int i = 0; i <= d.LetzterIndex(); ++i)
        z.bytes(gruppen.gruppe(d, i));
    serienPaare(z, d);
}

QString vorzeichenStelle(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

} // namespace

// ---- names ---------------------------------------------------------------------------------

QString VorzeichenStelle(int Zahl)
{
    return vorzeichenStelle(Zahl);
}

QString ErgebnisDateiName(int Slot)
{
    return platform::InProgramFolder(QStringLiteral("herg") + vorzeichenStelle(Slot) + QStringLiteral(".dat"));
}

QString NetzKopiePfad(const QString& Name)
{
    const QString ordner = platform::MapPath(LinienEinstellungen.NetzwerkPfad_Aktiv);
    if (ordner.isEmpty())
        return QString();
    const auto kanonisch = [](const QString& o) {
        const QFileInfo f(o);
        const QString k = f.canonicalFilePath();
        return k.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : k;
    };
    if (kanonisch(ordner) == kanonisch(platform::ProgramFolder()))
        return QString();
    return ordnerDatei(LinienEinstellungen.NetzwerkPfad_Aktiv, Name);
}

QString NetzErgebnisDateiName(int Linie, int Slot)
{
    return NetzKopiePfad(QStringLiteral("h") + QString::number(Linie) + QStringLiteral("e") + QString::number(Slot)
                         + QStringLiteral(".dat"));
}

QString ErgebnisZahl(float Wert)
{
    char aus[48];
    return QString::fromLatin1(aus, zahlText(Wert, aus));
}

// ---- writing -------------------------------------------------------------------------------

QByteArray ErgebnisDaten()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    Schreiber z;

    // 1. Heading.
    const QDateTime jetzt = platform::Jetzt();
    z.text(QLatin1Char('(') + vorzeichenStelle(e.LinienNummer) + QLatin1Char('/') + vorzeichenStelle(e.SpeicherNummer)
           + QStringLiteral(") ") + Titelleiste().Schuetze.Caption + QStringLiteral(", ")
           + QLocale::system().toString(jetzt.date(), QLocale::ShortFormat) + QStringLiteral(", ")
           + jetzt.time().toString(QStringLiteral("hh:mm:ss")));

    // 2. Shooter.
    z.text(QStringLiteral("Schuetze :"));
    z.text(AktuellerSchuetze);
    for (const QVariant* v : {&NachName, &VorName, &Geburtsdatum, &Geschlecht, &Passnummer, &StartNummer, &MannschaftID})
        z.wert(*v);

    // 3. Sighting record.
    // The shot groups of the two records, kept between files.
    static GruppenSpeicher probeGruppen, matchGruppen;
    z.text(QStringLiteral("Probe :"));
    schussDatensatz(z, ProbeDaten, true, probeGruppen);

    // 4. Match record: Index first; the rest only when it holds a shot.
    z.text(QStringLiteral("Match :"));
    z.zahl(MatchDaten.Index);
    if (MatchDaten.Index >= 0.0f)
        schussDatensatz(z, MatchDaten, false, matchGruppen);

    // 5. Target.
    {
        const ScheibenDef& s = AktScheibe;
        z.text(QStringLiteral("Scheibe :"));
        for (const QVariant* v : {&s.Bezeichnung, &s.ScheibenArt, &s.KennNummer, &s.AussenRadius, &s.SpiegelRadius,
                                  &s.ZehnerRadius, &s.ZehnerRingStyle, &s.InnenZehnerRadius, &s.InnenZehnerRingStyle,
                                  &s.InnenKreuzRadius, &s.InnenKreuzWinkel, &s.VorhalteSpiegelRadius,
                                  &s.VorhalteAbstand, &s.Ringbreite, &s.RingMin, &s.RingMax, &s.RingAnzahl,
                                  &s.RingNummerWinkel, &s.KartonBreite, &s.KartonHoehe, &s.Probe, &s.BandVorschub})
            z.wert(*v);
        const QString bild2 = DefText(s.HinterGrundBildDatei2);
        z.text(bild2.isEmpty() ? DefText(s.HinterGrundBildDatei)
                               : DefText(s.HinterGrundBildDatei) + QStringLiteral(" ; ") + bild2);
        for (const QVariant* v : {&s.ZoomZentrumX, &s.ZoomZentrumY, &s.ZoomLevels, &s.OffsetX, &s.OffsetY, &s.DateiName})
            z.wert(*v);
    }

    // 6. Weapon.
    z.text(QStringLiteral("Waffe :"));
    for (const QVariant* v : {&AktWaffe.Bezeichnung, &AktWaffe.KennNummer, &AktWaffe.AnzeigeRadius,
                              &AktWaffe.Durchmesser, &AktWaffe.Kaliber, &AktWaffe.MikrofonEinstellung})
        z.wert(*v);

    // 7. Class: highest age before lowest.
    z.text(QStringLiteral("Klasse :"));
    for (const QVariant* v : {&AktKlasse.Bezeichnung, &AktKlasse.KennNummer, &AktKlasse.AlterMax, &AktKlasse.AlterMin,
                              &AktKlasse.KlassenNummer})
        z.wert(*v);

    // 8. Competition: rule number before discipline id; DateiScheibe1 follows DateiScheibe.
    {
        WettbewerbDef& w = AktWettbewerb;
        z.text(QStringLiteral("Wettbewerb :"));
        for (const QVariant* v : {&w.Bezeichnung, &w.KennNummer, &w.RegelNummer, &w.DisziplinID, &w.WertungsRadius,
                                  &w.MaximalerDurchmesser, &w.MinimalerDurchmesser, &w.SchussZahl, &w.ProbeSchuesse,
                                  &w.SchiessZeit, &w.ProbeZeit, &w.Wertung, &w.SchiessPosition, &w.Serienlaenge,
                                  &w.DateiWaffe, &w.DateiScheibe})
            z.wert(*v);
        w.DateiScheibe1 = w.DateiScheibe;
        z.wert(w.ZeitenAnzahl);
        for (int i = 1; i <= 4; ++i)
            z.wert(w.Zeit[i]);
        z.wert(w.SchussAnzahl);
        for (int i = 1; i <= 4; ++i)
            z.wert(w.SchussZahlen[i]);
        z.wert(w.PositionsAnzahl);
        for (int i = 1; i <= 4; ++i)
            z.wert(w.Position[i]);
        z.wert(w.SerienAnzahl);
        for (int i = 1; i <= 4; ++i)
            z.wert(w.Serien[i]);
    }

    // 9. Lane flags.
    z.text(QStringLiteral("Linie :"));
    z.ganz(StartDatenOK);
    z.ganz(WettkampfBeendet);
    z.ganz(WettkampfLaeuft);
    z.roh(ProgrammGesperrt != 0 ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));

    return z.ergebnis();
}

// ---- stores that failed ----------------------------------------------------------------------

namespace {

// What a killed run or a power cut left beside an own file is looked at once per run, before
// the file is first read or written (defined with the reader).
void resteAufnehmen(const QString& datei);
QSet<QString> resteGesehen;

// The lane's own files whose last write failed, each with the bytes of its newest state, in
// the order they first failed: the lane keeps them here (a slot change or a new record
// drops nothing of them) and writes them at the next chance, the next hit or the retry.
struct Ungespeichert {
    QString datei;
    QByteArray daten;
    int fehler = 0;
};
std::vector<Ungespeichert> ungespeichert;

// The own write handed to the worker and not yet judged; a retry of a kept file raises no
// new notice when it fails again.
struct Laufend {
    QString datei;
    QByteArray daten;
    bool wiederholung = false;
};
std::optional<Laufend> laufend;

bool alarmAn = false;
uint64_t alarmHinweis = 0;  // the number of the alarm's notice shown last
bool lampeUeberdeckt = false;
TitelleisteForm::Lampe lampeVorAlarm;
bool beimNachholen = false;

QString fehlerText(int fehler)
{
    return QString::fromLocal8Bit(std::strerror(fehler));
}

void alarmLampe(bool abgleichen = true)
{
    TitelleisteForm& t = Titelleiste();
    if (alarmAn) {
        if (!lampeUeberdeckt) {
            lampeVorAlarm = t.shpOnlineDisplay;
            lampeUeberdeckt = true;
        }
        t.shpOnlineDisplay.Visible = true;
        t.shpOnlineDisplay.FillColor = QColor(255, 0, 0);
    } else if (lampeUeberdeckt) {
        t.shpOnlineDisplay = lampeVorAlarm;
        lampeUeberdeckt = false;
    }
    if (abgleichen)
        emit t.Abgleichen();
}

QTimer& wiederholungsTimer();

void alarmSetzen(const Ungespeichert& u, bool hinweis)
{
    const bool neu = !alarmAn;
    alarmAn = true;
    if (neu)
        alarmLampe();
    if (hinweis) {
        HinweisModul& h = Hinweis();
        h.HinweisFenster(Sprache.Hinweis.HW_DB_Schuss_Nicht_Gespeichert + QLatin1Char('\r') + QFileInfo(u.datei).fileName()
                             + QStringLiteral(": ") + fehlerText(u.fehler),
                         1, Sprache.Hinweis.HW_Achtung, 4, 0);
        alarmHinweis = h.HinweisNummer();
    }
    if (!wiederholungsTimer().isActive())
        wiederholungsTimer().start();
}

void alarmAufheben()
{
    if (!alarmAn)
        return;
    alarmAn = false;
    wiederholungsTimer().stop();
    Diagnose().Eintragen(0, QStringLiteral("Ergebnisdateien wieder gespeichert, Alarm aufgehoben"));
    alarmLampe();
    // The alarm's notice goes with it, when it is still the one shown.
    HinweisModul& h = Hinweis();
    if (h.HinweisNummer() == alarmHinweis && h.HinweisMeldung == 10)
        h.AutoEnd_Timer();
}

void nachholen();

// The outcome of an own write, on the main thread.
void beurteilen(const Laufend& l, int fehler)
{
    const auto it = std::find_if(ungespeichert.begin(), ungespeichert.end(),
                                 [&](const Ungespeichert& u) { return u.datei == l.datei; });
    if (fehler == 0) {
        if (it != ungespeichert.end()) {
            Diagnose().Eintragen(0, QStringLiteral("Ergebnisdatei wieder gespeichert: ") + l.datei);
            ungespeichert.erase(it);
        }
        if (ungespeichert.empty())
            alarmAufheben();
        else
            nachholen();
        return;
    }
    Ungespeichert* u = nullptr;
    if (it != ungespeichert.end()) {
        u = &*it;
    } else {
        ungespeichert.push_back({l.datei, {}, 0});
        u = &ungespeichert.back();
    }
    u->daten = l.daten;
    // A retry that fails as before says nothing new.
    const bool neuerFehler = !l.wiederholung || u->fehler != fehler;
    u->fehler = fehler;
    if (neuerFehler)
        Diagnose().Eintragen(0, QStringLiteral("Ergebnisdatei nicht gespeichert: ") + l.datei + QStringLiteral(": ")
                                    + fehlerText(fehler) + QStringLiteral(" (") + QString::number(ungespeichert.size())
                                    + QStringLiteral(" Datei(en) im Speicher gehalten)"));
    alarmSetzen(*u, !l.wiederholung);
}

HintergrundSchreiben::Auftrag eigenerAuftrag(HintergrundSchreiben& h, const QString& Datei)
{
    return [&h, Datei]() -> std::function<void()> {
        platform::FileReplacement neu(Datei);
        QByteArray alt;
        const std::optional<QByteArray> daten = h.daten();
        if (!daten) {
            h.fehlerSetzen(ECANCELED);
            return {};
        }
        const bool ok = neu.Commit(*daten, true, &alt);
        h.fehlerSetzen(ok ? 0 : (errno != 0 ? errno : EIO));
        if (alt.isEmpty())
            return {};
        // Once the file is in place: its old version goes.
        return [alt] { platform::RemoveFile(alt); };
    };
}

// Writes kept bytes of an own file again, and waits for the outcome.
void wiederSchreiben(const Ungespeichert& u)
{
    ErgebnisSpeichernAbwarten();
    HintergrundSchreiben& h = hintergrund();
    h.starten(eigenerAuftrag(h, u.datei));
    laufend = Laufend{u.datei, u.daten, true};
    h.liefern(u.daten);
    ErgebnisSpeichernAbwarten();
}

// The kept files, oldest first, until one fails again.
void nachholen()
{
    if (beimNachholen)
        return;
    beimNachholen = true;
    while (!ungespeichert.empty()) {
        const Ungespeichert u = ungespeichert.front();
        wiederSchreiben(u);
        const bool nochDa = std::any_of(ungespeichert.begin(), ungespeichert.end(),
                                        [&](const Ungespeichert& w) { return w.datei == u.datei; });
        if (nochDa)
            break;
    }
    beimNachholen = false;
}

QTimer& wiederholungsTimer()
{
    static QTimer* t = [] {
        auto* timer = new QTimer;
        timer->setInterval(2000);
        QObject::connect(timer, &QTimer::timeout, [] { nachholen(); });
        return timer;
    }();
    return *t;
}

// At the end of the program: each kept file once more, straight to the disk.
void letzterVersuch()
{
    for (const Ungespeichert& u : std::exchange(ungespeichert, {}))
        if (!platform::ReplaceFile(u.datei, u.daten, true))
            Diagnose().Eintragen(0, QStringLiteral("Ergebnisdatei beim Ende nicht gespeichert: ") + u.datei
                                        + QStringLiteral(": ") + fehlerText(errno));
}

} // namespace

bool ErgebnisSpeicherAlarm()
{
    return alarmAn;
}

int ErgebnisUngespeichert()
{
    return static_cast<int>(ungespeichert.size());
}

void ErgebnisSpeicherAlarmLampe()
{
    lampeUeberdeckt = false;
    if (alarmAn)
        alarmLampe(false);
}

void ErgebnisSpeicherZuruecksetzen()
{
    ErgebnisSpeichernFertig();
    ungespeichert.clear();
    resteGesehen.clear();
    alarmAn = false;
    alarmHinweis = 0;
    lampeUeberdeckt = false;
    wiederholungsTimer().stop();
}

void ErgebnisSpeichern(const QString& Datei, ErgebnisAblage Ablage)
{
    ErgebnisSpeichernBeginnen(Datei, Ablage);
    ErgebnisSpeichernAbwarten();
    ErgebnisSpeichernFertig();
}

void ErgebnisSpeichernBeginnen(const QString& Datei, ErgebnisAblage Ablage)
{
    ErgebnisSpeichernAbwarten();
    if (Datei.isEmpty())
        return;
    if (Ablage == ErgebnisAblage::Automatisch)
        Ablage = imProgrammOrdner(Datei) ? ErgebnisAblage::Eigen : ErgebnisAblage::Geteilt;
    if (ErgebnisSpeichernErsatz) {
        wartenderErsatz.emplace(Datei, Ablage);
        return;
    }
    if (Ablage == ErgebnisAblage::Eigen)
        resteAufnehmen(Datei);
    // The bytes are made here, from the state as it stands now; the worker only writes
    // them, and makes the new file of an own one while they are being made.
    HintergrundSchreiben& h = hintergrund();
    if (Ablage != ErgebnisAblage::Eigen) {
        h.starten([&h, Datei]() -> std::function<void()> {
            if (const std::optional<QByteArray> daten = h.daten())
                geteiltSchreiben(Datei, *daten);
            return {};
        });
    } else {
        h.starten(eigenerAuftrag(h, Datei));
    }
    QByteArray daten;
    try {
        daten = ErgebnisDaten();
    } catch (...) {
        h.liefern(std::nullopt);
        throw;
    }
    if (Ablage == ErgebnisAblage::Eigen)
        laufend = Laufend{Datei, daten, false};
    h.liefern(std::move(daten));
}

void ErgebnisSpeichernFertig()
{
    ErgebnisSpeichernAbwarten();
    hintergrund().abwarten();
}

void ErgebnisSchreiberNachtragen(std::function<void()> Schreiben)
{
    hintergrund().nachtragen(std::move(Schreiben));
}

void ErgebnisSchreiberNachtragAbwarten()
{
    hintergrund().abwartenNachtrag();
}

void ErgebnisSpeichernVorbereiten()
{
    if (!ErgebnisSpeichernErsatz)
        hintergrund().wecken();
}

void ErgebnisSpeichernAbwarten()
{
    hintergrund().abwartenAbgelegt();
    if (laufend) {
        const Laufend l = *std::exchange(laufend, std::nullopt);
        beurteilen(l, hintergrund().fehler());
    }
    if (wartenderErsatz) {
        const auto [datei, ablage] = *std::exchange(wartenderErsatz, std::nullopt);
        if (ErgebnisSpeichernErsatz)
            ErgebnisSpeichernErsatz(datei, ablage);
    }
}

bool DateiEigenSchreiben(const QString& Datei, const QByteArray& Daten)
{
    ErgebnisSpeichernAbwarten();
    return eigenSchreiben(Datei, Daten);
}

bool DateiGeteiltSchreiben(const QString& Datei, const QByteArray& Daten)
{
    ErgebnisSpeichernAbwarten();
    return geteiltSchreiben(Datei, Daten);
}

// ---- reading -------------------------------------------------------------------------------

namespace {

// One shot group into element i.
bool schussGruppeLesen(ItemLeser& l, SchussDaten& d, int i)
{
    SeqFeld lage;
    if (!l.zahl(d.SchussNr[i]) || !l.zahl(d.Ringwert[i]) || !l.roh(lage))
        return false;
    // Split on the bytes: " ; " is never part of a double-byte character.
    const qsizetype trenner = lage.Roh.indexOf(" ; ");
    if (trenner >= 0) {
        d.Lage[i] = markenText(lage.Roh.left(trenner), LageMarken);
        d.Kennung[i] = markenText(lage.Roh.mid(trenner + 3), KennungMarken);
    } else {
        d.Lage[i] = markenText(lage.Roh, LageMarken);
        d.Kennung[i].clear();
    }
    return l.zahl(d.X_Pos[i]) && l.zahl(d.Y_Pos[i]) && l.zahl(d.R_Pos[i]) && l.zahl(d.Phi_Pos[i])
        && l.wertText(d.Uhrzeit[i]) && l.zahl(d.RelativeZeit[i]);
}

// An index of a header, which must stay within its array: beyond it the file is refused
// and the field is left as it was.
bool begrenztLesen(ItemLeser& l, float& ziel, int hoechst)
{
    float wert = 0;
    if (!l.zahlPruefen(wert))
        return false;
    if (wert > static_cast<float>(hoechst))
        return false;
    ziel = wert;
    return true;
}

// The shot index of a header: a count that must stay within the 150 shots.
bool indexLesen(ItemLeser& l, float& ziel)
{
    return begrenztLesen(l, ziel, SchussDaten::MaxIndex);
}

bool serienIndexLesen(ItemLeser& l, float& ziel)
{
    return begrenztLesen(l, ziel, SchussDaten::Elemente - 1);
}

bool gruppenUndPaare(ItemLeser& l, SchussDaten& d)
{
    const int letzter = feldIndex(d.Index, SchussDaten::MaxIndex);
    for (int i = 0; i <= letzter; ++i)
        if (!schussGruppeLesen(l, d, i))
            return false;
    const int letzteSerie = feldIndex(d.SerienIndex, SchussDaten::Elemente - 1);
    for (int s = 0; s <= letzteSerie; ++s)
        if (!l.zahl(d.SerienNr[s]) || !l.zahl(d.SerienSumme[s]))
            return false;
    return true;
}

// A shot record after its heading line, as schussDatensatz writes it.
bool schussDatensatzLesen(ItemLeser& l, SchussDaten& d, bool mitIndex)
{
    if (!l.wertText(d.StartDatum) || !l.wertText(d.StartUhrzeit) || !l.zahl(d.StartTimer) || !l.zahl(d.Anzahl)
        || !l.zahl(d.Summe))
        return false;
    if (mitIndex && !indexLesen(l, d.Index))
        return false;
    if (!l.zahl(d.Reserve1) || !l.zahl(d.XEingabe) || !l.zahl(d.YEingabe) || !l.zahl(d.MarkSchuss))
        return false;
    d.MarkSchuss = d.Index + 1.0f;
    if (!serienIndexLesen(l, d.SerienIndex) || !l.zahl(d.MarkSerie) || !l.zahl(d.StreukreisRadius))
        return false;
    return gruppenUndPaare(l, d);
}

bool werteLesen(ItemLeser& l, std::initializer_list<QVariant*> felder)
{
    for (QVariant* v : felder)
        if (!l.wert(*v))
            return false;
    return true;
}

bool allesLesen(ItemLeser& l)
{
    // 1. Heading, read and not compared.
    if (!l.ueberspringen())
        return false;

    // 2. Shooter.
    if (!l.ueberspringen() || !l.wertText(AktuellerSchuetze)
        || !werteLesen(l, {&NachName, &VorName, &Geburtsdatum, &Geschlecht, &Passnummer, &StartNummer, &MannschaftID}))
        return false;

    // 3. Sighting record.
    if (!l.ueberspringen() || !schussDatensatzLesen(l, ProbeDaten, true))
        return false;

    // 4. Match record: Index first; the rest only when it holds a shot.
    if (!l.ueberspringen() || !indexLesen(l, MatchDaten.Index))
        return false;
    if (MatchDaten.Index >= 0.0f && !schussDatensatzLesen(l, MatchDaten, false))
        return false;

    // 5. Target; the background item goes whole into HinterGrundBildDatei.
    {
        ScheibenDef& s = AktScheibe;
        if (!l.ueberspringen()
            || !werteLesen(l, {&s.Bezeichnung, &s.ScheibenArt, &s.KennNummer, &s.AussenRadius, &s.SpiegelRadius,
                               &s.ZehnerRadius, &s.ZehnerRingStyle, &s.InnenZehnerRadius, &s.InnenZehnerRingStyle,
                               &s.InnenKreuzRadius, &s.InnenKreuzWinkel, &s.VorhalteSpiegelRadius, &s.VorhalteAbstand,
                               &s.Ringbreite, &s.RingMin, &s.RingMax, &s.RingAnzahl, &s.RingNummerWinkel,
                               &s.KartonBreite, &s.KartonHoehe, &s.Probe, &s.BandVorschub, &s.HinterGrundBildDatei,
                               &s.ZoomZentrumX, &s.ZoomZentrumY, &s.ZoomLevels, &s.OffsetX, &s.OffsetY, &s.DateiName}))
            return false;
    }

    // 6. Weapon.
    {
        WaffenDef& w = AktWaffe;
        if (!l.ueberspringen()
            || !werteLesen(l, {&w.Bezeichnung, &w.KennNummer, &w.AnzeigeRadius, &w.Durchmesser, &w.Kaliber,
                               &w.MikrofonEinstellung}))
            return false;
    }

    // 7. Class.
    {
        KlassenDef& k = AktKlasse;
        if (!l.ueberspringen() || !werteLesen(l, {&k.Bezeichnung, &k.KennNummer, &k.AlterMax, &k.AlterMin, &k.KlassenNummer}))
            return false;
    }

    // 8. Competition.
    {
        WettbewerbDef& w = AktWettbewerb;
        if (!l.ueberspringen()
            || !werteLesen(l, {&w.Bezeichnung, &w.KennNummer, &w.RegelNummer, &w.DisziplinID, &w.WertungsRadius,
                               &w.MaximalerDurchmesser, &w.MinimalerDurchmesser, &w.SchussZahl, &w.ProbeSchuesse,
                               &w.SchiessZeit, &w.ProbeZeit, &w.Wertung, &w.SchiessPosition, &w.Serienlaenge,
                               &w.DateiWaffe, &w.DateiScheibe}))
            return false;
        w.DateiScheibe1 = w.DateiScheibe;
        if (!werteLesen(l, {&w.ZeitenAnzahl, &w.Zeit[1], &w.Zeit[2], &w.Zeit[3], &w.Zeit[4], &w.SchussAnzahl,
                            &w.SchussZahlen[1], &w.SchussZahlen[2], &w.SchussZahlen[3], &w.SchussZahlen[4],
                            &w.PositionsAnzahl, &w.Position[1], &w.Position[2], &w.Position[3], &w.Position[4],
                            &w.SerienAnzahl, &w.Serien[1], &w.Serien[2], &w.Serien[3], &w.Serien[4]}))
            return false;
    }

    // 9. Lane flags; the third is read and dropped: the running competition stays as it is.
    uint8_t laeuft = 0;
    if (!l.ueberspringen() || !l.byte(StartDatenOK) || !l.byte(WettkampfBeendet) || !l.byte(laeuft)
        || !l.flag(ProgrammGesperrt))
        return false;

    // The match shots of all positions: the leading number of SchiessPosition, at least 1.
    WettbewerbDef& w = AktWettbewerb;
    double n = vb::RoundHalfEven(DefZahl(w.SchiessPosition));
    if (n <= 0)
        n = 1;
    w.GesamtSchussZahl = static_cast<int32_t>(std::clamp(n * DefZahl(w.SchussZahl), -2147483648.0, 2147483647.0));
    return true;
}

// A file the lane reads whole under the shared lock: nullopt when the probe finds nothing
// to read; otherwise whether the locked read succeeded.
std::optional<bool> dateiEinlesen(const QString& Datei, QByteArray& daten)
{
    if (Datei.isEmpty())
        return std::nullopt;
    const int64_t laenge = DateiLaengePruefen(Datei);
    if (laenge <= 0 || laenge > MaxDateiBytes)
        return std::nullopt;
    return gesperrtLesen(Datei, daten);
}

} // namespace

namespace {

// The items of a result file that tell its record and its shots, read with the lane's own
// reader into scratch; the lane's state is left as it was.
struct Inhalt {
    bool ganz = false;
    std::array<SchussDaten, 2> daten;  // sighting, match
    QString schuetze;
};

Inhalt inhaltLesen(const QByteArray& name)
{
    Inhalt inhalt;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return inhalt;
    QByteArray bytes;
    const bool gelesen = platform::ReadAll(fd, bytes, MaxDateiBytes);
    ::close(fd);
    if (!gelesen || bytes.isEmpty())
        return inhalt;
    auto stand = std::tuple{AktuellerSchuetze, NachName,  VorName,   Geburtsdatum, Geschlecht,     Passnummer,
                            StartNummer,       MannschaftID, ProbeDaten, MatchDaten, AktScheibe,   AktWaffe,
                            AktKlasse,         AktWettbewerb, StartDatenOK, WettkampfBeendet, ProgrammGesperrt};
    ProbeDaten = SchussDaten{};
    MatchDaten = SchussDaten{};
    ItemLeser leser(bytes);
    inhalt.ganz = allesLesen(leser);
    inhalt.daten = {ProbeDaten, MatchDaten};
    inhalt.schuetze = AktuellerSchuetze;
    std::tie(AktuellerSchuetze, NachName, VorName, Geburtsdatum, Geschlecht, Passnummer, StartNummer, MannschaftID,
             ProbeDaten, MatchDaten, AktScheibe, AktWaffe, AktKlasse, AktWettbewerb, StartDatenOK, WettkampfBeendet,
             ProgrammGesperrt) = std::move(stand);
    return inhalt;
}

bool gleicherSatz(const SchussDaten& a, const SchussDaten& b)
{
    return a.StartDatum == b.StartDatum && a.StartUhrzeit == b.StartUhrzeit && a.StartTimer == b.StartTimer;
}

bool gleicherSchuss(const SchussDaten& a, const SchussDaten& b, int i)
{
    return a.SchussNr[i] == b.SchussNr[i] && a.Ringwert[i] == b.Ringwert[i] && a.X_Pos[i] == b.X_Pos[i]
        && a.Y_Pos[i] == b.Y_Pos[i] && a.Uhrzeit[i] == b.Uhrzeit[i] && a.RelativeZeit[i] == b.RelativeZeit[i];
}

// The shots of kurz begin the shots of lang, record by record, in the same records.
bool beginnt(const Inhalt& kurz, const Inhalt& lang)
{
    if (kurz.schuetze != lang.schuetze)
        return false;
    for (std::size_t r = 0; r < 2; ++r) {
        const SchussDaten& k = kurz.daten[r];
        const SchussDaten& l = lang.daten[r];
        const int n = k.SchussAnzahl();
        if (n > l.SchussAnzahl() || (n > 0 && !gleicherSatz(k, l)))
            return false;
        for (int i = 0; i < n; ++i)
            if (!gleicherSchuss(k, l, i))
                return false;
    }
    return true;
}

int schuesse(const Inhalt& i)
{
    return i.daten[0].SchussAnzahl() + i.daten[1].SchussAnzahl();
}

// Puts a leftover aside under a name that says what it is and never matches a leftover.
void beiseite(const QByteArray& rest, const QString& datei, const char* art, const QString& grund)
{
    const QByteArray basis = QFile::encodeName(datei) + '.' + art + '-';
    for (int n = 1; n < 1000; ++n) {
        const QByteArray ziel = basis + QByteArray::number(n);
        struct stat st {};
        if (::lstat(ziel.constData(), &st) == 0)
            continue;
        if (platform::RenameDurably(rest, ziel))
            Diagnose().Eintragen(0, QStringLiteral("Rest neben ") + datei + QStringLiteral(" beiseitegelegt als ")
                                        + QFile::decodeName(ziel) + QStringLiteral(": ") + grund);
        else
            Diagnose().Eintragen(0, QStringLiteral("Rest neben ") + datei + QStringLiteral(" nicht beiseitegelegt (")
                                        + fehlerText(errno) + QStringLiteral("), bleibt: ") + QFile::decodeName(rest));
        return;
    }
}

void resteAufnehmen(const QString& datei)
{
    if (resteGesehen.contains(datei))
        return;
    resteGesehen.insert(datei);
    QList<QByteArray> reste = platform::ReplacementLeftovers(datei);
    if (reste.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(datei);
    struct Rest {
        QByteArray name;
        Inhalt inhalt;
    };
    std::vector<Rest> gelesen;
    for (const QByteArray& r : reste)
        gelesen.push_back({r, inhaltLesen(r)});
    Inhalt aktuell = inhaltLesen(name);
    struct stat st {};
    const bool vorhanden = ::stat(name.constData(), &st) == 0;

    // A finished new version that never took the file's place: the whole one that carries
    // the file's shots and the most after them becomes the file.
    const Rest* bester = nullptr;
    for (const Rest& r : gelesen)
        if (r.inhalt.ganz && (!vorhanden || (aktuell.ganz && beginnt(aktuell, r.inhalt) && schuesse(r.inhalt) > schuesse(aktuell)))
            && (!bester || schuesse(r.inhalt) > schuesse(bester->inhalt)))
            bester = &r;
    if (bester) {
        const QByteArray genommen = bester->name;
        if (platform::RenameDurably(genommen, name)) {
            Diagnose().Eintragen(0, QStringLiteral("Neue Fassung von ") + datei + QStringLiteral(" aus dem letzten Lauf uebernommen: ")
                                        + QString::number(schuesse(bester->inhalt)) + QStringLiteral(" Schuss statt ")
                                        + QString::number(schuesse(aktuell)));
            aktuell = bester->inhalt;
            std::erase_if(gelesen, [&](const Rest& r) { return r.name == genommen; });
        } else {
            Diagnose().Eintragen(0, QStringLiteral("Neue Fassung von ") + datei + QStringLiteral(" nicht uebernommen: ")
                                        + fehlerText(errno));
        }
    }
    // An old version, or a copy of the file: nothing in it the file lacks, it may go.
    // Anything else is kept, under a name of its own, for someone to look at.
    for (const Rest& r : gelesen) {
        if (r.inhalt.ganz && aktuell.ganz && beginnt(r.inhalt, aktuell))
            platform::RemoveFile(r.name);
        else if (!r.inhalt.ganz)
            beiseite(r.name, datei, "unvollstaendig", QStringLiteral("nicht ganz lesbar"));
        else
            beiseite(r.name, datei, "abweichend", QStringLiteral("gehoert nicht zur Datei"));
    }
}

} // namespace

void ErgebnisResteAufnehmen(const QString& Datei)
{
    ErgebnisSpeichernAbwarten();
    if (!Datei.isEmpty() && imProgrammOrdner(Datei))
        resteAufnehmen(Datei);
}

void ErgebnisLesen(const QString& Datei)
{
    ErgebnisSpeichernAbwarten();
    QByteArray daten;
    if (dateiEinlesen(Datei, daten) != true)
        return;
    ItemLeser leser(daten);
    allesLesen(leser);
}

// ---- shot list -------------------------------------------------------------------------------

namespace {

// The shot list into a fresh record; false (the record to be dropped) on the first item that
// does not fit. ziel learns which copy the list is for.
bool schussListeLesen(ItemLeser& l, SchussDaten& d, bool& match)
{
    const int laenge = DefGanz(AktWettbewerb.Serienlaenge);
    if (laenge <= 0)
        return false;
    const bool ganzeRinge = DefGanz(AktWettbewerb.Wertung) == 0 || DefGanz(AktWettbewerb.Wertung) == 10;

    float flag = 0, n = 0;
    if (!l.zahl(flag) || !l.zahl(n))
        return false;
    // 1 to 150 shots: element 150 is the mean of a full record, never a shot.
    if (n != std::floor(n) || n < 1 || n > static_cast<float>(SchussDaten::MaxSchuesse))
        return false;
    const int anzahl = static_cast<int>(n);
    d.Anzahl = n;
    d.Index = n - 1;

    int s = 0;
    double serie = 0, summe = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (!l.zahl(d.SchussNr[i]) || !l.zahl(d.Ringwert[i]) || !l.text(d.Lage[i]) || !l.zahl(d.X_Pos[i])
            || !l.zahl(d.Y_Pos[i]) || !l.zahl(d.R_Pos[i]) || !l.zahl(d.Phi_Pos[i]) || !l.zahl(d.RelativeZeit[i]))
            return false;
        const double wert = ganzeRinge ? std::floor(double(d.Ringwert[i])) : double(d.Ringwert[i]);
        serie += wert;
        summe += wert;
        d.SerienSumme[s] = static_cast<float>(serie);
        if (std::fmod(double(d.SchussNr[i]), double(laenge)) == 0.0 && s < SchussDaten::Elemente - 1) {
            ++s;
            serie = 0;
            d.SerienSumme[s] = 0;
        }
    }
    d.Summe = static_cast<float>(summe);
    const int serienIndex = anzahl / laenge;
    d.SerienIndex = static_cast<float>(serienIndex);
    d.MarkSerie = d.SerienIndex;
    d.Reserve1 = d.Ringwert[anzahl - 1];
    d.XEingabe = d.X_Pos[anzahl - 1];
    d.YEingabe = d.Y_Pos[anzahl - 1];
    d.MarkSchuss = n;
    for (int k = 0; k <= serienIndex; ++k)
        d.SerienNr[k] = static_cast<float>(k + 1);
    match = flag != 0.0f;
    return true;
}

} // namespace

void SchussListeLesen(const QString& Datei)
{
    ErgebnisSpeichernAbwarten();
    QByteArray daten;
    const std::optional<bool> gelesen = dateiEinlesen(Datei, daten);
    if (!gelesen)
        return;
    if (*gelesen) {
        ItemLeser leser(daten);
        SchussDaten neu;
        bool match = false;
        if (schussListeLesen(leser, neu, match))
            (match ? MatchDaten : ProbeDaten) = neu;
    }
    MittelwertBerechnen();
    SerieLaden();
}

} // namespace rux
