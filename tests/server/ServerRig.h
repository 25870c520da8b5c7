#pragma once

#include "platform/fake/FakePlatform.h"
#include "server/StudioServer.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/StudioTestServer.h"

#include <memory>

// A server client on a scripted desktop in a scratch home, talking to a test
// studio server that it trusts through the run's own certificate authority.
struct ServerRig
{
    explicit ServerRig(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    ScratchHome home;
    platform::fake::FakePlatform fake;
    StudioTestServer studio;
    std::unique_ptr<StudioServer> server;
};
