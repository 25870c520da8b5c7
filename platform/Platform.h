#pragma once

class QSettings;

namespace platform {

class Clock;
class Host;
class InputClock;
class LoginItems;
class Panels;
class Paths;
class ProcessRunner;
class SecureRandom;
class SecureStore;
class ServiceManager;
class SessionMonitor;
class WindowContext;
class Workspace;

// Every facility of the desktop the program uses, built once in main() (or by a
// test) and handed to the objects that need them.
struct Platform
{
    Clock &clock;
    Paths &paths;
    QSettings &settings; // the per-user settings, one instance for the process
    Workspace &workspace;
    InputClock &inputClock;
    WindowContext &windowContext;
    SessionMonitor &sessionMonitor;
    Host &host;
    Panels &panels;
    ProcessRunner &processRunner;
    LoginItems &loginItems;
    ServiceManager &serviceManager;
    SecureStore &secureStore;
    SecureRandom &secureRandom;
};

} // namespace platform
