#pragma once
// Faults of the result-server share, made from the server's side of the mailbox: the share
// goes away and comes back, turns read-only, runs full; a peer posts a command whose data
// file is still being written, or a data file far too large to be a message.
//
// Read-only and full need a file system of the share's own: a small tmpfs mounted on the
// share's folder (mountSmallShare, root only). Read-only remounts it read-only, which holds
// for root as well (a permission bit would not); full fills it with a filler file until a
// write fails, so every write of a lane after that fails with ENOSPC while files can still
// be created, as on a full network share.
#include "rangesim/RangeSim.h"

#include <QString>

namespace rangesim {

class ShareFaults {
public:
    explicit ShareFaults(const QString& folder) : folder_(folder) {}

    // The share cannot be reached: the folder is renamed aside (a lane finds no folder) and
    // back. False when the rename failed.
    bool outageBegin();
    bool outageEnd();

    // Remounts the share's own file system read-only or read-write again.
    bool readOnly(bool on);

    // Fills the share's file system up (the filler file "~fuellung.bin"); unfill removes it.
    bool fill();
    bool unfill();

    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

// Mounts a tmpfs of kib KiB on folder (which must exist): the share's own file system.
// Empty when done, else why not (not root, no mount rights).
QString mountSmallShare(const QString& folder, int kib);
// Unmounts it again (lazily, so a process still inside cannot keep it).
void unmountShare(const QString& folder);

// A command whose data file is still being written: the flag is set while the data file
// holds only the first `bytes` bytes of the quoted line. finishHalfWritten writes the rest.
Result postHalfWritten(const QString& base, const QString& text, int bytes);
bool finishHalfWritten(const QString& base, const QString& text);

// A data file of `bytes` bytes with its flag: what a peer gone wrong leaves in a slot.
Result postBigFile(const QString& base, qint64 bytes);

} // namespace rangesim
