#include "app/SingleInstance.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// A starting copy creates the lock file empty and writes its process id into
// it a few system calls later. One that names no one for longer than this
// was abandoned half-written.
constexpr qint64 writingMs = 1000;

QString lockPath(const QString &folder)
{
    QString place = folder;
    if (place.isEmpty())
        place = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (place.isEmpty())
        place = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return place + u"/quillmere.lock"_s;
}

} // namespace

SingleInstance::SingleInstance(const QString &folder) : m_lock(lockPath(folder))
{
    // A running copy holds the lock for days; only a dead holder makes it
    // stale, never its age.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    // A lock naming a copy that is gone is taken over by tryLock() itself.
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() != QLockFile::LockFailedError || namesOwner())
        return false;
    return takeOverUnnamed();
}

bool SingleInstance::namesOwner() const
{
    return m_lock.getLockInfo(nullptr, nullptr, nullptr);
}

// A lock that names no owner is being written this instant by a copy that is
// starting too, or was left half-written by one killed while it wrote it.
// Refusing it would keep every later copy from running.
bool SingleInstance::takeOverUnnamed()
{
    const QDateTime created = QFileInfo(m_lock.fileName()).lastModified();
    const qint64 age = created.isValid() ? created.msecsTo(QDateTime::currentDateTimeUtc()) : writingMs;
    if (age >= 0 && age < writingMs)
        QThread::msleep(unsigned(writingMs - age));
    if (namesOwner())
        return m_lock.tryLock(0);
    // Two copies taking over at once: the second waits here and then finds
    // the first one's lock, named.
    QLockFile takingOver(m_lock.fileName() + u".takeover"_s);
    if (!takingOver.tryLock(0) || namesOwner())
        return false;
    // A living holder keeps the file locked at the system level even when it
    // names no one, so the removal fails for it and succeeds only for the dead.
    return m_lock.removeStaleLockFile() && m_lock.tryLock(0);
}
