/*
 * Sums the seconds of samples whose state equals the word exactly; zero when none match.
 */
#include "reports/StateTime.h"

namespace Reports {

double stateTime(const SampleList &samples, const QString &state)
{
    double seconds = 0;
    for (const WorkSample &sample : samples) {
        if (sample.state == state)
            seconds += sample.seconds;
    }
    return seconds;
}

} // namespace Reports
