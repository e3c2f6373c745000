#include "platform/FileIo.h"

#include <cerrno>
#include <unistd.h>

namespace rux::platform {

bool WriteAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype rest = data.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(rest));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        rest -= n;
    }
    return true;
}

bool ReadAll(int fd, QByteArray& data, qsizetype maxBytes)
{
    data.clear();
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        data.append(buffer, n);
        if (data.size() > maxBytes)
            return false;
    }
}

} // namespace rux::platform
