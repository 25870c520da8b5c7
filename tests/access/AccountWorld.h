#pragma once

#include "access/AdminAccount.h"
#include "access/Credential.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeSecureRandom.h"
#include "tests/access/ScriptedApprovalPrompt.h"
#include "tests/support/ScratchHome.h"

#include <QSettings>

#include <memory>

// What an AdminAccount lives on, in a scratch home: a fake clock and random
// source, a settings file, a scripted approval prompt and the secure store
// under test. launch() starts the account as the program does; calling it
// again is a relaunch that reads everything back from the store and the file.
class AccountWorld
{
public:
    static const QString adminEmail;
    static const QString password;
    static const platform::SecureStore::Query credentialItem;
    static const platform::SecureStore::Query rememberedItem;

    // Clears the store's admin items, so a real keyring starts every test empty.
    explicit AccountWorld(std::unique_ptr<platform::SecureStore> store);

    AdminAccount &launch(bool preview = false);
    AdminAccount &account() { return *m_account; }

    // Launches and sets up the admin with adminEmail and password.
    AdminAccount &setUp();

    // The settings as a fresh reader finds them in the file.
    QVariant setting(const QString &key) const;
    QString settingsPath() const { return home.file(QStringLiteral("config/quillmere.ini")); }
    Credential storedCredential() const;
    bool hasRememberedSignIn() const;

    ScratchHome home;
    platform::fake::FakeClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC)};
    platform::fake::FakeSecureRandom random;
    ScriptedApprovalPrompt prompt;
    std::unique_ptr<platform::SecureStore> store;

private:
    std::unique_ptr<AdminAccount> m_account;
    std::unique_ptr<QSettings> m_settings;
};
