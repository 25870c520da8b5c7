#pragma once

#include "recording/WorkSample.h"
#include "reports/TextIndex.h"

#include <QList>

// Foreground time under one admin label: a project or a staff label.
struct LabelTotal
{
    QString label;
    double seconds = 0;
    // Some of the time was only estimated: the input check had not succeeded.
    bool estimated = false;

    bool operator==(const LabelTotal &) const = default;
};

// Per-label totals of the samples the recorder writes for an application in
// front (the five recorder foreground states), taken one sample at a time.
// Locked, asleep, excluded and gap time never counts towards a label.
class LabelTotals
{
public:
    void add(const QString &label, const WorkSample &sample);
    void clear();

    // Most time first; equal totals keep the order in which their labels
    // first appeared.
    QList<LabelTotal> sorted() const;
    double seconds(const QString &label) const;

private:
    TextIndex m_labels;
    QList<LabelTotal> m_totals; // by the number of their label
};

namespace Reports {

// The staff label a sample carries; empty when it has none.
const QString &staffLabel(const WorkSample &sample);

// The non-empty project labels of the day, most time first.
QList<LabelTotal> projectTotals(const SampleList &samples);
// The foreground time of the samples that carry this staff label.
double staffTime(const SampleList &samples, const QString &staff);

} // namespace Reports
