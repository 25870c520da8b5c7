#pragma once

#include "recording/WorkSample.h"
#include "reports/TextIndex.h"

#include <QList>

// Foreground time of one application over a day.
struct AppTotal
{
    QString name;        // the display name as recorded; bundles sharing a name share the row
    double active = 0;   // seconds in state "active"
    double idle = 0;     // seconds in state "idle"
    double observed = 0; // seconds in any foreground-observed state

    bool operator==(const AppTotal &) const = default;
};

// Per-application totals taken one sample at a time, in list order.
class AppTotals
{
public:
    void add(const WorkSample &sample);
    void clear();

    // Most observed time first; equal totals keep the order in which their
    // apps first appeared, so the list is the same on every computation.
    QList<AppTotal> sorted() const;

private:
    TextIndex m_names;
    QList<AppTotal> m_totals; // by the number of their name
};

namespace Reports {

QList<AppTotal> appTotals(const SampleList &samples);

// The rows whose name contains the query, ignoring letter case, in their
// order; every row when the query is empty.
QList<AppTotal> visibleAppTotals(const QList<AppTotal> &totals, const QString &query);

} // namespace Reports
