/*
 * Builds one studio computer for screen tests: the fake platform in a scratch home, plus a test
 * studio that knows one staff account. On launch it adds an admin account, a server client and a
 * tracker wired to that client.
 */
#include "tests/ui/ScreenRig.h"

#include "tests/support/Awaited.h"
#include "tests/support/SampleMaker.h"

#include <QTest>

using namespace Qt::StringLiterals;

// home is declared before fake, so its path already exists when fake is built from it.
ScreenRig::ScreenRig() : fake(home.path(), localTime(u"2026-12-05 09:00:00"_s))
{
    studio.addAccount(staffEmail, staffPassword, u"staff"_s, u"Jo"_s);
    fake.settings.setValue(u"studioServerURL"_s, studio.address());
    fake.inputClock.allowed = true;
    fake.windowContext.isTrusted = true;
}

void ScreenRig::launch(bool preview)
{
    // The tracker refers to both the server client and the account, so it is destroyed before
    // either of them is replaced.
    tracker.reset();
    server.reset();
    account = std::make_unique<AdminAccount>(fake.clock, fake.secureStore, fake.secureRandom, fake.settings, prompt,
                                             preview);
    server = std::make_unique<StudioServer>(fake.platform, serverOptions());
    tracker = std::make_unique<Tracker>(fake.platform, *account, Tracker::Options{.preview = preview, .ownTimer = false});
    tracker->setServerExchange(server.get());
}

StudioServer::Options ScreenRig::serverOptions() const
{
    return {.timeout = std::chrono::seconds(20), .tls = studio.clientTls()};
}

void ScreenRig::setUpAdmin(AdminAccount &account)
{
    account.setAuthorisedNotice(true);
    QVERIFY(account.create(adminEmail, adminPassword, adminPassword));
}

void ScreenRig::pairAsStaff(StudioServer &server)
{
    // The test fails unless the pairing, made under the device name "Edit Bay 2", succeeds.
    QVERIFY(awaited(server.pairStaff(staffEmail, staffPassword, u"Edit Bay 2"_s)));
}
