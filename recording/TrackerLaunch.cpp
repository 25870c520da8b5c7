// Launch at login and the watchdog that reopens the recorder after an
// unexpected stop.
#include "recording/Tracker.h"

#include "platform/LoginItems.h"
#include "platform/ServiceManager.h"
#include "recording/WatchdogUnits.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

QString statusText(platform::LoginItems::Status status)
{
    switch (status) {
    case platform::LoginItems::Status::NotRegistered: return u"Not enabled"_s;
    case platform::LoginItems::Status::Enabled: return u"Enabled"_s;
    case platform::LoginItems::Status::RequiresApproval: return u"Needs approval in System Settings"_s;
    case platform::LoginItems::Status::NotFound: break;
    }
    return u"Unavailable — install app in Applications first"_s;
}

// Writes a unit file whole or not at all; the failure's description otherwise.
// Unbuffered, so that a full disk fails the write: buffered, it shows only
// inside commit(), which then puts the short file in place and succeeds.
std::optional<QString> writeUnit(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(text) != text.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

void Tracker::updateLogin()
{
    publish(m_loginStatus, statusText(m_platform.loginItems.status()), &Tracker::loginStatusChanged);
}

void Tracker::login(bool enabled)
{
    if (!admin())
        return;
    platform::LoginItems &items = m_platform.loginItems;
    const std::optional<QString> failure = enabled ? items.registerApp() : items.unregisterApp();
    if (failure)
        setError(u"Login setting: "_s + *failure);
    else if (enabled)
        installWatchdog();
    else
        uninstallWatchdog();
    updateLogin();
}

void Tracker::installWatchdog()
{
    platform::ServiceManager &services = m_platform.serviceManager;
    if (m_preview || !services.runningInstalledCopy())
        return;
    // Rewritten every time, so an updated program always runs the current units.
    const QString folder = services.unitFolder();
    std::optional<QString> failure;
    if (!QDir().mkpath(folder))
        failure = u"The folder %1 could not be created."_s.arg(folder);
    if (!failure)
        failure = writeUnit(folder + u'/' + WatchdogUnits::serviceName(), WatchdogUnits::service(services.installedExecutable()));
    if (!failure)
        failure = writeUnit(folder + u'/' + WatchdogUnits::timerName(), WatchdogUnits::timer());
    if (failure) {
        setError(u"Automatic restart: "_s + *failure);
        return;
    }
    services.control({u"daemon-reload"_s});
    if (services.control({u"is-active"_s, u"--quiet"_s, WatchdogUnits::timerName()}) == 0)
        return;
    if (services.control({u"enable"_s, u"--now"_s, WatchdogUnits::timerName()}) != 0)
        setError(u"Automatic restart could not be enabled for this Mac."_s);
}

void Tracker::uninstallWatchdog()
{
    platform::ServiceManager &services = m_platform.serviceManager;
    services.control({u"disable"_s, u"--now"_s, WatchdogUnits::timerName()});
    const QString folder = services.unitFolder();
    QFile::remove(folder + u'/' + WatchdogUnits::timerName());
    QFile::remove(folder + u'/' + WatchdogUnits::serviceName());
}
