/*
 * Adds seconds per label number into 96 fifteen-minute bins and picks each bin's label with most
 * seconds. timelineBins numbers labels through a TextIndex, whose texts then name the winners by
 * the same numbers.
 */
#include "reports/Timeline.h"

#include "reports/TextIndex.h"

using namespace Qt::StringLiterals;

int Timeline::bin(qint64 msSinceDayStart)
{
    if (msSinceDayStart < 0)
        return -1;
    // For example, 3,600,000 ms (one hour in) gives bin 4; 86,400,000 ms gives 96 and so -1.
    const qint64 index = msSinceDayStart / binMs;
    return index < binCount ? int(index) : -1;
}

void Timeline::add(int bin, qsizetype label, double seconds)
{
    // The bin comes from bin() and is not -1; a linear scan suits the few labels of a bin.
    std::vector<std::pair<qsizetype, double>> &labels = m_bins[size_t(bin)];
    for (auto &[id, total] : labels) {
        if (id == label) {
            total += seconds;
            return;
        }
    }
    labels.emplace_back(label, seconds);
}

void Timeline::clear()
{
    for (auto &labels : m_bins)
        labels.clear();
}

QStringList Timeline::winners(const QStringList &names) const
{
    static const QString none = u"none"_s;
    QStringList result;
    result.reserve(binCount);
    for (const auto &labels : m_bins) {
        if (labels.empty()) {
            result.append(none);
            continue;
        }
        auto best = labels.begin();
        for (auto it = labels.begin() + 1; it != labels.end(); ++it) {
            // A strict comparison keeps the earlier label when totals tie.
            if (it->second > best->second)
                best = it;
        }
        // The label number indexes names, so names must come from the TextIndex that numbered the
        // labels.
        result.append(names[best->first]);
    }
    return result;
}

namespace Reports {

const QString &timelineLabel(const WorkSample &sample)
{
    const bool atWork = sample.state == SampleState::active || sample.state == SampleState::activeEstimated;
    return atWork ? sample.app : sample.state;
}

QStringList timelineBins(const SampleList &samples, const QDateTime &dayStart)
{
    const qint64 start = dayStart.toMSecsSinceEpoch();
    TextIndex labels;
    Timeline timeline;
    for (const WorkSample &sample : samples) {
        // A sample lands in the bin of its start, with all its seconds, even if it runs past that
        // bin's end.
        const int bin = Timeline::bin(sample.at.toMSecsSinceEpoch() - start);
        if (bin >= 0)
            timeline.add(bin, labels.add(timelineLabel(sample)), sample.seconds);
    }
    return timeline.winners(labels.texts());
}

} // namespace Reports
