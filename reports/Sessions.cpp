#include "reports/Sessions.h"

#include "recording/ContextPrivacy.h"

namespace {

// Samples that start this close to the previous one's start continue its
// session; a sample one second after the last is the ordinary case.
constexpr qint64 mergeWindowMs = 5000;

} // namespace

void Sessions::add(const WorkSample &sample, const QString &context)
{
    const QString &staff = sample.staffName ? *sample.staffName : QString();
    const QString &appContext = sample.appContext ? *sample.appContext : QString();
    if (!m_rows.isEmpty()) {
        SessionRow &last = m_rows.last();
        // A clock that went backwards gives a negative step, which still merges.
        if (last.app == sample.app && last.state == sample.state && last.context == context
            && last.project == sample.assignedProject && last.staff == staff && last.appContext == appContext
            && last.accessibility == sample.accessibility
            && sample.at.toMSecsSinceEpoch() - last.end.toMSecsSinceEpoch() < mergeWindowMs) {
            last.end = sample.at;
            last.seconds += sample.seconds;
            return;
        }
    }
    m_rows.append(SessionRow{m_rows.size(), sample.at, sample.at, sample.app, sample.state, sample.seconds, context,
                             sample.assignedProject, sample.accessibility, staff, appContext});
}

namespace Reports {

const QString &sessionContextSource(const WorkSample &sample)
{
    return sample.document.isEmpty() ? sample.title : sample.document;
}

QList<SessionRow> sessions(const SampleList &samples)
{
    Sessions sessions;
    for (const WorkSample &sample : samples)
        sessions.add(sample, ContextPrivacy::display(sessionContextSource(sample)));
    return sessions.rows();
}

} // namespace Reports
