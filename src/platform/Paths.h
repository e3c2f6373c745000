#pragma once
// Program folder, paths from settings and peers, and safe file names from outside.
#include <QString>
#include <QStringList>

namespace rux::platform {

// The program folder: --program-folder DIR, else RUX_PROGRAM_FOLDER, else the working
// directory. Set once at start (and by tests).
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
// Program folder + "/" + name.
QString InProgramFolder(const QString& name);

// Maps a Windows path from settings or peers ("N:\ERG", "\\SRV\ERG", "C:\") to a local
// path: the longest matching prefix in platform.ini [Pfade] (key = Windows prefix,
// value = local folder) is replaced; then backslashes become slashes. A path that is
// already a local absolute path is returned unchanged.
QString MapPath(const QString& windowsPath);

// The Windows prefixes of platform.ini [Pfade], as written there, in the file's order.
QStringList MappedPrefixes();

// The inverse of MapPath for a local folder: when it lies in the local folder of a
// [Pfade] entry (the longest wins), that entry's Windows prefix as written followed by the
// rest in Windows form ("/srv/erg/sub" under "N:" = "/srv/erg" gives "N:\sub"); any other
// path is returned as it is.
QString UnmapPath(const QString& localPath);

// Finds name inside folder without regard to letter case; returns the full path of the
// existing file, or folder + "/" + name when none exists.
QString FindNoCase(const QString& folder, const QString& name);

// Names (without folder) of the files of folder that match the wildcard pattern ('*' any
// run of characters, '?' one character) without regard to letter case, sorted by name
// without regard to letter case (two names that differ only in case: the exact order
// decides). Empty when the folder is missing or the pattern is empty.
QStringList ListNoCase(const QString& folder, const QString& pattern);

// A bare file name from outside (server payload, barcode, a name inside a definition
// file) joined to its folder: returns an empty string when the name is empty, absolute,
// contains a path separator ('/' or '\\'), a drive colon, is "." or "..", or contains a
// control character. The file is then looked up without regard to case.
QString SafeJoin(const QString& folder, const QString& name);
bool IsBareFileName(const QString& name);

// Let the window message queue run once (processes pending events, does not wait).
// Windows unloaded before or during the run are not deleted by it: a caller up the stack
// (often Qt's own activation handling) may still hold them.
void LetQueueRun();

// How many queue runs of the lane are active right now (LetQueueRun, the wait for a
// notice's answer and every other loop that runs the queue from inside an event). Only at
// 0, with no modal event loop running, may an unloaded window be deleted.
int QueueRunDepth();

// Marks a queue run for QueueRunDepth while it lives; every loop of the lane that runs the
// queue itself holds one.
class QueueRunScope {
public:
    QueueRunScope();
    ~QueueRunScope();
    QueueRunScope(const QueueRunScope&) = delete;
    QueueRunScope& operator=(const QueueRunScope&) = delete;
};

// Value of a key of platform.ini in the program folder (installation mapping).
QString PlatformSetting(const QString& section, const QString& key, const QString& def = QString());

} // namespace rux::platform
