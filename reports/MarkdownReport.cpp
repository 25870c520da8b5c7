#include "reports/MarkdownReport.h"

#include "reports/DisplayMemo.h"
#include "reports/GroupKey.h"
#include "reports/Reports.h"

#include <QTimeZone>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace Reports {
namespace {

// Unicode code-point order: UTF-16 order except that characters beyond the
// basic plane (surrogate pairs) sort after U+E000..U+FFFF, as they should.
struct CodePointLess
{
    bool operator()(const QString &a, const QString &b) const
    {
        const auto rank = [](char16_t c) -> int { return c < 0xD800 ? c : c >= 0xE000 ? c - 0x800 : c + 0x2000; };
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t x = a[i].unicode();
            const char16_t y = b[i].unicode();
            if (x != y)
                return rank(x) < rank(y);
        }
        return a.size() < b.size();
    }
};

// Recorded texts (window titles, labels, states from a copied log) may hold
// line breaks; in a Markdown line each would start a line of its own, which
// could pass for a heading or a figure of the report. A carriage return ends a
// Markdown line just as a line feed does.
QString singleLine(QString text)
{
    return text.replace(u'\n', u' ').replace(u'\r', u' ');
}

struct Group
{
    QString key;
    double total = 0;
    double active = 0;
    double activeEstimated = 0;
    double idleEstimated = 0;
    double unverified = 0; // foreground-unverified and input-permission-missing
    double mouse = 0;
};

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

// Everything the report adds up, taken in one pass over the day.
class Tally
{
public:
    void add(const WorkSample &sample)
    {
        recorded += sample.seconds;
        mouse += sample.mouseSeconds;
        // Consecutive samples mostly share their state, staff label and
        // group; the previous sample's entries then serve without building a
        // key or searching for it again.
        if (!m_previous || m_previous->state != sample.state)
            m_stateTotal = &states[sample.state];
        *m_stateTotal += sample.seconds;
        m_previous = &sample;
        if (!SampleState::isForegroundObserved(sample.state))
            return;

        if (!m_previousForeground || m_previousForeground->staffName != sample.staffName)
            m_staffTotal = &staff[staffLabelKey(sample)];
        *m_staffTotal += sample.seconds;
        if (!m_previousForeground || !sameGroupKeyFields(*m_previousForeground, sample))
            m_group = groupOf(reportGroupKey(sample, m_memo));
        m_previousForeground = &sample;

        Group &group = groups[m_group];
        group.total += sample.seconds;
        if (sample.state == SampleState::active)
            group.active += sample.seconds;
        else if (sample.state == SampleState::activeEstimated)
            group.activeEstimated += sample.seconds;
        else if (sample.state == SampleState::idleEstimated)
            group.idleEstimated += sample.seconds;
        else if (sample.state == SampleState::foregroundUnverified
                 || sample.state == SampleState::inputPermissionMissing)
            group.unverified += sample.seconds;
        group.mouse += sample.mouseSeconds;
    }

    double recorded = 0;
    double mouse = 0;
    std::map<QString, double, CodePointLess> states;
    std::map<QString, double, CodePointLess> staff;
    QList<Group> groups; // in order of first appearance

private:
    qsizetype groupOf(const QString &key)
    {
        auto it = m_groupIndex.constFind(key);
        if (it == m_groupIndex.constEnd()) {
            it = m_groupIndex.insert(key, groups.size());
            groups.append(Group{key});
        }
        return *it;
    }

    QHash<QString, qsizetype> m_groupIndex;
    DisplayMemo m_memo;
    // Samples of the list being added up, which outlives the tally.
    const WorkSample *m_previous = nullptr;
    const WorkSample *m_previousForeground = nullptr;
    double *m_stateTotal = nullptr;
    double *m_staffTotal = nullptr;
    qsizetype m_group = -1;
};

} // namespace

QString markdown(const SampleList &samples, const QString &deviceName)
{
    Tally tally;
    for (const WorkSample &sample : samples)
        tally.add(sample);
    QList<Group> &groups = tally.groups;
    // Largest group first; equal totals keep their order of first appearance.
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.total > b.total; });

    const QString date = day(samples.isEmpty() ? QDateTime::currentDateTime() : samples.constFirst().at);
    QString text = u"# Corvane Studio\n\nDevice: "_s + singleLine(deviceName) + u"\nDate: "_s + date
        + u"\nTime zone: "_s + QString::fromUtf8(QTimeZone::systemTimeZoneId()) + u"\n\n"_s;
    text += u"Recorded: "_s + duration(tally.recorded) + u"\nMouse movement samples: "_s + duration(tally.mouse) + u"\n\n"_s;

    text += u"## Recorded states\n\n"_s;
    for (const auto &[state, seconds] : tally.states)
        text += u"- "_s + singleLine(state) + u": "_s + duration(seconds) + u'\n';

    text += u"\n## Staff labels (local Mac only)\n\n"_s;
    for (const auto &[label, seconds] : tally.staff)
        text += u"- "_s + singleLine(label) + u": "_s + duration(seconds) + u" foreground observed\n"_s;

    text += u"\n## App / project activity\n\n"_s;
    for (const Group &group : groups) {
        text += u"- "_s + singleLine(group.key) + u"\n  Foreground observed: "_s + duration(group.total)
            + u"; active verified: "_s + duration(group.active) + u"; estimated active: "_s
            + duration(group.activeEstimated) + u"; estimated idle: "_s + duration(group.idleEstimated)
            + u"; idle unverified: "_s + duration(group.unverified) + u"; mouse: "_s + duration(group.mouse)
            + u'\n';
    }

    text += u"\n## Interpretation\n\n"_s + interpretation + u'\n';
    return text;
}

} // namespace Reports
