#pragma once

#include "platform/fake/FakePlatform.h"
#include "platform/linux/LinuxPlatform.h"
#include "recording/Tracker.h"
#include "tests/support/LockedAdmin.h"
#include "tests/support/ScratchHome.h"

#include <memory>

// A recorder on the test's private X desktop: the real workspace, input
// clock and window probe; time, files, settings and session notices
// scripted, so each tick is one second later and never a gap.
struct DesktopRig
{
    // display as in $DISPLAY; empty means $DISPLAY itself.
    explicit DesktopRig(const QByteArray &display = {});

    // Writes consent and the recording switch, then creates the recorder.
    Tracker &start(double idleThreshold = 120);
    // One second later, one tick; the sample it wrote.
    WorkSample tick();

    ScratchHome home;
    platform::fake::FakePlatform fake;
    platform::linux_desktop::LinuxPlatform desktop;
    platform::Platform platform = fake.with(
        {.workspace = &desktop.workspace, .inputClock = &desktop.inputClock, .windowContext = &desktop.windowContext});
    LockedAdmin admin{fake};
    std::unique_ptr<Tracker> tracker;
};
