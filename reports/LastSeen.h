#pragma once

#include "recording/WorkSample.h"
#include "reports/TextIndex.h"

#include <QList>

#include <optional>

// When an application was last in a sample, and the last window or
// document context it showed.
struct AppLastSeen
{
    QDateTime at;    // `at` of its latest sample in list order
    QString context; // the latest non-empty context; empty when it never showed one

    bool operator==(const AppLastSeen &) const = default;
};

// Last sightings per application, taken one sample at a time.
class LastSeen
{
public:
    // `context` is the display form the sample's session shows.
    void add(const WorkSample &sample, const QString &context);
    void clear();
    std::optional<AppLastSeen> of(const QString &app) const;

private:
    TextIndex m_apps;
    QList<AppLastSeen> m_seen; // by the number of their app
};

namespace Reports {

std::optional<AppLastSeen> lastSeen(const SampleList &samples, const QString &app);

} // namespace Reports
