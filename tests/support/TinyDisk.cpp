/*
 * Gives tests a real filesystem they can fill up or make read-only: a tmpfs mounted over a folder
 * inside a private mount namespace. enterPrivateMounts must run first. Each TinyDisk then records
 * a mount failure instead of aborting, and unmounts only what it mounted. A single filler file
 * takes and returns space, and remounts keep the same flags.
 */
#include "tests/support/TinyDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString describe(const char *what)
{
    // This reads errno, so it must be called right after the failing call, before anything else
    // can change errno.
    return QString::fromLatin1(what) + u": "_s + QString::fromLocal8Bit(std::strerror(errno));
}

bool writeWhole(const char *path, const QByteArray &text)
{
    // There is no O_CREAT because the /proc files written here already exist. Each map must be
    // written in one write, so anything short of the whole text counts as failure.
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size());
    ::close(fd);
    return written;
}

// Becomes root of a new user namespace, mapped to the caller's own ids, which
// is what lets an ordinary user mount a tmpfs.
QString enterUserNamespace()
{
    // The ids are read before unshare, because afterwards they show the overflow id until the maps
    // are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return describe("unshare (no right to mount, and no user namespaces)");
    // An unprivileged process must deny setgroups before it can write gid_map. Each map makes
    // inside id 0 the caller's id, with a range of one: uid 1000 gives "0 1000 1".
    if (!writeWhole("/proc/self/setgroups", "deny")
        || !writeWhole("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
        || !writeWhole("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
        return describe("mapping the user namespace");
    return {};
}

// These flags are repeated on every remount, because a remount sets the flags anew and would
// otherwise drop them.
constexpr unsigned long mountFlags = MS_NOSUID | MS_NODEV;

QString fillerPath(const QString &folder)
{
    return folder + u"/.filler"_s;
}

} // namespace

QString TinyDisk::enterPrivateMounts()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        // EPERM means there is no right to make a mount namespace directly, so a user namespace is
        // tried instead. Any other error is final.
        if (errno != EPERM)
            return describe("unshare");
        if (QString failure = enterUserNamespace(); !failure.isEmpty())
            return failure;
    }
    // Mounts made from here on stay inside this process's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return describe("making the mounts private");
    return {};
}

TinyDisk::TinyDisk(const QString &folder, qint64 bytes) : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", mountFlags, options.constData()) != 0)
        m_failure = describe("mounting a tmpfs");
}

TinyDisk::~TinyDisk()
{
    // MNT_DETACH unmounts even while files inside are still open.
    if (m_failure.isEmpty())
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void TinyDisk::fill(qint64 spare)
{
    const QByteArray path = QFile::encodeName(fillerPath(m_folder));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        qFatal("cannot create the filler %s: %s", path.constData(), std::strerror(errno));
    const QByteArray zeros(64 * 1024, '\0');
    off_t size = 0;
    for (;;) {
        const ssize_t written = ::write(fd, zeros.constData(), size_t(zeros.size()));
        if (written > 0)
            size += written;
        // A short write means the disk just filled, and its bytes still count. ENOSPC also ends
        // the loop, while any other error aborts.
        if (written == ssize_t(zeros.size()))
            continue;
        if (written < 0 && errno != ENOSPC)
            qFatal("cannot fill %s: %s", path.constData(), std::strerror(errno));
        break;
    }
    const off_t page = ::sysconf(_SC_PAGESIZE);
    // With 4096-byte pages, a spare of 1 frees 4096 bytes and a spare of 5000 frees 8192. A filler
    // smaller than that is cut to zero.
    const off_t freed = (spare + page - 1) / page * page;
    if (::ftruncate(fd, std::max<off_t>(0, size - freed)) != 0)
        qFatal("cannot trim the filler %s: %s", path.constData(), std::strerror(errno));
    ::close(fd);
}

void TinyDisk::release()
{
    QFile::remove(fillerPath(m_folder));
}

void TinyDisk::refuseWrites()
{
    if (::mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY | mountFlags, nullptr) != 0)
        qFatal("cannot make %s read-only: %s", qPrintable(m_folder), std::strerror(errno));
}

void TinyDisk::allowWrites()
{
    if (::mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, MS_REMOUNT | mountFlags, nullptr) != 0)
        qFatal("cannot make %s writable: %s", qPrintable(m_folder), std::strerror(errno));
}
