#pragma once

#include "recording/WorkSample.h"

#include <QList>

// A run of samples that tell the same story: same app, state, window context
// and labels, each starting less than five seconds after the one before.
struct SessionRow
{
    qsizetype id = 0;       // its place in the list when it was opened
    QDateTime start;        // `at` of the first sample
    QDateTime end;          // `at` of the last sample (where that sample ended)
    QString app;
    QString state;
    double seconds = 0;     // the merged samples' seconds, added in order
    QString context;        // displayed document, else displayed title
    QString project;
    bool accessibility = false;
    QString staff;          // empty when the sample had none
    QString appContext;     // empty when the sample had none

    bool operator==(const SessionRow &) const = default;
};

// Sessions built one sample at a time, oldest first.
class Sessions
{
public:
    // `context` is the privacy display form of sessionContextSource(sample).
    void add(const WorkSample &sample, const QString &context);
    void clear() { m_rows.clear(); }
    const QList<SessionRow> &rows() const { return m_rows; }

private:
    QList<SessionRow> m_rows;
};

namespace Reports {

// What a session shows as its context: the document when the app reported
// one, else the window title (before the privacy filter).
const QString &sessionContextSource(const WorkSample &sample);

QList<SessionRow> sessions(const SampleList &samples);

} // namespace Reports
