#pragma once

#include "recording/WorkSample.h"

#include <QStringList>

#include <array>
#include <utility>
#include <vector>

// The seconds of each label in each 15-minute bin of one local day, and the
// label that dominates each bin. Labels are numbers from a TextIndex, so the
// bins compare integers rather than strings.
class Timeline
{
public:
    static constexpr int binCount = 96;
    static constexpr qint64 binMs = 15 * 60 * 1000;

    // The bin of a moment given as milliseconds since the day's start, or -1
    // when it lies outside the day. A moment before midnight belongs to the
    // day before, however close to midnight it is.
    static int bin(qint64 msSinceDayStart);

    void add(int bin, qsizetype label, double seconds);
    void clear();

    // Per bin, the name of the label with the most seconds (the first to
    // reach that total on a tie), or "none" for a bin without samples.
    QStringList winners(const QStringList &names) const;

private:
    // Each bin's labels in order of first appearance; a bin holds a handful.
    std::array<std::vector<std::pair<qsizetype, double>>, binCount> m_bins;
};

namespace Reports {

// A bin shows the app while someone is, or seems to be, at work in it, and
// the state otherwise (idle, locked, gaps, unverified input).
const QString &timelineLabel(const WorkSample &sample);

// The 96 labels of the local day that begins at dayStart.
QStringList timelineBins(const SampleList &samples, const QDateTime &dayStart);

} // namespace Reports
