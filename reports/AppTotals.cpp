/*
 * Adds up each app's foreground time one sample at a time, one row per distinct app name, and
 * sorts a copy by observed time on request; Reports::appTotals runs the same adder over a whole
 * list.
 */
#include "reports/AppTotals.h"

#include <algorithm>

void AppTotals::add(const WorkSample &sample)
{
    if (!SampleState::isForegroundObserved(sample.state))
        return;
    const qsizetype row = m_names.add(sample.app);
    // A name seen for the first time gets the next number, which equals the row count, so its row
    // is appended before it is used below.
    if (row == m_totals.size())
        m_totals.append(AppTotal{sample.app});
    AppTotal &total = m_totals[row];
    // Other foreground-observed states count towards observed only.
    if (sample.state == SampleState::active)
        total.active += sample.seconds;
    else if (sample.state == SampleState::idle)
        total.idle += sample.seconds;
    total.observed += sample.seconds;
}

void AppTotals::clear()
{
    m_names.clear();
    m_totals.clear();
}

QList<AppTotal> AppTotals::sorted() const
{
    QList<AppTotal> rows = m_totals;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AppTotal &a, const AppTotal &b) { return a.observed > b.observed; });
    return rows;
}

namespace Reports {

QList<AppTotal> appTotals(const SampleList &samples)
{
    AppTotals totals;
    for (const WorkSample &sample : samples)
        totals.add(sample);
    return totals.sorted();
}

QList<AppTotal> visibleAppTotals(const QList<AppTotal> &totals, const QString &query)
{
    if (query.isEmpty())
        return totals;
    QList<AppTotal> rows;
    for (const AppTotal &total : totals) {
        if (total.name.contains(query, Qt::CaseInsensitive))
            rows.append(total);
    }
    return rows;
}

} // namespace Reports
