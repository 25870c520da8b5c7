/*
 * Builds `count` samples one second apart from `start`. Each field cycles through a fixed table on
 * its own period: apps hourly, titles every 1,800 samples, states every 600. The values come
 * purely from the index, so the same start and count always give the same list.
 */
#include "bench/RealisticDay.h"

using namespace Qt::StringLiterals;

SampleList realisticDay(const QDateTime &start, int count)
{
    // Six app and bundle pairs, each held for 600 samples, so the full cycle is 3,600.
    const QString apps[][2] = {{u"Final Cut Pro"_s, u"com.apple.FinalCutApp"_s},
                               {u"Safari"_s, u"com.apple.Safari"_s},
                               {u"Finder"_s, u"com.apple.finder"_s},
                               {u"Adobe Lightroom Classic"_s, u"com.adobe.LightroomClassicCC7"_s},
                               {u"Mail"_s, u"com.apple.mail"_s},
                               {u"Adobe Photoshop 2026"_s, u"com.adobe.Photoshop"_s}};
    QStringList titles;
    for (int i = 0; i < 40; ++i)
        titles << u"Highlights v%1 — Wedding Müller"_s.arg(i);
    QStringList documents;
    // Only every 20th sample carries a path, and the path changes every 3,000 samples.
    for (int i = 0; i < 4; ++i)
        documents << u"file:///Users/studio/Movies/Clients/2026/Hochzeit Müller-Schmidt/Raw Footage/Camera A/"
                     "Card %1/Private/M4ROOT/CLIP/C%2.MP4"_s.arg(i).arg(1000 + i);
    // Repeating `active` makes three of every five 120-sample blocks active, one idle and one
    // activeEstimated.
    const QString states[] = {SampleState::active, SampleState::active, SampleState::active, SampleState::idle,
                              SampleState::activeEstimated};

    SampleList day;
    day.reserve(count);
    for (int i = 0; i < count; ++i) {
        WorkSample s;
        s.at = start.addSecs(i);
        // Samples with i a multiple of 97, starting with i = 0, get this value instead of 1.0.
        s.seconds = i % 97 == 0 ? 1.0000419616699219 : 1.0;
        const int app = (i / 600) % 6;
        s.app = apps[app][0];
        s.bundle = apps[app][1];
        s.title = titles[(i / 45) % titles.size()];
        s.document = i % 20 == 0 ? documents[(i / 3000) % documents.size()] : QString();
        s.assignedProject = u"Müller wedding"_s;
        s.state = states[(i / 120) % 5];
        // Nonzero only for active samples with i divisible by 3. i = 3 is in block 0 (active) and
        // gets 1.0; i = 363 is in block 3 (idle) and gets 0.
        s.mouseSeconds = s.state == SampleState::active && i % 3 == 0 ? s.seconds : 0;
        s.accessibility = true;
        s.staffName = u"Jonas"_s;
        // Only during the first app's ten minutes of each hour, and only on every fourth sample.
        if (app == 0 && i % 4 == 0)
            s.appContext = u"Open FCP library (inferred from process files; active project unverified): "
                           "/Users/studio/Movies/Hochzeit Müller-Schmidt.fcpbundle"_s;
        day.append(std::move(s));
    }
    return day;
}
