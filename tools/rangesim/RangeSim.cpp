/*
 * Moves short texts through a mailbox of paired files in a shared folder, where the presence of
 * the flag file alone says whose turn it is. Every station class builds a slot name, joins it to
 * its folder and hands the rest to post or fetch, so the protocol lives in those two functions.
 * None of the calls blocks waiting for the peer: a slot in the wrong state gives Busy, and callers
 * retry. The classes keep no slot state between calls, only a log of what actually went through.
 */
#include "rangesim/RangeSim.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace rangesim {

namespace {

// Path bytes for the POSIX calls. The temporary array lives until the end of the calling
// expression, so constData() may be passed straight to the call but not stored.
QByteArray local(const QString& path)
{
    return QFile::encodeName(path);
}

// 1 exists, 0 missing, -1 the lookup failed.
int exists(const QString& path)
{
    struct stat st {};
    if (::stat(local(path).constData(), &st) == 0)
        return 1;
    // A missing folder also counts as 0. With the folder gone, post therefore goes on and fails at
    // opening the data file, while fetch reports Busy as for an empty slot.
    return (errno == ENOENT || errno == ENOTDIR) ? 0 : -1;
}

// write may take fewer bytes than asked or be interrupted by a signal. The loop advances by what
// was taken and repeats on EINTR, so true means all n bytes were accepted.
bool writeAll(int fd, const char* p, qsizetype n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, static_cast<size_t>(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= w;
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes, const WriteStyle& style)
{
    const int fd = ::open(local(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    // Ten bytes with chunkBytes 4 go out as 4, 4 and 2, with the pause after the last piece too.
    // Empty input makes chunk 0, but then the loop is never entered, so the zero step does no
    // harm.
    const qsizetype chunk = style.chunkBytes > 0 ? style.chunkBytes : bytes.size();
    for (qsizetype at = 0; ok && at < bytes.size(); at += chunk) {
        ok = writeAll(fd, bytes.constData() + at, std::min(chunk, bytes.size() - at));
        if (style.pauseMicros > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(style.pauseMicros));
    }
    // close comes first in the expression so that the descriptor is released even after a failed
    // write. Its result counts because a network file system may report a write error only here.
    return ::close(fd) == 0 && ok;
}

QByteArray encode(const QString& text)
{
    QStringEncoder e("windows-1252");
    return e.encode(text);
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder d("windows-1252");
    return d.decode(bytes);
}

// The one field of a data line: a quoted text to its closing quote, else up to a comma.
QString field(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    if (i < line.size() && line[i] == QLatin1Char('"')) {
        // Commas and spaces inside the quotes are kept: "a, b" in quotes yields a, b. Without a
        // closing quote the length is -1 and mid takes the rest of the line.
        const qsizetype end = line.indexOf(QLatin1Char('"'), i + 1);
        return line.mid(i + 1, end < 0 ? -1 : end - i - 1);
    }
    qsizetype end = i;
    while (end < line.size() && line[end] != QLatin1Char(',') && line[end] != QLatin1Char('\r')
           && line[end] != QLatin1Char('\n'))
        ++end;
    return line.mid(i, end - i).trimmed();
}

QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

// The style slows only the data file; the flag is written in one go afterwards, since its
// appearance tells the reader that the data is complete.
Result post(const QString& base, const QString& text, const WriteStyle& style)
{
    const int flag = exists(base + QStringLiteral(".ctl"));
    // A failed lookup must not pass for a free slot, or a message still waiting could be
    // overwritten.
    if (flag < 0)
        return Result::Failed;
    if (flag > 0)
        return Result::Busy;
    const QByteArray line = encode(QLatin1Char('"') + text + QLatin1Char('"')) + "\r\n";
    if (!writeFile(base + QStringLiteral(".nrt"), line, style))
        return Result::Failed;
    if (!writeFile(base + QStringLiteral(".ctl"), line, {}))
        return Result::Failed;
    return Result::Done;
}

Result fetch(const QString& base, QString* text)
{
    const int flag = exists(base + QStringLiteral(".ctl"));
    if (flag < 0)
        return Result::Failed;
    if (flag == 0)
        return Result::Busy;
    QFile data(base + QStringLiteral(".nrt"));
    if (!data.open(QIODevice::ReadOnly))
        return Result::Failed;
    // Reads at most 1 MiB, so an oversized data file cannot fill the memory.
    const QByteArray bytes = data.read(std::min<qint64>(data.size(), 1 << 20));
    data.close();
    // Deleting the flag hands the slot back, and the peer may rewrite the data file from then on.
    // If the delete fails, text stays untouched and the message remains in the slot for the next
    // fetch.
    if (::unlink(local(base + QStringLiteral(".ctl")).constData()) != 0)
        return Result::Failed;
    // A null text takes the message out of the slot and discards it.
    if (text)
        *text = field(decode(bytes));
    return Result::Done;
}

QString serverToLane(int lane)
{
    return QStringLiteral("HServ%1").arg(lane);
}

QString laneToServer(int lane)
{
    return QStringLiteral("RIvuv%1").arg(lane);
}

QString serverToLaneStand(int stand, int lane)
{
    return QStringLiteral("HMHS%1L%2").arg(stand).arg(lane);
}

QString laneToServerStand(int stand, int lane)
{
    return QStringLiteral("HCHS%1L%2").arg(stand).arg(lane);
}

QString laneToDisplay(int stand, int lane, bool second)
{
    return QStringLiteral("HCVS%1L%2").arg(stand).arg(lane) + (second ? QStringLiteral("-1") : QString());
}

QString stationToLane(int lane)
{
    return QStringLiteral("TUW_HServ%1").arg(lane);
}

QString laneToStation(int lane)
{
    return QStringLiteral("TUW_RIvuv%1").arg(lane);
}

QString masterToLane(int lane)
{
    return QStringLiteral("QV_HServ%1").arg(lane);
}

QString laneToMaster(int lane)
{
    return QStringLiteral("QV_RIvuv%1").arg(lane);
}

// Walks the keys in fixed order, with at always just past the last part matched. In
// a#1;s#1;l#7;b#49;n#X it reads 1, 1, 7 and 49 and leaves X; semicolons in the text survive
// because nothing after n# is split.
std::optional<Message> parseMessage(const QString& text)
{
    // a#A;s#S;l#L;b#B;n#TEXT, TEXT being everything after "n#".
    static const char* keys[] = {"a#", ";s#", ";l#", ";b#", ";n#"};
    int values[4] = {};
    qsizetype at = 0;
    for (int k = 0; k < 5; ++k) {
        const QLatin1String key(keys[k]);
        if (!text.mid(at).startsWith(key))
            return std::nullopt;
        at += key.size();
        if (k == 4)
            break;
        qsizetype end = at;
        // A minus sign is accepted only as the first character. An empty number, a lone minus or a
        // value too large for int makes toInt fail and rejects the whole message.
        while (end < text.size() && (text[end].isDigit() || (end == at && text[end] == QLatin1Char('-'))))
            ++end;
        bool ok = false;
        values[k] = text.mid(at, end - at).toInt(&ok);
        if (!ok)
            return std::nullopt;
        at = end;
    }
    return Message{values[0], values[1], values[2], values[3], text.mid(at)};
}

// ---- server ------------------------------------------------------------------------------

Server::Server(const QString& folder, int lane, int stand, bool standForm)
    : folder_(folder), lane_(lane), stand_(stand), standForm_(standForm)
{
}

Result Server::command(const QString& text, const WriteStyle& style)
{
    const QString name = standForm_ ? serverToLaneStand(stand_, lane_) : serverToLane(lane_);
    const Result r = post(join(folder_, name), text, style);
    // Only a completed post is logged, so retries on a busy slot leave no duplicates.
    if (r == Result::Done)
        log << QStringLiteral("> ") + text;
    return r;
}

// Empty both when nothing waits and when the fetch failed; the caller cannot tell these apart.
std::optional<QString> Server::reply()
{
    const QString name = standForm_ ? laneToServerStand(stand_, lane_) : laneToServer(lane_);
    QString text;
    if (fetch(join(folder_, name), &text) != Result::Done)
        return std::nullopt;
    log << QStringLiteral("< ") + text;
    return text;
}

bool Server::runScript(const QStringList& lines, const std::function<void()>& wait,
                       const std::function<bool()>& stop)
{
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        for (;;) {
            // A lane that never takes its command must not keep the server from ending.
            if (stop && stop())
                return true;
            // Empties the reply slot before each try, so that a lane waiting to post its next
            // reply is not held up while the server waits for it to take a command.
            while (reply()) {
            }
            const Result r = command(line);
            if (r == Result::Done)
                break;
            if (r == Result::Failed)
                return false;
            wait();
        }
    }
    return true;
}

// ---- display -----------------------------------------------------------------------------

Display::Display(const QString& folder, int stand, int lane, bool second)
    : folder_(folder), stand_(stand), lane_(lane), second_(second)
{
}

std::optional<Message> Display::poll()
{
    QString text;
    if (fetch(join(folder_, laneToDisplay(stand_, lane_, second_)), &text) != Result::Done)
        return std::nullopt;
    log << text;
    const std::optional<Message> m = parseMessage(text);
    if (m && (m->code == 47 || m->code == 48 || m->code == 49)) {
        // Cleared before the name is checked, so a refused or missing file leaves it empty instead
        // of showing the previous definition. Messages with other codes leave it as it was, so
        // callers should look at the code too.
        lastDefinition.clear();
        const QString name = m->text;
        // The name comes from the message, so separators and dot names are refused to keep the
        // read inside the folder.
        const bool bare = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
            && name != QLatin1String("..") && name != QLatin1String(".");
        if (bare) {
            QFile f(join(folder_, name));
            if (f.open(QIODevice::ReadOnly))
                lastDefinition = f.read(std::min<qint64>(f.size(), 1 << 20));
        }
    }
    return m;
}

// ---- card station ------------------------------------------------------------------------

CardStation::CardStation(const QString& folder, int lane) : folder_(folder), lane_(lane) {}

Result CardStation::send(const QString& text)
{
    const Result r = post(join(folder_, stationToLane(lane_)), text);
    if (r == Result::Done)
        log << QStringLiteral("> ") + text;
    return r;
}

std::optional<QString> CardStation::receive()
{
    QString text;
    if (fetch(join(folder_, laneToStation(lane_)), &text) != Result::Done)
        return std::nullopt;
    log << QStringLiteral("< ") + text;
    return text;
}

// ---- group peers ---------------------------------------------------------------------------

GroupPeer::GroupPeer(const QString& folder, int lane, Role role) : folder_(folder), lane_(lane), role_(role) {}

Result GroupPeer::send(const QString& text)
{
    // receive picks the opposite slot for the same role, so a master and a slave on one lane
    // number meet in both directions.
    const QString name = role_ == Role::Master ? masterToLane(lane_) : laneToMaster(lane_);
    const Result r = post(join(folder_, name), text);
    if (r == Result::Done)
        log << QStringLiteral("> ") + text;
    return r;
}

std::optional<QString> GroupPeer::receive()
{
    const QString name = role_ == Role::Master ? laneToMaster(lane_) : masterToLane(lane_);
    QString text;
    if (fetch(join(folder_, name), &text) != Result::Done)
        return std::nullopt;
    log << QStringLiteral("< ") + text;
    return text;
}

bool GroupPeer::putWorkingFiles(const QString& sourceFolder, const QString& groupFolder, int language)
{
    // Language 0 gives 0_HD-AKT.DEF and so on. Copying stops at the first failure, and files
    // already copied stay in the group folder.
    for (const char* kind : {"HD", "HS", "HW", "HK"}) {
        const QString name = QStringLiteral("%1_%2-AKT.DEF").arg(language).arg(QLatin1String(kind));
        QFile source(join(sourceFolder, name));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = source.read(std::min<qint64>(source.size(), 1 << 20));
        if (!writeFile(join(groupFolder, name), bytes, {}))
            return false;
    }
    return true;
}

QString GroupPeer::hitLine(double x, double y, bool inWindow, double seconds, const QString& clock, QChar decimal)
{
    auto number = [decimal](double v) {
        // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3. The
        // separator is replaced per number, which leaves the clock text alone: 1.5, -2, true, 3.2
        // and 12:00:00 with a comma give 1 1,5;-2;-1;3,2;12:00:00.
        QString t = QString::number(v, 'g', 15);
        t.replace(QLatin1Char('.'), decimal);
        return t;
    };
    return QStringLiteral("1 ") + number(x) + QLatin1Char(';') + number(y) + QLatin1Char(';')
        + (inWindow ? QStringLiteral("-1") : QStringLiteral("0")) + QLatin1Char(';') + number(seconds)
        + QLatin1Char(';') + clock;
}

} // namespace rangesim
