#include "reports/AppTotals.h"

#include <algorithm>

void AppTotals::add(const WorkSample &sample)
{
    if (!SampleState::isForegroundObserved(sample.state))
        return;
    auto it = m_index.constFind(sample.app);
    if (it == m_index.constEnd()) {
        it = m_index.insert(sample.app, m_totals.size());
        m_totals.append(AppTotal{sample.app});
    }
    AppTotal &total = m_totals[*it];
    if (sample.state == SampleState::active)
        total.active += sample.seconds;
    else if (sample.state == SampleState::idle)
        total.idle += sample.seconds;
    total.observed += sample.seconds;
}

void AppTotals::clear()
{
    m_totals.clear();
    m_index.clear();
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
