/*
 * Keeps running totals of recorded samples: overall and mouse seconds, per-state and per-staff
 * seconds in code-point-ordered maps, and per-group foreground figures in order of first
 * appearance. add keeps the map entry or group index found for the last state, staff label and
 * group key, so a run of matching samples skips building and looking up keys. groupOf hands out
 * group numbers and keeps m_groupEntries aligned with m_groups. groupEntry renders a group's lines
 * on demand, and add nulls that text whenever the group receives seconds.
 */
#include "reports/ReportTally.h"

#include "reports/GroupKey.h"
#include "reports/Reports.h"

using namespace Qt::StringLiterals;

bool ReportTally::CodePointLess::operator()(const QString &a, const QString &b) const
{
    // Units below U+D800 keep their value, U+E000..U+FFFF move down by 0x800 and surrogates move
    // above them: U+FFFD ranks 0xF7FD while a high surrogate 0xD83D ranks 0xF83D, so the pair
    // sorts after it.
    const auto rank = [](char16_t c) -> int { return c < 0xD800 ? c : c >= 0xE000 ? c - 0x800 : c + 0x2000; };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return rank(x) < rank(y);
    }
    // With equal common units the shorter string comes first, and equal strings compare false both
    // ways.
    return a.size() < b.size();
}

void ReportTally::add(const WorkSample &sample)
{
    if (!m_firstAt)
        m_firstAt = sample.at;
    m_recorded += sample.seconds;
    m_mouse += sample.mouseSeconds;
    // The first sample finds a null pointer and always looks up its state.
    if (!m_stateTotal || m_lastState != sample.state) {
        m_lastState = sample.state;
        m_stateTotal = &m_states[sample.state]; // map nodes never move
    }
    *m_stateTotal += sample.seconds;
    // States and overall totals take every sample; staff and group totals take foreground-observed
    // ones only.
    if (!SampleState::isForegroundObserved(sample.state))
        return;

    // The outer optional is empty before the first staff lookup, so a sample with no staff name is
    // told apart from no sample yet.
    if (!m_staffTotal || *m_lastStaff != sample.staffName) {
        m_lastStaff = sample.staffName;
        m_staffTotal = &m_staff[Reports::staffLabelKey(sample)];
    }
    *m_staffTotal += sample.seconds;
    // The group key is rebuilt only when a key field differs from the last sample that built one.
    if (!m_lastGroupSample || !Reports::sameGroupKeyFields(*m_lastGroupSample, sample)) {
        m_lastGroupSample = sample;
        m_group = groupOf(Reports::reportGroupKey(sample, m_memo));
    }

    // A null text marks the group's entry out of date so groupEntry writes it again.
    m_groupEntries[m_group] = QString();
    Group &group = m_groups[m_group];
    group.total += sample.seconds;
    // Other foreground states count towards total and mouse only.
    if (sample.state == SampleState::active)
        group.active += sample.seconds;
    else if (sample.state == SampleState::activeEstimated)
        group.activeEstimated += sample.seconds;
    else if (sample.state == SampleState::idleEstimated)
        group.idleEstimated += sample.seconds;
    else if (sample.state == SampleState::foregroundUnverified || sample.state == SampleState::inputPermissionMissing)
        group.unverified += sample.seconds;
    group.mouse += sample.mouseSeconds;
}

qsizetype ReportTally::groupOf(const QString &key)
{
    auto it = m_groupIndex.constFind(key);
    if (it == m_groupIndex.constEnd()) {
        // A new key takes the next index, and a null entry slot is appended with its group so both
        // lists keep the same indexes.
        it = m_groupIndex.insert(key, m_groups.size());
        m_groups.append(Group{key});
        m_groupEntries.append(QString());
    }
    return *it;
}

const QString &ReportTally::groupEntry(qsizetype index) const
{
    // The index must name an existing group; the cache is mutable, so a const call may write it.
    QString &entry = m_groupEntries[index];
    // A written entry always starts with "- " and is never null.
    if (entry.isNull()) {
        const Group &group = m_groups[index];
        using Reports::duration;
        entry = u"- "_s + Reports::singleLine(group.key) + u"\n  Foreground observed: "_s + duration(group.total)
            + u"; active verified: "_s + duration(group.active) + u"; estimated active: "_s
            + duration(group.activeEstimated) + u"; estimated idle: "_s + duration(group.idleEstimated)
            + u"; idle unverified: "_s + duration(group.unverified) + u"; mouse: "_s + duration(group.mouse) + u'\n';
    }
    return entry;
}
