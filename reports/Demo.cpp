#include "reports/Demo.h"

using namespace Qt::StringLiterals;

namespace Demo {

// Builds the preview day from a table of spans, one sample per span. All samples share one demo
// bundle and project label, and the Final Cut Pro spans get their own window title.
SampleList samples(const QDateTime &now)
{
    struct Span
    {
        QString app;
        QString state;
        double seconds;
        double mouseSeconds;
    };
    const QString finalCut = u"Final Cut Pro"_s;
    const Span spans[] = {
        {finalCut, SampleState::active, 15000, 5400},
        {finalCut, SampleState::idle, 3000, 0},
        {u"Lightroom"_s, SampleState::active, 3600, 900},
        {u"Lightroom"_s, SampleState::idle, 600, 0},
        {u"Finder"_s, SampleState::active, 1800, 180},
        {u"Finder"_s, SampleState::idle, 600, 0},
        {u"Locked"_s, SampleState::locked, 2400, 0},
    };
    double total = 0;
    for (const Span &span : spans)
        total += span.seconds;

    SampleList day;
    // Starts 27,000 s (7.5 h) before now. Each span moves the cursor before stamping, so a sample
    // carries its span's end, and the last one lands exactly on now.
    QDateTime cursor = now.addMSecs(-qint64(total * 1000));
    for (const Span &span : spans) {
        cursor = cursor.addMSecs(qint64(span.seconds * 1000));
        WorkSample s;
        s.at = cursor;
        s.seconds = span.seconds;
        s.app = span.app;
        s.bundle = u"demo"_s;
        s.title = span.app == finalCut ? u"Highlights v3 (demo)"_s : u"Demo window"_s;
        s.assignedProject = u"Sample wedding / manually assigned"_s;
        s.state = span.state;
        s.mouseSeconds = span.mouseSeconds;
        day.append(std::move(s));
    }
    return day;
}

} // namespace Demo
