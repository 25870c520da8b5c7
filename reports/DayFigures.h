#pragma once

#include "reports/AppTotals.h"
#include "reports/DisplayMemo.h"
#include "reports/LabelTotals.h"
#include "reports/LastSeen.h"
#include "reports/ReportTally.h"
#include "reports/Sessions.h"
#include "reports/TextIndex.h"
#include "reports/Timeline.h"

#include <optional>
#include <vector>

// The dashboard's figures for the recorder's day, kept current one sample at
// a time. The screens re-render every second over a day of up to 86,400
// samples; recomputing every figure from the whole list (and running the
// privacy filter over every title) on each refresh would be real work on the
// main thread. The results are exactly those of Reports::appTotals,
// Reports::stateTime, Reports::sessions, Reports::timelineBins,
// Reports::projectTotals, Reports::staffTime, Reports::lastSeen and
// Reports::workContexts over the same list, bit for bit, because the sums are
// taken in the same order.
//
// The owner of the day's list calls append() for each sample it appends and
// reset() whenever it replaces the list (loading a day, rollover, preview).
class DayFigures
{
public:
    void reset(const SampleList &samples);
    void append(const WorkSample &sample);

    // Most observed time first.
    const QList<AppTotal> &appTotals() const;
    QList<AppTotal> visibleAppTotals(const QString &query) const;
    double stateTime(const QString &state) const;
    // Oldest first.
    const QList<SessionRow> &sessions() const { return m_sessions.rows(); }
    // The 96 labels of the local day that begins at dayStart.
    QStringList timelineBins(const QDateTime &dayStart) const;
    // Project labels, most time first.
    QList<LabelTotal> projectTotals() const { return m_projects.sorted(); }
    double staffTime(const QString &staff) const { return m_staff.seconds(staff); }
    std::optional<AppLastSeen> lastSeen(const QString &app) const { return m_lastSeen.of(app); }
    // In order of first appearance.
    const QStringList &workContexts() const { return m_contexts.texts(); }
    // What the day's Markdown report adds up.
    const ReportTally &report() const { return m_report; }

private:
    // What the timeline needs of a sample, so that it can bin the day again
    // when the day start it is asked for moves (midnight, a new time zone).
    struct TimelineEntry
    {
        qint64 atMs;
        double seconds;
        qsizetype label;
    };
    void bin(const TimelineEntry &entry) const;

    AppTotals m_appTotals;
    mutable std::optional<QList<AppTotal>> m_sortedAppTotals; // dropped on every append
    TextIndex m_states;
    QList<double> m_stateTimes; // by the number of their state
    Sessions m_sessions;
    DisplayMemo m_memo;
    LabelTotals m_projects;
    LabelTotals m_staff;
    LastSeen m_lastSeen;
    TextIndex m_contexts;
    ReportTally m_report;

    TextIndex m_labels;
    std::vector<TimelineEntry> m_timelineEntries;
    mutable Timeline m_timeline;                  // binned for m_timelineStart
    mutable std::optional<qint64> m_timelineStart; // ms since the epoch
};
