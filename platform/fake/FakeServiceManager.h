#pragma once

#include "platform/ServiceManager.h"

#include <QHash>
#include <QList>

namespace platform::fake {

// Unit files go to a scratch folder; commands are recorded and answered like
// a user manager would: "enable --now" makes "is-active" succeed until
// "disable --now". A status preset for a verb overrides the answer.
class FakeServiceManager final : public ServiceManager
{
public:
    explicit FakeServiceManager(QString unitFolder) : m_unitFolder(std::move(unitFolder)) {}

    bool installed = true;
    bool active = false;
    QHash<QString, int> exitStatus; // by verb: "is-active", "enable", "disable", ...
    QList<QStringList> commands;

    bool runningInstalledCopy() const override { return installed; }
    QString installedExecutable() const override { return QStringLiteral("/usr/local/bin/quillmere"); }
    QString unitFolder() const override { return m_unitFolder; }
    int control(const QStringList &arguments) override
    {
        commands.append(arguments);
        const QString verb = arguments.value(0);
        if (exitStatus.contains(verb))
            return exitStatus.value(verb);
        if (verb == QStringLiteral("enable"))
            active = true;
        else if (verb == QStringLiteral("disable"))
            active = false;
        else if (verb == QStringLiteral("is-active"))
            return active ? 0 : 3;
        return 0;
    }

private:
    QString m_unitFolder;
};

} // namespace platform::fake
