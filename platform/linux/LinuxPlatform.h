#pragma once

#include "platform/Platform.h"
#include "platform/AppIdentifier.h"
#include "platform/linux/AppResolver.h"
#include "platform/linux/DesktopPanels.h"
#include "platform/linux/InstalledProgram.h"
#include "platform/linux/LinuxHost.h"
#include "platform/linux/LinuxWindowContext.h"
#include "platform/linux/LogindSessionMonitor.h"
#include "platform/linux/OpenSslRandom.h"
#include "platform/linux/QtProcessRunner.h"
#include "platform/linux/SecretServiceStore.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/SystemdUserServices.h"
#include "platform/linux/X11InputClock.h"
#include "platform/linux/X11Workspace.h"
#include "platform/linux/XdgAutostart.h"
#include "platform/linux/XdgPaths.h"

#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

namespace platform::linux_desktop {

// The whole Linux desktop, built once in main(): one X connection shared by
// the workspace and the window probe, a second one for the input listener,
// and the system and session buses. Each part degrades on its own when its
// display or bus is missing.
struct LinuxPlatform
{
    explicit LinuxPlatform(const QByteArray &display = {}, QDBusConnection systemBus = QDBusConnection::systemBus(),
                           QDBusConnection sessionBus = QDBusConnection::sessionBus())
        : x(display), activeWindow(x), resolver(desktopEntries, ProcessFacts(), ::getpid()),
          workspace(x, activeWindow, resolver), inputClock(display), windowContext(x, activeWindow, sessionBus),
          sessionMonitor(systemBus, sessionBus), host(systemBus),
          loginItems(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/autostart/"_qs
                         + AppIdentifier + u".desktop"_qs,
                     installedExecutable(), runningInstalledCopy())
    {
    }

    SystemClock clock;
    XdgPaths paths;
    QSettings settings;
    X11Connection x;
    X11ActiveWindow activeWindow;
    DesktopEntries desktopEntries;
    AppResolver resolver;
    X11Workspace workspace;
    X11InputClock inputClock;
    LinuxWindowContext windowContext;
    LogindSessionMonitor sessionMonitor;
    LinuxHost host;
    DesktopPanels panels;
    QtProcessRunner processRunner;
    XdgAutostart loginItems;
    SystemdUserServices serviceManager;
    SecretServiceStore secureStore;
    OpenSslRandom secureRandom;
    Platform platform{clock,  paths,         settings,    workspace,      inputClock,  windowContext, sessionMonitor,
                      host,   panels,        processRunner, loginItems,   serviceManager, secureStore, secureRandom};
};

} // namespace platform::linux_desktop
