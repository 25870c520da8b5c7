#pragma once

#include "access/AdminAccount.h"
#include "platform/fake/FakePlatform.h"
#include "recording/ServerExchange.h"
#include "recording/Tracker.h"
#include "tests/access/ScriptedApprovalPrompt.h"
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

    // Writes consent and the recording switch, then launches.
    Tracker &start(bool recording = true, Tracker::Options options = {});
    // Creates the admin account and the recorder from what the settings and
    // the store hold, as the program does at launch; again, it is a relaunch.
    Tracker &launch(Tracker::Options options = {});
    // Sets up the local admin, which leaves it unlocked.
    void setUpAdmin();
    // Moves the clock and ticks once.
    void tickAfter(double seconds);
    // The front app every following tick sees.
    void front(const QString &bundleId, const QString &name, qint64 pid = 42);
    QByteArray dayFile(const QString &day) const;

    ScratchHome home;
    platform::fake::FakePlatform fake;
    ScriptedApprovalPrompt prompt;
    std::unique_ptr<AdminAccount> admin;
    std::unique_ptr<Tracker> tracker;
};
