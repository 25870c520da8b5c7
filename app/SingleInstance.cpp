#include "app/SingleInstance.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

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
    return m_lock.tryLock(0);
}
