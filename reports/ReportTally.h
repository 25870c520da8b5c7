#pragma once

#include "recording/WorkSample.h"
#include "reports/DisplayMemo.h"

#include <QHash>

#include <map>
#include <optional>

// Everything the Markdown report adds up, kept one sample at a time: the
// recorder tallies its day as it goes, so the report it rewrites every minute
// costs the number of groups, not the length of the day.
class ReportTally
{
public:
    // Unicode code-point order: UTF-16 order except that characters beyond
    // the basic plane (surrogate pairs) sort after U+E000..U+FFFF, as they should.
    struct CodePointLess
    {
        bool operator()(const QString &a, const QString &b) const;
    };

    // One app / project group of foreground time.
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

    void add(const WorkSample &sample);

    std::optional<QDateTime> firstAt() const { return m_firstAt; }
    double recorded() const { return m_recorded; }
    double mouse() const { return m_mouse; }
    const std::map<QString, double, CodePointLess> &states() const { return m_states; }
    const std::map<QString, double, CodePointLess> &staff() const { return m_staff; }
    // In order of first appearance.
    const QList<Group> &groups() const { return m_groups; }
    // A group's two lines of the report. Written once and kept until the
    // group grows again: a minute adds to few of a day's groups.
    const QString &groupEntry(qsizetype group) const;

private:
    qsizetype groupOf(const QString &key);

    std::optional<QDateTime> m_firstAt;
    double m_recorded = 0;
    double m_mouse = 0;
    std::map<QString, double, CodePointLess> m_states;
    std::map<QString, double, CodePointLess> m_staff;
    QList<Group> m_groups;
    mutable QList<QString> m_groupEntries; // null while not written or out of date
    QHash<QString, qsizetype> m_groupIndex;
    DisplayMemo m_memo;

    // Consecutive samples mostly share their state, staff label and group: the
    // entries found for the last change serve until the next one, so no key
    // is built or searched for meanwhile. Copies, not pointers: the samples
    // live in a list that may move as it grows.
    QString m_lastState;
    double *m_stateTotal = nullptr;
    std::optional<std::optional<QString>> m_lastStaff;
    double *m_staffTotal = nullptr;
    std::optional<WorkSample> m_lastGroupSample;
    qsizetype m_group = -1;
};
