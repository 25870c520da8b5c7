#pragma once

#include "platform/fake/FakePlatform.h"
#include "recording/ServerExchange.h"
#include "recording/Tracker.h"
#include "tests/support/ScratchHome.h"

#include <memory>

// Counts the exchanges the recorder starts.
struct CountingExchange final : ServerExchange
{
    bool paired = true;
    int started = 0;
    bool staffPaired() const override { return paired; }
    bool adminDevicePaired() const override { return false; }
    void startExchange(Tracker &) override { ++started; }
};

// A recorder on a scripted desktop in a scratch home, driven tick by tick.
struct TrackerRig
{
    explicit TrackerRig(const QDateTime &start);

    // Writes consent and the recording switch, then creates the recorder.
    Tracker &start(bool recording = true, Tracker::Options options = {});
    // Moves the clock and ticks once.
    void tickAfter(double seconds);
    // The front app every following tick sees.
    void front(const QString &bundleId, const QString &name, qint64 pid = 42);
    QByteArray dayFile(const QString &day) const;

    ScratchHome home;
    platform::fake::FakePlatform fake;
    std::unique_ptr<Tracker> tracker;
};
