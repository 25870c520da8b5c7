/*
 * Records, per app, the time of its latest sample and its latest non-empty context.
 * Reports::lastSeen feeds it only the asked-for app's samples.
 */
#include "reports/LastSeen.h"

#include "recording/ContextPrivacy.h"
#include "reports/Sessions.h"

void LastSeen::add(const WorkSample &sample, const QString &context)
{
    const qsizetype row = m_apps.add(sample.app);
    if (row == m_seen.size())
        m_seen.append(AppLastSeen{});
    AppLastSeen &seen = m_seen[row];
    // The time always follows the latest sample. An empty context leaves the earlier one in place,
    // so a later sample without context keeps what was shown before.
    seen.at = sample.at;
    if (!context.isEmpty())
        seen.context = context;
}

void LastSeen::clear()
{
    m_apps.clear();
    m_seen.clear();
}

std::optional<AppLastSeen> LastSeen::of(const QString &app) const
{
    const qsizetype row = m_apps.find(app);
    if (row < 0)
        return std::nullopt;
    return m_seen[row];
}

namespace Reports {

std::optional<AppLastSeen> lastSeen(const SampleList &samples, const QString &app)
{
    LastSeen seen;
    for (const WorkSample &sample : samples) {
        if (sample.app == app)
            seen.add(sample, ContextPrivacy::display(sessionContextSource(sample)));
    }
    return seen.of(app);
}

} // namespace Reports
