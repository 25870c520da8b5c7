#pragma once

#include "access/AdminAccount.h"
#include "platform/fake/FakePlatform.h"
#include "recording/Tracker.h"
#include "server/StudioServer.h"
#include "tests/access/ScriptedApprovalPrompt.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/StudioTestServer.h"

#include <memory>

// A computer of the studio on a scripted desktop, with the three objects the
// screens show, made as the program makes them; its server client talks to a
// test studio that knows one staff login.
struct ScreenRig
{
    static inline const QString adminEmail = QStringLiteral("admin@studio.example");
    static inline const QString adminPassword = QStringLiteral("correct horse battery");
    static inline const QString staffEmail = QStringLiteral("jo@studio.test");
    static inline const QString staffPassword = QStringLiteral("jo's own twelve");

    ScreenRig();

    // Creates the account, the server client and the recorder from what the
    // settings and the secure store hold; again, it is a relaunch.
    void launch(bool preview = false);
    // The server client's options: trust in the test studio.
    StudioServer::Options serverOptions() const;

    // Sets up the local admin, which leaves the dashboard unlocked.
    static void setUpAdmin(AdminAccount &account);
    void setUpAdmin() { setUpAdmin(*account); }
    // Pairs this computer with the staff login; fails the test if it does not work.
    static void pairAsStaff(StudioServer &server);
    void pairAsStaff() { pairAsStaff(*server); }

    StudioTestServer studio;
    ScratchHome home;
    platform::fake::FakePlatform fake;
    ScriptedApprovalPrompt prompt;
    std::unique_ptr<AdminAccount> account;
    std::unique_ptr<StudioServer> server;
    std::unique_ptr<Tracker> tracker;
};
