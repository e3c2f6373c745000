#pragma once
// Whole reads and writes on an open file descriptor, for the callers that need the
// descriptor itself (locks, checked close, replace order).
#include <QByteArray>

namespace rux::platform {

// Writes all bytes (a write interrupted by a signal goes on); false on an error.
bool WriteAll(int fd, const QByteArray& data);
// Reads to the end into data; false on an error or once more than maxBytes were read.
bool ReadAll(int fd, QByteArray& data, qsizetype maxBytes);

} // namespace rux::platform
