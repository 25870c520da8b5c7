/*
 * Renders the day's Markdown report from a ReportTally, which the caller supplies or which is
 * built here over a sample list. Sections come in a fixed order: header, totals, states, staff
 * labels, groups, then the fixed note. Texts from the samples and the device name pass through
 * singleLine, and durations through duration.
 */
#include "reports/MarkdownReport.h"

#include "reports/ReportTally.h"
#include "reports/Reports.h"

#include <QTimeZone>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace Reports {
namespace {

// The closing note, appended verbatim; each sentence ends with a space, so together they form one
// paragraph.
const QString interpretation =
    u"One-second samples estimate foreground usage. "
    "Mouse seconds mean movement/dragging was observed in a sample, not completed work. "
    "Idle means no input for the configured threshold; playback/rendering can continue. "
    "Window titles are context, not verified FCP project names. "
    "Document paths are only those exposed by the foreground app. "
    "Assigned project and staff labels are manual. "
    "An open FCP library inferred from process files is not a verified active timeline. "
    "When Input Monitoring is unavailable, active-estimated and idle-estimated come from macOS event timing "
    "and are not permission-verified. "
    "Excluded apps, pause, sleep and stopped-app gaps are not work time. "
    "No keystroke contents or screenshots are captured. "
    "No automatic ChatGPT connection is configured. "
    "Attach this report and the CSV in ChatGPT for analysis."_s;

} // namespace

QString markdown(const SampleList &samples, const QString &deviceName)
{
    ReportTally tally;
    for (const WorkSample &sample : samples)
        tally.add(sample);
    return markdown(tally, deviceName);
}

QString markdown(const ReportTally &tally, const QString &deviceName)
{
    // Largest group first; equal totals keep their order of first appearance.
    const QList<ReportTally::Group> &groups = tally.groups();
    // Sorts indices rather than the groups, leaving the tally's list untouched. stable_sort keeps
    // ties in first-appearance order: totals 60, 120, 60 give order 1, 0, 2.
    QList<qsizetype> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return groups[a].total > groups[b].total; });

    // An empty day has no first sample, so the current date is used.
    const QString date = day(tally.firstAt().value_or(QDateTime::currentDateTime()));
    QString text = u"# Corvane Studio\n\nDevice: "_s + singleLine(deviceName) + u"\nDate: "_s + date
        + u"\nTime zone: "_s + QString::fromUtf8(QTimeZone::systemTimeZoneId()) + u"\n\n"_s;
    text += u"Recorded: "_s + duration(tally.recorded()) + u"\nMouse movement samples: "_s + duration(tally.mouse())
        + u"\n\n"_s;

    text += u"## Recorded states\n\n"_s;
    // States and staff keep the tally's own order; they are not sorted here.
    for (const auto &[state, seconds] : tally.states())
        text += u"- "_s + singleLine(state) + u": "_s + duration(seconds) + u'\n';

    text += u"\n## Staff labels (local Mac only)\n\n"_s;
    for (const auto &[label, seconds] : tally.staff())
        text += u"- "_s + singleLine(label) + u": "_s + duration(seconds) + u" foreground observed\n"_s;

    text += u"\n## App / project activity\n\n"_s;
    for (qsizetype group : order)
        text += tally.groupEntry(group);

    text += u"\n## Interpretation\n\n"_s + interpretation + u'\n';
    return text;
}

} // namespace Reports
