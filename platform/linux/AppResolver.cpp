#include "platform/linux/AppResolver.h"

#include "platform/AppIdentifier.h"

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

constexpr qsizetype knownLimit = 256;

} // namespace

size_t qHash(const WindowIdentity &window, size_t seed)
{
    return qHashMulti(seed, window.appId, window.instance, window.windowClass, window.pid);
}

AppResolver::AppResolver(DesktopEntries &entries, ProcessFacts facts, qint64 ownPid)
    : m_entries(entries), m_facts(std::move(facts)), m_ownPid(ownPid)
{
}

FrontApp AppResolver::resolve(const WindowIdentity &window)
{
    if (m_entries.refresh() || m_known.size() >= knownLimit)
        m_known.clear();
    if (const auto it = m_known.constFind(window); it != m_known.constEnd())
        return *it;
    return *m_known.insert(window, lookUp(window));
}

FrontApp AppResolver::lookUp(const WindowIdentity &window)
{
    const QString program = window.pid > 0 ? m_facts.programName(window.pid) : QString();
    QString id = window.appId;
    if (id.endsWith(u".desktop"_s))
        id.chop(8);
    // Our own windows are ours whatever class the toolkit gave them.
    if (window.pid > 0 && window.pid == m_ownPid)
        id = QString(AppIdentifier);
    if (id.isEmpty())
        id = idFromProcess(window, program);

    const DesktopEntry *entry = id.isEmpty() ? nullptr : m_entries.byId(id);
    if (!entry)
        entry = m_entries.forWindow(window.windowClass, window.instance, program);
    if (id.isEmpty())
        id = entry ? entry->id : !window.windowClass.isEmpty() ? window.windowClass : window.instance;

    QString name = entry ? entry->name : QString();
    if (name.isEmpty())
        name = window.windowClass;
    if (name.isEmpty() && window.pid > 0)
        name = m_facts.command(window.pid);
    if (name.isEmpty())
        name = program;
    return FrontApp{id, name, window.pid};
}

QString AppResolver::idFromProcess(const WindowIdentity &window, const QString &program)
{
    if (window.pid <= 0)
        return {};
    if (QString flatpak = m_facts.flatpakAppId(window.pid); !flatpak.isEmpty())
        return flatpak;
    // Everything a program started inherits its unit, so a browser opened
    // from a terminal sits in the terminal's unit. The unit's application
    // counts only when its entry fits this window.
    const QString launched = m_facts.launchedAppId(window.pid);
    const DesktopEntry *entry = launched.isEmpty() ? nullptr : m_entries.byId(launched);
    if (entry && ((!program.isEmpty() && entry->program == program)
                  || (!entry->startupWMClass.isEmpty() && entry->startupWMClass == window.windowClass)))
        return launched;
    return {};
}

} // namespace platform::linux_desktop
