#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/ProcessFacts.h"

#include <QHash>

namespace platform::linux_desktop {

// What a window says about the application that shows it.
struct WindowIdentity
{
    QString appId; // _GTK_APPLICATION_ID or _KDE_NET_WM_DESKTOP_FILE
    QString instance;
    QString windowClass;
    qint64 pid = 0;

    bool operator==(const WindowIdentity &) const = default;
};

size_t qHash(const WindowIdentity &window, size_t seed = 0);

// Names the application behind a window: an application id in the form the
// desktop uses (reverse-DNS where the application has one, else the desktop
// entry's or the window class's name as it is) and a display name.
class AppResolver final
{
public:
    AppResolver(DesktopEntries &entries, ProcessFacts facts, qint64 ownPid);

    FrontApp resolve(const WindowIdentity &window);

private:
    FrontApp lookUp(const WindowIdentity &window);
    QString idFromProcess(const WindowIdentity &window, const QString &program);

    DesktopEntries &m_entries;
    ProcessFacts m_facts;
    qint64 m_ownPid;
    // A window keeps its identity for its life; the same few windows come to
    // the front again and again, so each is looked up once.
    QHash<WindowIdentity, FrontApp> m_known;
};

} // namespace platform::linux_desktop
