/*
 * Totals foreground seconds per label, with a flag for estimated time. It builds the project and
 * staff totals over a whole list with the same adder that DayFigures uses.
 */
#include "reports/LabelTotals.h"

#include <algorithm>

namespace {

// Any one of these states marks the label's whole total as estimated.
bool estimated(const QString &state)
{
    return state == SampleState::activeEstimated || state == SampleState::idleEstimated
        || state == SampleState::foregroundUnverified;
}

} // namespace

void LabelTotals::add(const QString &label, const WorkSample &sample)
{
    if (!SampleState::isRecorderForeground(sample.state))
        return;
    // A new label's number equals the row count, so its row is appended first.
    const qsizetype row = m_labels.add(label);
    if (row == m_totals.size())
        m_totals.append(LabelTotal{label});
    LabelTotal &total = m_totals[row];
    total.seconds += sample.seconds;
    // Once set, the flag stays set until clear().
    total.estimated = total.estimated || estimated(sample.state);
}

void LabelTotals::clear()
{
    m_labels.clear();
    m_totals.clear();
}

QList<LabelTotal> LabelTotals::sorted() const
{
    QList<LabelTotal> rows = m_totals;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LabelTotal &a, const LabelTotal &b) { return a.seconds > b.seconds; });
    return rows;
}

double LabelTotals::seconds(const QString &label) const
{
    const qsizetype row = m_labels.find(label);
    return row < 0 ? 0 : m_totals[row].seconds;
}

namespace Reports {

const QString &staffLabel(const WorkSample &sample)
{
    static const QString none;
    // A sample without a staff name counts under the empty label, so staffTime with an empty
    // string gives that time.
    return sample.staffName ? *sample.staffName : none;
}

QList<LabelTotal> projectTotals(const SampleList &samples)
{
    LabelTotals totals;
    for (const WorkSample &sample : samples) {
        if (!sample.assignedProject.isEmpty())
            totals.add(sample.assignedProject, sample);
    }
    return totals.sorted();
}

double staffTime(const SampleList &samples, const QString &staff)
{
    LabelTotals totals;
    for (const WorkSample &sample : samples)
        totals.add(staffLabel(sample), sample);
    return totals.seconds(staff);
}

} // namespace Reports
