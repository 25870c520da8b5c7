#include "tests/platform/DesktopRig.h"

using namespace Qt::StringLiterals;

DesktopRig::DesktopRig(const QByteArray &display)
    : clock(QDateTime::currentDateTimeUtc()), paths(home.path()),
      settings(home.file(u"settings.ini"_s), QSettings::IniFormat), desktop(display)
{
}

Tracker &DesktopRig::start(double idleThreshold)
{
    settings.setValue(u"consent"_s, true);
    settings.setValue(u"running"_s, true);
    settings.setValue(u"idleThreshold"_s, idleThreshold);
    tracker = std::make_unique<Tracker>(platform, Tracker::Options{.ownTimer = false});
    return *tracker;
}

WorkSample DesktopRig::tick()
{
    clock.advance(1);
    tracker->tick();
    return tracker->samples().constLast();
}
