#pragma once

class AdminAccount;
class DashboardState;
class StudioServer;
class Tracker;

namespace platform {
struct Platform;
} // namespace platform

// The long-lived objects every page of the dashboard reads and acts on, and
// the window's own choices.
struct DashboardContext
{
    Tracker &tracker;
    AdminAccount &account;
    StudioServer &server;
    platform::Platform &platform;
    DashboardState &state;
};
