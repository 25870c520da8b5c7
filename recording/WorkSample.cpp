#include "recording/WorkSample.h"

namespace SampleState {

bool isRecorderForeground(const QString &state)
{
    return state == active || state == idle || state == activeEstimated || state == idleEstimated
        || state == foregroundUnverified;
}

bool isForegroundObserved(const QString &state)
{
    return isRecorderForeground(state) || state == inputPermissionMissing;
}

} // namespace SampleState
