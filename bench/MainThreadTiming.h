#pragma once

#include <QCoreApplication>

#include <algorithm>
#include <ctime>

// CPU time of the calling thread, in nanoseconds.
inline qint64 threadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// On this virtual machine the thread CPU clock itself jumps now and then
// while the host runs something else: the largest jump in a second of busy
// looping is the noise under every single-event figure.
inline double clockNoiseMs()
{
    const qint64 start = threadCpuNs();
    qint64 previous = start;
    qint64 largest = 0;
    while (previous - start < 1'000'000'000) {
        const qint64 now = threadCpuNs();
        largest = std::max(largest, now - previous);
        previous = now;
    }
    return double(largest) / 1e6;
}

// Times every event the main thread handles, in the thread's own CPU time so
// that the machine pausing the thread does not count: the longest one is how
// long our work held the main thread at once (a tick, a listing delivered, a
// reply handled).
class TimingApplication final : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;
    qint64 longestNs = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const qint64 start = threadCpuNs();
        const bool handled = QCoreApplication::notify(receiver, event);
        longestNs = std::max(longestNs, threadCpuNs() - start);
        return handled;
    }
};
