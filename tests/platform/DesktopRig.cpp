#include "tests/platform/DesktopRig.h"

using namespace Qt::StringLiterals;

DesktopRig::DesktopRig(const QByteArray &display)
    : fake(home.path(), QDateTime::currentDateTimeUtc()), desktop(display)
{
}

Tracker &DesktopRig::start(double idleThreshold)
{
    fake.settings.setValue(u"consent"_s, true);
    fake.settings.setValue(u"running"_s, true);
    fake.settings.setValue(u"idleThreshold"_s, idleThreshold);
    tracker = std::make_unique<Tracker>(platform, admin.account, Tracker::Options{.ownTimer = false});
    return *tracker;
}

WorkSample DesktopRig::tick()
{
    fake.clock.advance(1);
    tracker->tick();
    return tracker->samples().constLast();
}
