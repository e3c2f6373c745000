#pragma once
// What the simulators share: a pseudo-terminal in raw mode whose slave side is published
// as <dir>/COM<n>, and the helpers of their programs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>

namespace simpty {

struct Pty {
    int masterFd = -1;
    int slaveFd = -1;  // our own handle: without it the master reads EIO while the lane has the port closed
    QString pty;       // /dev/pts/N
    QString link;      // <dir>/COM<n>
};

// Opens a pty (master non-blocking, slave raw at 9600 baud) and publishes the slave as
// <dir>/COM<number>, replacing an old symlink atomically but never a real file. An error
// text, or empty on success; on failure p may hold open handles: close() it.
QString open(Pty& p, const QString& dir, int number, const char* owner);
// Removes the link (only while it still points at our pty) and closes both sides.
void close(Pty& p);
// Writes as much of out as the master takes now; the rest stays in out.
void writeSome(Pty& p, QByteArray& out);

// A missing standard descriptor would be taken by the pty and read as commands.
void ensureStandardDescriptors();
// One line on standard output, flushed.
void say(const QString& line);

// A simulator's faults by the names its command line and console take.
template <class Fault>
struct FaultInfo {
    Fault fault;
    const char* name;
};

// The fault of a name (blanks and case ignored); false when the table has no such name.
template <class Fault, std::size_t N>
bool faultFromName(const FaultInfo<Fault> (&table)[N], const QString& name, Fault* out)
{
    const QString n = name.trimmed().toLower();
    for (const auto& f : table)
        if (n == QLatin1String(f.name)) {
            if (out)
                *out = f.fault;
            return true;
        }
    return false;
}

// The name of a fault, "?" for one the table lacks.
template <class Fault, std::size_t N>
QString faultName(const FaultInfo<Fault> (&table)[N], Fault f)
{
    for (const auto& i : table)
        if (i.fault == f)
            return QString::fromLatin1(i.name);
    return QStringLiteral("?");
}

// Every name of the table, in its order.
template <class Fault, std::size_t N>
QStringList faultNames(const FaultInfo<Fault> (&table)[N])
{
    QStringList l;
    for (const auto& f : table)
        l << QString::fromLatin1(f.name);
    return l;
}

} // namespace simpty
