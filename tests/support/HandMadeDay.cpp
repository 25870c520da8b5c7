#include "tests/support/HandMadeDay.h"

#include "tests/support/SampleMaker.h"

using namespace Qt::StringLiterals;

namespace {

WorkSample sample(const QString &time, const QString &app, const QString &state, double seconds)
{
    WorkSample s;
    s.at = localTime(u"2026-12-05 "_s + time);
    s.app = app;
    s.state = state;
    s.seconds = seconds;
    return s;
}

// A state the recorder writes when nobody's app is in front: no context, no labels.
WorkSample away(const QString &time, const QString &app, const QString &state, double seconds)
{
    WorkSample s = sample(time, app, state, seconds);
    s.accessibility = true;
    return s;
}

} // namespace

SampleList handMadeDay()
{
    WorkSample cut = foregroundSample(localTime(u"2026-12-05 09:00:00"_s));
    cut.seconds = 600;
    cut.mouseSeconds = 600;
    cut.title = u"Highlights \"Final\"\nv3"_s;
    cut.document = u"https://alice:secret@review.example.com/cut/42?token=abc#t=10"_s;
    cut.appContext = u"Open FCP library (inferred from process files; active project unverified): "
                     "/Users/a/Movies/Wedding.fcpbundle"_s;

    WorkSample cutLater = cut;
    cutLater.at = localTime(u"2026-12-05 09:10:00"_s);
    cutLater.seconds = 300;
    cutLater.mouseSeconds = 0;

    WorkSample cutIdle = cutLater;
    cutIdle.at = localTime(u"2026-12-05 09:15:00"_s);
    cutIdle.state = SampleState::idle;
    cutIdle.seconds = 120;

    WorkSample browse = sample(u"09:17:00"_s, u"Safari"_s, SampleState::activeEstimated, 200);
    browse.bundle = u"com.apple.Safari"_s;
    browse.title = u"=HYPERLINK(\"http://x.example\")"_s;
    browse.accessibility = true;
    browse.staffName = u"bob"_s;

    WorkSample browseIdle = browse;
    browseIdle.at = localTime(u"2026-12-05 09:20:00"_s);
    browseIdle.state = SampleState::idleEstimated;
    browseIdle.seconds = 100.25;
    browseIdle.mouseSeconds = 0.5;

    WorkSample terminal = sample(u"09:22:00"_s, u"Terminal"_s, SampleState::foregroundUnverified, 50);
    terminal.bundle = u"org.gnome.Terminal"_s;
    terminal.staffName = u""_s;

    // An older log's state; without any staff label at all.
    WorkSample terminalOld = terminal;
    terminalOld.at = localTime(u"2026-12-05 09:23:00"_s);
    terminalOld.state = SampleState::inputPermissionMissing;
    terminalOld.seconds = 25;
    terminalOld.staffName.reset();

    return {cut,
            cutLater,
            cutIdle,
            browse,
            browseIdle,
            terminal,
            terminalOld,
            away(u"09:53:00"_s, u"Locked"_s, SampleState::locked, 1800),
            away(u"10:53:00"_s, u"Sleep"_s, SampleState::sleep, 3600),
            // A clock that stepped back leaves a negative stretch in a log.
            away(u"10:53:10"_s, u"Excluded"_s, SampleState::excluded, -2.5),
            sample(u"12:53:10"_s, QString(), SampleState::unobservedGap, 7200.5)};
}
