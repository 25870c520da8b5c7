#include "platform/linux/XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

XdgAutostart::XdgAutostart(QString entryPath, QString executable, bool installedCopy)
    : m_entryPath(std::move(entryPath)), m_executable(std::move(executable)), m_installedCopy(installedCopy)
{
}

LoginItems::Status XdgAutostart::status() const
{
    QFile entry(m_entryPath);
    if (!entry.open(QIODevice::ReadOnly))
        return m_installedCopy ? Status::NotRegistered : Status::NotFound;
    // Session managers skip an entry marked hidden or switched off; the user
    // turns it back on in the desktop's start-up settings.
    for (const QByteArray &line : entry.readAll().split('\n')) {
        const QByteArray setting = line.trimmed();
        if (setting == "Hidden=true" || setting == "X-GNOME-Autostart-enabled=false")
            return Status::RequiresApproval;
    }
    return Status::Enabled;
}

std::optional<QString> XdgAutostart::registerApp()
{
    if (!m_installedCopy)
        return u"Only the installed program (%1) can start at login."_s.arg(m_executable);
    if (!QDir().mkpath(QFileInfo(m_entryPath).absolutePath()))
        return u"The autostart folder could not be created."_s;
    QSaveFile entry(m_entryPath);
    // Unbuffered, so that a full disk fails the write and commit() leaves no
    // empty entry behind; buffered, commit() would put one in place and succeed.
    if (!entry.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return entry.errorString();
    const QByteArray text = "[Desktop Entry]\nType=Application\nName=Corvane Studio\nExec=" + QFile::encodeName(m_executable)
        + "\nX-GNOME-Autostart-enabled=true\nNoDisplay=true\n";
    // The write's own description: a commit() after a failed write says only "Unknown error".
    if (entry.write(text) != text.size() || !entry.commit())
        return entry.errorString();
    return std::nullopt;
}

std::optional<QString> XdgAutostart::unregisterApp()
{
    QFile entry(m_entryPath);
    if (entry.exists() && !entry.remove())
        return entry.errorString();
    return std::nullopt;
}

} // namespace platform::linux_desktop
