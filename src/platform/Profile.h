#pragma once
// Windows profile (INI) files with exactly the rules the lane relies on:
// section and key names match without regard to case and surrounding blanks,
// a text value arrives with at most 254 characters, an integer value is the
// leading decimal integer of the text, and a write replaces the value where it
// stands (keeping the key's spelling), appends a missing key at the end of its
// section, creates section and file when needed and leaves every other line
// byte for byte. Files are bytes in the station code page (see CodePage.h).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace rux::platform {

// A whole profile file held in memory: read once, query many keys, change many
// keys, write it back in one pass (atomically: temporary file + rename).
class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(const QString& path) { load(path); }

    // Reads the file; a missing or unreadable file gives an empty profile.
    // Returns false when the file could not be read.
    bool load(const QString& path);
    const QString& path() const { return path_; }

    // Code page the file's bytes are decoded and encoded with; empty (the default) means
    // the station code page. A language file is in the code page of its character set.
    void setCodePage(const QString& codePage);
    const QString& codePage() const { return codePage_; }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // Raw value text of the key (blanks around it removed), untruncated; nullopt when missing.
    std::optional<QString> raw(const QString& section, const QString& key) const;

    // GetPrivateProfileString: the value (blanks around it and enclosing quotes removed; a
    // key present with nothing after '=' gives "") or, for a missing key, def without its
    // trailing blanks (a leading blank of a default stays); cut to 254 characters.
    QString getString(const QString& section, const QString& key, const QString& def = QString()) const;
    // GetPrivateProfileInt: the leading integer of the value (optional sign, digits),
    // 0 when the value starts with no digit, def when the key or section is missing.
    // The result is the full 64-bit value so callers can check it fits their field.
    int64_t getInt(const QString& section, const QString& key, int64_t def) const;

    // Keys of a section in file order (original spelling).
    QStringList keys(const QString& section) const;
    QStringList sections() const;

    // WritePrivateProfileString: replace in place or append at the end of the section;
    // creates the section at the end of the file when missing.
    void set(const QString& section, const QString& key, const QString& value);
    // Removes a key (WritePrivateProfileString with a null value).
    void remove(const QString& section, const QString& key);

    // The file's bytes as they would be written.
    QByteArray bytes() const;
    // Writes to path (default: the loaded path) in one step, synced to the disk. False on
    // failure, which leaves the file as it was and reports the error to the log.
    bool save(const QString& path = QString()) const;

private:
    enum class Kind : uint8_t { Other, Section, Key };
    struct Line {
        QByteArray text;   // original bytes of the line without the line end
        QByteArray eol;    // "\r\n", "\n" or "" for the last line without end
        Kind kind = Kind::Other;
        QString name;      // section or key name, trimmed and case-folded (for matching)
    };
    std::vector<Line> lines_;
    QString path_;
    QString codePage_;
    QByteArray defaultEol_ = "\r\n";

    int findSection(const QString& section) const;           // index of the [section] line or -1
    int sectionEnd(int sectionLine) const;                     // index after the last line of the section
    int findKey(int sectionLine, const QString& key) const;   // index of the key line or -1
    void parseLine(Line& line, qsizetype start = 0) const;     // fills kind and name from text[start..]
    QString valueOf(const Line& line) const;                   // trimmed value text of a key line
    void insertLine(int at, const QByteArray& text);           // new line with the file's line end
    QString decode(const QByteArray& bytes) const;             // bytes in the file's code page
    QByteArray encode(const QString& text) const;
    friend class ProfileTestAccess;
};

// One-call forms of the Windows profile functions (each reads the file anew).
QString GetProfileString(const QString& file, const QString& section, const QString& key,
                         const QString& def = QString());
int64_t GetProfileInt(const QString& file, const QString& section, const QString& key, int64_t def);
bool WriteProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value);

} // namespace rux::platform
