#pragma once

#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/FakeInputClock.h"
#include "platform/fake/FakeLoginItems.h"
#include "platform/fake/FakePanels.h"
#include "platform/fake/FakePaths.h"
#include "platform/fake/FakeProcessRunner.h"
#include "platform/fake/FakeSecureRandom.h"
#include "platform/fake/FakeSecureStore.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSessionMonitor.h"
#include "platform/fake/FakeWindowContext.h"
#include "platform/fake/FakeWorkspace.h"

#include <QSettings>

namespace platform::fake {

// The whole desktop, scripted: a test owns one and hands out `platform`.
// Settings live in an INI file in the given home folder.
struct FakePlatform
{
    explicit FakePlatform(const QString &home, QDateTime start)
        : clock(std::move(start)), paths(home),
          settings(home + QStringLiteral("/settings.ini"), QSettings::IniFormat),
          serviceManager(home + QStringLiteral("/.config/systemd/user"))
    {
    }

    FakeClock clock;
    FakePaths paths;
    QSettings settings;
    FakeWorkspace workspace;
    FakeInputClock inputClock;
    FakeWindowContext windowContext;
    FakeSessionMonitor sessionMonitor;
    FakeHost host;
    FakePanels panels;
    FakeProcessRunner processRunner;
    FakeLoginItems loginItems;
    FakeServiceManager serviceManager;
    FakeSecureStore secureStore;
    FakeSecureRandom secureRandom;
    // The same desktop with some facilities swapped for others, such as the
    // real ones of a test X server.
    struct Swaps
    {
        Clock *clock = nullptr;
        Workspace *workspace = nullptr;
        InputClock *inputClock = nullptr;
        WindowContext *windowContext = nullptr;
        SessionMonitor *sessionMonitor = nullptr;
        ServiceManager *serviceManager = nullptr;
    };
    Platform with(const Swaps &swaps)
    {
        return Platform{swaps.clock ? *swaps.clock : clock,
                        paths,
                        settings,
                        swaps.workspace ? *swaps.workspace : workspace,
                        swaps.inputClock ? *swaps.inputClock : inputClock,
                        swaps.windowContext ? *swaps.windowContext : windowContext,
                        swaps.sessionMonitor ? *swaps.sessionMonitor : sessionMonitor,
                        host,
                        panels,
                        processRunner,
                        loginItems,
                        swaps.serviceManager ? *swaps.serviceManager : serviceManager,
                        secureStore,
                        secureRandom};
    }

    Platform platform{clock,      paths,         settings,      workspace,  inputClock,
                      windowContext, sessionMonitor, host,       panels,     processRunner,
                      loginItems, serviceManager, secureStore, secureRandom};
};

} // namespace platform::fake
