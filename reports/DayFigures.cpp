/*
 * Keeps every dashboard figure current by feeding each sample, in list order, to the same adders
 * the whole-list reports use. reset() clears them all and replays a list through append().
 * appTotals() sorts lazily and keeps the result until the next append. timelineBins() rebins the
 * stored entries only when the day start changes; after that, append() bins each new sample
 * straight away.
 */
#include "reports/DayFigures.h"

void DayFigures::reset(const SampleList &samples)
{
    m_appTotals.clear();
    m_sortedAppTotals.reset();
    m_states.clear();
    m_stateTimes.clear();
    m_sessions.clear();
    // Forgetting the memo lets go of the previous day's texts.
    m_memo.clear();
    m_projects.clear();
    m_staff.clear();
    m_lastSeen.clear();
    m_contexts.clear();
    m_labels.clear();
    m_timelineEntries.clear();
    // One entry per sample is kept for rebinning, so the count is known up front.
    m_timelineEntries.reserve(size_t(samples.size()));
    // With no start, append() only stores entries until timelineBins() names a day.
    m_timelineStart.reset();
    m_report = ReportTally();
    for (const WorkSample &sample : samples)
        append(sample);
}

void DayFigures::append(const WorkSample &sample)
{
    m_appTotals.add(sample);
    m_sortedAppTotals.reset();
    const qsizetype state = m_states.add(sample.state);
    if (state == m_stateTimes.size())
        m_stateTimes.append(0);
    m_stateTimes[state] += sample.seconds;
    // Worked out once and shared by sessions, last-seen and contexts, so the memo runs the privacy
    // filter for this text at most once.
    const QString context = m_memo.display(Reports::sessionContextSource(sample));
    m_sessions.add(sample, context);
    if (!sample.assignedProject.isEmpty())
        m_projects.add(sample.assignedProject, sample);
    m_staff.add(Reports::staffLabel(sample), sample);
    m_lastSeen.add(sample, context);
    if (!context.isEmpty())
        m_contexts.add(context);
    const TimelineEntry entry{sample.at.toMSecsSinceEpoch(), sample.seconds,
                              m_labels.add(Reports::timelineLabel(sample))};
    m_timelineEntries.push_back(entry);
    if (m_timelineStart)
        bin(entry);
    m_report.add(sample);
}

const QList<AppTotal> &DayFigures::appTotals() const
{
    if (!m_sortedAppTotals)
        m_sortedAppTotals = m_appTotals.sorted();
    return *m_sortedAppTotals;
}

double DayFigures::stateTime(const QString &state) const
{
    const qsizetype number = m_states.find(state);
    return number < 0 ? 0 : m_stateTimes[number];
}

QList<AppTotal> DayFigures::visibleAppTotals(const QString &query) const
{
    return Reports::visibleAppTotals(appTotals(), query);
}

QStringList DayFigures::timelineBins(const QDateTime &dayStart) const
{
    const qint64 start = dayStart.toMSecsSinceEpoch();
    // A new start throws the old bins away and rebins every stored entry against it; the same
    // start reuses them.
    if (m_timelineStart != start) {
        m_timeline.clear();
        m_timelineStart = start;
        for (const TimelineEntry &entry : m_timelineEntries)
            bin(entry);
    }
    return m_timeline.winners(m_labels.texts());
}

void DayFigures::bin(const TimelineEntry &entry) const
{
    // Offset from the day start in ms; a negative index is skipped.
    const int index = Timeline::bin(entry.atMs - *m_timelineStart);
    if (index >= 0)
        m_timeline.add(index, entry.label, entry.seconds);
}
