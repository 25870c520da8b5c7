#include "reports/DayFigures.h"

void DayFigures::reset(const SampleList &samples)
{
    m_appTotals.clear();
    m_sortedAppTotals.reset();
    m_stateTimes.clear();
    m_sessions.clear();
    // Forgetting the memo lets go of the previous day's texts.
    m_memo.clear();
    m_labels.clear();
    m_timelineEntries.clear();
    m_timelineEntries.reserve(size_t(samples.size()));
    m_timelineStart.reset();
    for (const WorkSample &sample : samples)
        append(sample);
}

void DayFigures::append(const WorkSample &sample)
{
    m_appTotals.add(sample);
    m_sortedAppTotals.reset();
    m_stateTimes[sample.state] += sample.seconds;
    m_sessions.add(sample, m_memo.display(Reports::sessionContextSource(sample)));
    const TimelineEntry entry{sample.at.toMSecsSinceEpoch(), sample.seconds,
                              m_labels.id(Reports::timelineLabel(sample))};
    m_timelineEntries.push_back(entry);
    if (m_timelineStart)
        bin(entry);
}

const QList<AppTotal> &DayFigures::appTotals() const
{
    if (!m_sortedAppTotals)
        m_sortedAppTotals = m_appTotals.sorted();
    return *m_sortedAppTotals;
}

QList<AppTotal> DayFigures::visibleAppTotals(const QString &query) const
{
    return Reports::visibleAppTotals(appTotals(), query);
}

QStringList DayFigures::timelineBins(const QDateTime &dayStart) const
{
    const qint64 start = dayStart.toMSecsSinceEpoch();
    if (m_timelineStart != start) {
        m_timeline.clear();
        m_timelineStart = start;
        for (const TimelineEntry &entry : m_timelineEntries)
            bin(entry);
    }
    return m_timeline.winners(m_labels.names());
}

void DayFigures::bin(const TimelineEntry &entry) const
{
    const int index = Timeline::bin(entry.atMs - *m_timelineStart);
    if (index >= 0)
        m_timeline.add(index, entry.label, entry.seconds);
}
