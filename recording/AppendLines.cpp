#include "recording/AppendLines.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the file's last byte ends a line; true for an empty file.
bool endsOnLineFeed(int fd, off_t size)
{
    char last = '\n';
    return size <= 0 || ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

} // namespace

std::optional<QString> appendLines(const QString &path, const QByteArray &lines)
{
    const auto describe = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return describe(errno);
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    std::optional<QString> failure;
    if (!lines.isEmpty()) {
        QByteArray bytes;
        if (sized && !endsOnLineFeed(fd, before.st_size))
            bytes.append('\n');
        bytes.append(lines);
        const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
        if (written != ssize_t(bytes.size())) {
            failure = describe(written < 0 ? errno : ENOSPC);
            if (written > 0 && sized && ::ftruncate(fd, before.st_size) != 0) {
                // Nothing more can be done; readers skip a torn tail.
            }
        }
    }
    ::close(fd);
    return failure;
}
