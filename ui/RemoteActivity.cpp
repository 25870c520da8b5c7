/*
 * Turns the events a remote Mac uploaded into list rows. It builds per-application totals sorted
 * by time spent, and a plain listing of the first events.
 */
#include "ui/RemoteActivity.h"

#include "recording/WorkSample.h"
#include "reports/Reports.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace RemoteActivity {

QList<ListRow> appRows(const QList<RemoteEvent> &events, qsizetype limit)
{
    // In order of first appearance, so equal totals always come out alike.
    QHash<QString, qsizetype> rowOf;
    // Each app's running total lives in this list, and rowOf maps the app to its index here, so
    // the stable sort below has an insertion order to fall back on.
    QList<std::pair<QString, double>> totals;
    for (const RemoteEvent &event : events) {
        if (event.app.isEmpty() || !SampleState::isForegroundObserved(event.state))
            continue;
        auto row = rowOf.constFind(event.app);
        if (row == rowOf.constEnd()) {
            // A new app's index is the list size before appending; the third distinct app seen
            // gets index 2.
            row = rowOf.insert(event.app, totals.size());
            totals.append({event.app, 0});
        }
        totals[*row].second += event.seconds;
    }
    std::stable_sort(totals.begin(), totals.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QList<ListRow> rows;
    // Takes the smaller of limit and the number of totals, so a limit past the end lists every
    // app.
    for (const auto &[app, seconds] : totals.first(std::min(limit, totals.size())))
        rows.append(ListRow{.title = app, .value = Reports::duration(seconds)});
    return rows;
}

QList<ListRow> eventRows(const QList<RemoteEvent> &events, qsizetype limit)
{
    QList<ListRow> rows;
    for (const RemoteEvent &event : events.first(std::min(limit, events.size()))) {
        ListRow row;
        // An event without an app is titled by its state name instead.
        row.title = event.app.isEmpty() ? event.state : event.app;
        // The caption prefers the project label, then the document, then the window title.
        row.caption = !event.projectLabel.isEmpty() ? u"Project: "_s + event.projectLabel
            : !event.documentValue.isEmpty()        ? event.documentValue
                                                    : event.windowTitle;
        row.detail = event.observedAt + u" · "_s + Reports::duration(event.seconds) + u" · "_s + event.state;
        rows.append(row);
    }
    return rows;
}

} // namespace RemoteActivity
