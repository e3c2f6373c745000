#pragma once
// Looking up a folder or a file on a local disk or a mounted share. The network link needs
// three outcomes: found, missing, and a lookup that failed (a share that cannot be reached,
// a path that loops, no permission). A failing share must not read as "missing", or the
// lane would take it for an empty folder instead of going offline and retrying.
#include <QString>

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

} // namespace rux::platform
