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
            // Take back the part that did get written; should that fail too,
            // readers skip a torn tail and the next append starts a new line.
            if (written > 0 && sized)
                [[maybe_unused]] const int undone = ::ftruncate(fd, before.st_size);
        }
    }
    ::close(fd);
    return failure;
}
