/*
 * Builds a synthetic recorder log for one day, one WorkSample per second, out of a fixed table of
 * time blocks. Each block gives a local start time, a length in minutes, an app, a state and the
 * titles and project to stamp. Blocks are expanded in table order, and the sequence stops at the
 * first sample that would fall after `end`. Unobserved-gap blocks become a single sample that
 * covers the whole block. Foreground-only fields are filled just for states that
 * SampleState::isRecorderForeground accepts.
 */
#include "tests/ui/StudioDay.h"

using namespace Qt::StringLiterals;

namespace {

// One stretch of the day. `start` and `minutes` place it on the local date of `end`, and the other
// fields are copied into every sample the stretch yields.
struct Block
{
    QString start; // local "HH:mm"
    int minutes;
    QString app;
    QString bundle;
    QString state;
    // A new entry is picked every 240 samples, so each title lasts four minutes before the list
    // wraps around. Every block lists at least one entry, even if it is an empty string, so the
    // modulo below never divides by zero.
    QStringList titles; // cycled every few minutes
    QString project;
    // Left true by every block but one. When it is false, samples keep an empty title while still
    // carrying the project and other foreground fields.
    bool accessibility = true;
};

} // namespace

SampleList studioDay(const QDateTime &end)
{
    const QString lightroom = u"Adobe Lightroom Classic"_s;
    const QString finalCut = u"Final Cut Pro"_s;
    const QString chrome = u"Google Chrome"_s;
    const QString active = SampleState::active;
    const QString idle = SampleState::idle;
    const QString wedding = u"Müller wedding"_s;
    const QString portraits = u"Studio portraits · Kessler"_s;
    // The blocks are in time order and each one starts exactly where the previous one ends. For
    // example, 08:47 plus 12 minutes is 08:59. The early return below relies on this order: once
    // one sample passes `end`, every later sample would too.
    const QList<Block> blocks{
        {u"08:47"_s, 12, u"Mail"_s, u"org.gnome.Evolution"_s, active, {u"Inbox (14) — studio@corvane.example"_s}, {}},
        {u"08:59"_s, 6, u"Finder"_s, u"org.gnome.Nautilus"_s, active, {u"Cards / Hochzeit Müller / Camera A"_s}, wedding},
        {u"09:05"_s, 95, lightroom, u"com.adobe.LightroomClassicCC7"_s, active,
         {u"Hochzeit Müller-Schmidt.lrcat — Library"_s, u"Hochzeit Müller-Schmidt.lrcat — Develop"_s}, wedding},
        {u"10:40"_s, 9, lightroom, u"com.adobe.LightroomClassicCC7"_s, idle, {u"Hochzeit Müller-Schmidt.lrcat — Develop"_s},
         wedding},
        {u"10:49"_s, 18, chrome, u"com.google.Chrome"_s, active,
         {u"Client gallery · Pixieset"_s, u"https://drive.example.com/d/shared-selects"_s}, wedding},
        {u"11:07"_s, 46, u"Adobe Photoshop 2026"_s, u"com.adobe.Photoshop"_s, active,
         {u"DSC_4821.psd @ 66.7% (Retouch, RGB/16)"_s, u"DSC_4907.psd @ 50% (Skin, RGB/16)"_s}, wedding},
        {u"11:53"_s, 14, u"Retouch4me Heal"_s, u"com.retouch4me.heal"_s, active, {QString()}, wedding},
        {u"12:07"_s, 8, u"Excluded"_s, QString(), SampleState::excluded, {QString()}, {}},
        {u"12:15"_s, 50, u"Locked"_s, QString(), SampleState::locked, {QString()}, {}},
        {u"13:05"_s, 6, u"Unobserved"_s, QString(), SampleState::unobservedGap, {QString()}, {}},
        {u"13:11"_s, 130, finalCut, u"com.apple.FinalCutApp"_s, active,
         {u"Highlights v3 — Müller Wedding"_s, u"Ceremony multicam"_s, u"Highlights v3 — Müller Wedding"_s}, wedding},
        {u"15:21"_s, 12, finalCut, u"com.apple.FinalCutApp"_s, idle, {u"Highlights v3 — Müller Wedding"_s}, wedding},
        {u"15:33"_s, 25, finalCut, u"com.apple.FinalCutApp"_s, SampleState::activeEstimated,
         {u"Export — Highlights v3"_s}, wedding},
        {u"15:58"_s, 10, u"Finder"_s, u"org.gnome.Nautilus"_s, SampleState::idleEstimated, {u"Deliveries"_s}, portraits},
        {u"16:08"_s, 42, lightroom, u"com.adobe.LightroomClassicCC7"_s, active,
         {u"Kessler Portraits.lrcat — Library"_s}, portraits, false},
        {u"16:50"_s, 16, chrome, u"com.google.Chrome"_s, SampleState::foregroundUnverified,
         {u"Kessler — proofing gallery"_s}, portraits},
        {u"17:06"_s, 60, finalCut, u"com.apple.FinalCutApp"_s, active, {u"Kessler — behind the scenes"_s}, portraits},
    };

    SampleList day;
    // All blocks are placed on the local calendar date of `end`. If `end` falls before the first
    // block's first second, the result is empty.
    const QDate date = end.toLocalTime().date();
    for (const Block &block : blocks) {
        const QDateTime start(date, QTime::fromString(block.start, u"HH:mm"_s), Qt::LocalTime);
        const bool gap = block.state == SampleState::unobservedGap;
        // A gap yields one sample, and every other block yields one sample per second. The
        // 12-minute mail block, for instance, gives 720 samples.
        const int seconds = gap ? 1 : block.minutes * 60;
        for (int i = 0; i < seconds; ++i) {
            WorkSample s;
            // Each second is stamped at its end, at start + i + 1. The first mail sample is
            // therefore 08:47:01 and the last is 08:59:00. A gap sample is stamped at the end of
            // its block and carries the whole length in `seconds`.
            s.at = start.addSecs(gap ? block.minutes * 60 : i + 1).toUTC();
            if (s.at > end)
                return day;
            s.seconds = gap ? block.minutes * 60 : 1;
            // Gap samples get no app name. Excluded and locked blocks keep their placeholder app
            // names.
            s.app = gap ? QString() : block.app;
            s.bundle = block.bundle;
            s.state = block.state;
            s.accessibility = block.accessibility;
            if (SampleState::isRecorderForeground(block.state)) {
                if (block.accessibility)
                    s.title = block.titles[(i / 240) % block.titles.size()];
                s.assignedProject = block.project;
                s.staffName = u"Jonas"_s;
                // Only plain active blocks record mouse time, on two seconds out of three. The
                // precedence is (state == active && i % 3) ? 1 : 0, so i = 0 gives 0 while i = 1
                // and i = 2 give 1.
                s.mouseSeconds = block.state == active && i % 3 ? 1 : 0;
                // Only blocks whose app is the shared finalCut string get this fixed library
                // context line, whatever their state among the foreground ones.
                if (block.app == finalCut)
                    s.appContext = u"Open FCP library (inferred from process files; active project unverified): "
                                   "/home/jonas/Movies/Müller Wedding.fcpbundle"_s;
            }
            day.append(std::move(s));
        }
    }
    return day;
}
