#pragma once
// Whole reads and writes on an open file descriptor, for the callers that need the
// descriptor itself (locks, checked close, replace order).
#include <QByteArray>
#include <QList>
#include <QString>

namespace rux::platform {

// Writes all bytes (a write interrupted by a signal goes on); false on an error.
bool WriteAll(int fd, const QByteArray& data);
// Reads to the end into data; false on an error or once more than maxBytes were read.
bool ReadAll(int fd, QByteArray& data, qsizetype maxBytes);

// Replaces the file at path (a symbolic link: the file it names) by new bytes in one
// step: they go to a new file beside it, which then takes the file's place; a reader or a
// crash finds the old file or the new one whole. Durable: the new file is flushed to the
// disk before it takes the place, and the folder after it, so that a power cut at any
// moment after Commit returned true finds the new file. Every write and the flush are
// checked. The new file keeps the old one's permissions (a new one gets the usual ones).
// A failure (false, errno says why) leaves the file as it was and nothing beside it; only
// when the folder could not be synced is the new file already in place, and it may not
// survive a power cut.
// The old version is swapped out under the new file's temporary name instead of being
// deleted in the same step, where freeing its blocks would cost as much as the rename
// itself: Commit puts its name in oldVersion (empty when there was none), and the caller
// removes it when there is time (RemoveFile). Without oldVersion it is removed at once.
// In two steps for a caller that makes the bytes meanwhile: the constructor makes the new
// file, Commit writes and places it; a replacement not committed removes its new file.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when anything failed, now or when the new file was made. Once only.
    bool Commit(const QByteArray& data, bool durable, QByteArray* oldVersion = nullptr);

private:
    QByteArray target_;
    QByteArray temp_;
    int fd_ = -1;
    bool exists_ = false;
    bool regular_ = false;
    unsigned mode_ = 0;
    int error_ = 0;  // why the new file could not be made
};

// The same in one step.
bool ReplaceFile(const QString& path, const QByteArray& data, bool durable, QByteArray* oldVersion = nullptr);
// What replacements of the file at path left beside it when the process was killed
// before they were done (new files never placed, old versions never removed): their
// encoded names.
QList<QByteArray> ReplacementLeftovers(const QString& path);
// The text of an error number for a diagnosis line (errno as a failed call left it; 0
// when the call gave no reason).
QString ErrorText(int error);
// Removes a file by its encoded name (nothing for an empty name).
void RemoveFile(const QByteArray& name);
// Removes the file at path (a missing one is no failure) and syncs its folder, so that it
// does not come back after a power cut; false with errno on a failure.
bool RemoveFileDurably(const QString& path);
// Renames a file (encoded names) and syncs the folder of the new name; false with errno.
bool RenameDurably(const QByteArray& from, const QByteArray& to);

} // namespace rux::platform
