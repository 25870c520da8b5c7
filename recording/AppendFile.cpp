#include "recording/AppendFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QString> appendFile(const QString &path, const QByteArray &bytes)
{
    const auto describe = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return describe(errno);
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    std::optional<QString> failure;
    if (!bytes.isEmpty()) {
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
