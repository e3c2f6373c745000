#pragma once
// Looking up a folder or a file on a local disk or a mounted share. The network link needs
// three outcomes: found, missing, and a lookup that failed (a share that cannot be reached,
// a path that loops, no permission). A failing share must not read as "missing", or the
// lane would take it for an empty folder instead of going offline and retrying.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace rux::platform {

enum class Lookup { Found, Missing, Failed };

// A folder (a symlink to a folder counts). A path that names a file is missing.
// The path is local (already mapped).
Lookup LookupFolder(const QString& path);

// A normal file with exactly this name. A path that names a folder is missing.
Lookup LookupFile(const QString& path);

// A normal file in folder whose name equals name without regard to letter case; the
// exact name is tried first (one stat), the folder is read only when it is missing.
// storedName receives the name as the folder holds it.
Lookup LookupFileAnyCase(const QString& folder, const QString& name, QString* storedName);

// Whether a folder can be opened and read: 0 when it can, else the system's error number,
// with the system's text for it in text.
int FolderOpenError(const QString& path, QString* text);

// Looks up folders, each on a thread of its own, so that a share that hangs holds up
// nobody: the caller asks for the results when it likes, and a lookup still without an
// answer then simply has none yet. A thread that hangs is left behind and ends on its own.
class FolderLookups {
public:
    explicit FolderLookups(const QStringList& paths);
    // The result of lookup i once it has come, else nothing.
    std::optional<Lookup> Result(int i) const;
    // Every lookup has its result.
    bool Done() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace rux::platform
