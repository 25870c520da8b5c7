// Editing-library inspection: the recorder's side of asking which Final Cut
// libraries are open.
#include "recording/Tracker.h"

#include "recording/AppContextProbe.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr qint64 inspectionIntervalMs = 30'000;

} // namespace

void Tracker::inspectFinalCutLibrary(qint64 pid, const QDateTime &now)
{
    if (m_fcpInspectionInProgress)
        return;
    // The throttle counts from when an inspection starts, not when it ends.
    if (m_lastFcpInspection.isValid() && m_lastFcpInspection.msecsTo(now) < inspectionIntervalMs)
        return;
    m_lastFcpInspection = now;
    m_fcpInspectionInProgress = true;
    const platform::ProcessRunner &runner = m_platform.processRunner;
    QtConcurrent::run(&m_inspectionQueue, [pid, &runner] { return AppContextProbe::contextText(AppContextProbe::openFinalCutLibraries(pid, runner)); })
        .then(this, [this](const QString &context) {
            publish(m_fcpLibraryContext, context, &Tracker::fcpLibraryContextChanged);
            m_fcpInspectionInProgress = false;
        });
}
