/*
 * Builds the AccountWorld test fixture: fixed identities and secure-store queries, a launch() that
 * rebuilds the settings object and the account on each call, and readers that check what the
 * account left in the settings file and the store. setUp() and storedCredential() stop the whole
 * run with qFatal when they cannot deliver, so later checks never run on a half-built admin.
 */
#include "tests/access/AccountWorld.h"

#include <QTest>

using namespace Qt::StringLiterals;

const QString AccountWorld::adminEmail = u"admin@studio.example"_s;
const QString AccountWorld::password = u"correct horse battery"_s;
const platform::SecureStore::Query AccountWorld::credentialItem{u"studio.corvane.recorder.admin"_s, u"local-admin"_s};
const platform::SecureStore::Query AccountWorld::rememberedItem{u"studio.corvane.recorder.remembered-admin"_s,
                                                                u"local-admin"_s};

AccountWorld::AccountWorld(std::unique_ptr<platform::SecureStore> secureStore) : store(std::move(secureStore))
{
    store->remove(credentialItem);
    store->remove(rememberedItem);
}

AdminAccount &AccountWorld::launch(bool preview)
{
    // The previous account is destroyed first, while the settings object it was built with still
    // exists; only then is that object replaced.
    m_account.reset();
    m_settings = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
    m_account = std::make_unique<AdminAccount>(clock, *store, random, *m_settings, prompt, preview);
    return *m_account;
}

AdminAccount &AccountWorld::setUp()
{
    AdminAccount &admin = launch();
    // create() refuses until the notice is confirmed, so the flag is set before the call.
    admin.setAuthorisedNotice(true);
    if (!admin.create(adminEmail, password, password))
        qFatal("setup failed: %s", qPrintable(admin.message()));
    return admin;
}

QVariant AccountWorld::setting(const QString &key) const
{
    // A separate QSettings object is opened on the same file at each call, so the value comes from
    // a reader other than the account's own.
    return QSettings(settingsPath(), QSettings::IniFormat).value(key);
}

Credential AccountWorld::storedCredential() const
{
    const auto copied = store->copy(credentialItem);
    const auto credential = Credential::fromJson(copied.data);
    // The copy status and the parse result must both succeed; either failure aborts the run
    // instead of returning an empty credential.
    if (copied.status != platform::SecureStore::success || !credential.ok())
        qFatal("no readable credential (status %d)", copied.status);
    return credential.value();
}

bool AccountWorld::hasRememberedSignIn() const
{
    const auto copied = store->copy(rememberedItem);
    // Only these exact bytes count: an item holding any other value, even one that differs in its
    // last character, reads as not remembered.
    return copied.status == platform::SecureStore::success && copied.data == "cunprhxklj-kmwbd-o5"_ba;
}
