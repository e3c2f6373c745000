#include "platform/Profile.h"

#include "platform/CodePage.h"
#include "platform/FileIo.h"
#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <limits>

namespace rux::platform {

namespace {

// The text buffer of the profile API holds 255 characters including the terminator.
constexpr qsizetype kMaxText = 254;
// A settings file is small; anything near this size is not one and is not read whole.
constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

QString fold(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// A value or name that held a line break would end its line and start a new one
// (a foreign key or section injected from outside); blanks take their place.
QString oneLine(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            c = QLatin1Char(' ');
    return text;
}

QString cutText(const QString& text)
{
    if (text.size() <= kMaxText)
        return text;
    qsizetype n = kMaxText;
    if (text.at(n - 1).isHighSurrogate())
        --n; // never leave half a character
    return text.left(n);
}

QString stripQuotes(const QString& text)
{
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        return text.mid(1, text.size() - 2);
    return text;
}

int64_t leadingInteger(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulate as a negative number so that the most negative value fits; saturate
    // beyond the range so that callers see the value does not fit their field.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t acc = 0;
    bool saturated = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int d = c.unicode() - '0';
        if (saturated)
            continue;
        if (acc < (kMin + d) / 10) {
            saturated = true;
            continue;
        }
        acc = acc * 10 - d;
    }
    if (saturated)
        return negative ? kMin : std::numeric_limits<int64_t>::max();
    if (negative)
        return acc;
    if (acc == kMin)
        return std::numeric_limits<int64_t>::max();
    return -acc;
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t';
}

// Length of a UTF-8 byte order mark at the start of the text (0 when there is none).
qsizetype bomLength(const QByteArray& text)
{
    return text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// The "]" that ends a section name, searched character by character: in a double-byte code
// page 0x5D can be the second byte of a character of the name. -1 when there is none.
qsizetype sectionClose(const QByteArray& t, qsizetype from, const QString& fileCodePage)
{
    const QString codePage = fileCodePage.isEmpty() ? CodePage() : fileCodePage;
    for (qsizetype i = from; i < t.size(); ++i) {
        if (t.at(i) == ']')
            return i;
        if (IsLeadByte(t.at(i), codePage))
            ++i;
    }
    return -1;
}

} // namespace

bool ProfileFile::load(const QString& path)
{
    lines_.clear();
    path_ = path;
    defaultEol_ = "\r\n";

    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The size is checked on the open file and only what is there is read: asking the
    // device for the cap would reserve the whole cap on every read.
    if (file.isSequential() || file.size() > kMaxFileSize)
        return false;
    const QByteArray data = file.readAll();
    if (data.size() > kMaxFileSize)
        return false;

    bool eolSeen = false;
    qsizetype start = 0;
    const qsizetype n = data.size();
    while (start < n) {
        qsizetype nl = data.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.text = data.mid(start);
            start = n;
        } else {
            qsizetype end = nl;
            if (end > start && data.at(end - 1) == '\r') {
                --end;
                line.eol = "\r\n";
            } else {
                line.eol = "\n";
            }
            line.text = data.mid(start, end - start);
            start = nl + 1;
            if (!eolSeen) {
                defaultEol_ = line.eol;
                eolSeen = true;
            }
        }
        // A byte order mark belongs to the start of the file only; later lines keep those
        // bytes as part of their text.
        parseLine(line, lines_.empty() ? bomLength(line.text) : 0);
        lines_.push_back(std::move(line));
    }
    return true;
}

void ProfileFile::setCodePage(const QString& codePage)
{
    codePage_ = codePage;
    for (size_t i = 0; i < lines_.size(); ++i)
        parseLine(lines_[i], i == 0 ? bomLength(lines_[i].text) : 0);
}

QString ProfileFile::decode(const QByteArray& bytes) const
{
    return codePage_.isEmpty() ? FromAnsi(bytes) : FromCodePage(bytes, codePage_);
}

QByteArray ProfileFile::encode(const QString& text) const
{
    return codePage_.isEmpty() ? ToAnsi(text) : ToCodePage(text, codePage_);
}

void ProfileFile::parseLine(Line& line, qsizetype start) const
{
    line.kind = Kind::Other;
    line.name.clear();
    const QByteArray& t = line.text;
    // start skips a UTF-8 byte order mark an editor put before the first section; without
    // this the whole first section would be unreadable and every key would take its default.
    qsizetype i = start;
    while (i < t.size() && isBlankByte(t.at(i)))
        ++i;
    if (i >= t.size() || t.at(i) == ';')
        return;
    if (t.at(i) == '[') {
        const qsizetype close = sectionClose(t, i + 1, codePage_);
        const QByteArray name = close < 0 ? t.mid(i + 1) : t.mid(i + 1, close - i - 1);
        line.kind = Kind::Section;
        line.name = fold(decode(name));
        return;
    }
    // '=' is never the second byte of a double-byte character in the supported code pages.
    const qsizetype eq = t.indexOf('=', i);
    if (eq < 0)
        return;
    const QString key = fold(decode(t.left(eq)));
    if (key.isEmpty())
        return;
    line.kind = Kind::Key;
    line.name = key;
}

QString ProfileFile::valueOf(const Line& line) const
{
    const qsizetype eq = line.text.indexOf('=');
    if (eq < 0)
        return QString();
    return decode(line.text.mid(eq + 1)).trimmed();
}

int ProfileFile::findSection(const QString& section) const
{
    const QString name = fold(section);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && lines_[i].name == name)
            return int(i);
    return -1;
}

int ProfileFile::sectionEnd(int sectionLine) const
{
    size_t i = size_t(sectionLine) + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return int(i);
}

int ProfileFile::findKey(int sectionLine, const QString& key) const
{
    if (sectionLine < 0)
        return -1;
    const QString name = fold(key);
    for (size_t i = size_t(sectionLine) + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i)
        if (lines_[i].kind == Kind::Key && lines_[i].name == name)
            return int(i);
    return -1;
}

bool ProfileFile::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

bool ProfileFile::hasKey(const QString& section, const QString& key) const
{
    return findKey(findSection(section), key) >= 0;
}

std::optional<QString> ProfileFile::raw(const QString& section, const QString& key) const
{
    const int k = findKey(findSection(section), key);
    if (k < 0)
        return std::nullopt;
    return valueOf(lines_[size_t(k)]);
}

QString ProfileFile::getString(const QString& section, const QString& key, const QString& def) const
{
    const std::optional<QString> v = raw(section, key);
    if (!v)
        return cutText(withoutTrailingBlanks(def));
    return cutText(stripQuotes(*v));
}

int64_t ProfileFile::getInt(const QString& section, const QString& key, int64_t def) const
{
    const std::optional<QString> v = raw(section, key);
    if (!v)
        return def;
    return leadingInteger(cutText(stripQuotes(*v)));
}

QStringList ProfileFile::keys(const QString& section) const
{
    QStringList out;
    const int s = findSection(section);
    if (s < 0)
        return out;
    QSet<QString> seen;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        const Line& l = lines_[size_t(i)];
        if (l.kind != Kind::Key || seen.contains(l.name))
            continue;
        seen.insert(l.name);
        out << decode(l.text.left(l.text.indexOf('='))).trimmed();
    }
    return out;
}

QStringList ProfileFile::sections() const
{
    QStringList out;
    QSet<QString> seen;
    for (const Line& l : lines_) {
        if (l.kind != Kind::Section || seen.contains(l.name))
            continue;
        seen.insert(l.name);
        const qsizetype open = l.text.indexOf('[');
        const qsizetype close = sectionClose(l.text, open + 1, codePage_);
        const QByteArray name = close < 0 ? l.text.mid(open + 1) : l.text.mid(open + 1, close - open - 1);
        out << decode(name).trimmed();
    }
    return out;
}

void ProfileFile::insertLine(int at, const QByteArray& text)
{
    Line line;
    line.text = text;
    line.eol = defaultEol_;
    if (at > 0 && lines_[size_t(at - 1)].eol.isEmpty()) {
        // The line before was the file's last line without a line end: it gets one, and
        // the new last line keeps the file's habit of ending without one.
        lines_[size_t(at - 1)].eol = defaultEol_;
        if (size_t(at) == lines_.size())
            line.eol.clear();
    }
    parseLine(line);
    lines_.insert(lines_.begin() + at, std::move(line));
}

void ProfileFile::set(const QString& section, const QString& key, const QString& value)
{
    const QString cleanKey = oneLine(key).trimmed();
    const QString cleanSection = oneLine(section).trimmed();
    if (cleanKey.isEmpty())
        return;
    const QByteArray valueBytes = encode(oneLine(value));

    int s = findSection(cleanSection);
    if (s < 0) {
        const int at = int(lines_.size());
        insertLine(at, "[" + encode(cleanSection) + "]");
        insertLine(at + 1, encode(cleanKey) + "=" + valueBytes);
        return;
    }
    const int k = findKey(s, cleanKey);
    if (k >= 0) {
        // Keep the key as it is spelled in the file, and the blanks after '='.
        Line& line = lines_[size_t(k)];
        qsizetype cut = line.text.indexOf('=') + 1;
        while (cut < line.text.size() && isBlankByte(line.text.at(cut)))
            ++cut;
        line.text = line.text.left(cut) + valueBytes;
        return;
    }
    int last = s;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (lines_[size_t(i)].kind == Kind::Key)
            last = i;
    insertLine(last + 1, encode(cleanKey) + "=" + valueBytes);
}

void ProfileFile::remove(const QString& section, const QString& key)
{
    const int k = findKey(findSection(section), key);
    if (k < 0)
        return;
    lines_.erase(lines_.begin() + k);
}

QByteArray ProfileFile::bytes() const
{
    qsizetype total = 0;
    for (const Line& l : lines_)
        total += l.text.size() + l.eol.size();
    QByteArray out;
    out.reserve(total);
    for (const Line& l : lines_) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

bool ProfileFile::save(const QString& path) const
{
    const QString target = path.isEmpty() ? path_ : path;
    if (target.isEmpty())
        return false;
    // Every write and the flush are checked and the new file is synced before it takes
    // the old one's place: a full disk or a file-size limit leaves the old file as it was
    // (a buffered writer reports such a failure only at its flush, where it went unseen).
    errno = 0;
    if (ReplaceFile(target, bytes(), true))
        return true;
    const int fehler = errno;
    Log(0, QStringLiteral("Datei nicht geschrieben: %1 (%2)")
               .arg(target, ErrorText(fehler)));
    return false;
}

QString GetProfileString(const QString& file, const QString& section, const QString& key, const QString& def)
{
    return ProfileFile(file).getString(section, key, def);
}

int64_t GetProfileInt(const QString& file, const QString& section, const QString& key, int64_t def)
{
    return ProfileFile(file).getInt(section, key, def);
}

bool WriteProfileString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    ProfileFile profile;
    // A file that exists but cannot be read must not be replaced by one holding a single key.
    if (!profile.load(file) && QFileInfo::exists(file))
        return false;
    profile.set(section, key, value);
    return profile.save(file);
}

} // namespace rux::platform
