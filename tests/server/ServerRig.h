#pragma once

#include "access/AdminAccount.h"
#include "platform/fake/FakePlatform.h"
#include "recording/Tracker.h"
#include "server/StudioServer.h"
#include "tests/access/ScriptedApprovalPrompt.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/StudioTestServer.h"

#include <memory>

// One machine of the studio: its own home, settings, secure store and server
// client, which trusts the test studio through the run's certificate authority.
struct StudioMachine
{
    StudioMachine(const StudioTestServer &studio, std::chrono::milliseconds timeout,
                  std::chrono::milliseconds deadline = std::chrono::minutes(2));

    // The log folder, created.
    QString logFolder() const;
    QString logPath(const QString &day) const { return logFolder() + u'/' + day + QStringLiteral(".jsonl"); }
    // Appends the lines of `count` samples a second apart, the first at
    // `from`, to the day's log; returns what was appended.
    QByteArray appendSamples(const QString &day, const QDateTime &from, int count) const;
    QString setting(const QString &key) const { return fake.settings.value(key).toString(); }

    // The recorder of this machine, consent given and recording, with no
    // local admin; the test drives its ticks.
    std::unique_ptr<Tracker> recorder(ServerExchange &exchange);

    ScratchHome home;
    platform::fake::FakePlatform fake;
    ScriptedApprovalPrompt prompt;
    AdminAccount admin;
    std::unique_ptr<StudioServer> server;
};

// A test studio server that knows one admin and one staff account, and the
// machine under test.
struct ServerRig
{
    static inline const QString adminEmail = QStringLiteral("owner@studio.test");
    static inline const QString adminPassword = QStringLiteral("correct horse battery");
    static inline const QString staffEmail = QStringLiteral("jo@studio.test");
    static inline const QString staffPassword = QStringLiteral("jo's own twelve");

    explicit ServerRig(std::chrono::milliseconds timeout = std::chrono::seconds(20),
                       std::chrono::milliseconds deadline = std::chrono::minutes(2));

    // Another machine of the same studio.
    std::unique_ptr<StudioMachine> anotherMachine() const;
    // Each fails the calling test when it does not work.
    static bool pairAsStaff(StudioMachine &machine);
    static bool signInAsAdmin(StudioMachine &machine);

    StudioTestServer studio;
    const std::chrono::milliseconds timeout;
    const std::chrono::milliseconds deadline;
    StudioMachine machine;
    StudioServer &server; // the machine's client
};
