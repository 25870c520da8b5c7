/*
 * Guards the local admin. The constructor reads its flags from settings and, outside preview,
 * either clears the remembered sign-in or accepts it as an unlock. create, unlock, changePassword
 * and confirmAdminAction validate input, then go through verify and read, which load the JSON
 * credential under m_query and re-derive its digest. State changes only through the set helpers,
 * and create writes settings only after the store accepts the credential. In preview every path
 * that would touch the store or the settings returns early.
 */
#include "access/AdminAccount.h"

#include "access/ApprovalPrompt.h"
#include "access/PasswordKDF.h"
#include "platform/AppIdentifier.h"
#include "platform/Clock.h"
#include "platform/SecureRandom.h"

#include <QSettings>
#include <QTextBoundaryFinder>

#include <optional>

using namespace Qt::StringLiterals;
using platform::SecureStore;

namespace {

const QString adminConfiguredKey = u"adminConfigured"_s;
const QString adminEmailKey = u"adminEmail"_s;
// Defaults to true when absent, so a fresh install asks for the password at every launch.
const QString requirePasswordOnOpenKey = u"requirePasswordOnOpen"_s;

// The remembered sign-in holds no secret: its presence with this value is the
// whole signal.
const QByteArray rememberedSignIn = "cunprhxklj-kmwbd-o5"_ba;

constexpr qsizetype saltLength = 32;
constexpr qsizetype minimumPasswordLength = 12;
constexpr qsizetype maximumEmailLength = 254;
// Gap after each evaluated unlock attempt before the next one is evaluated.
constexpr qint64 throttleMilliseconds = 3000;

// Characters as the user perceives them: an accented letter typed as two code
// points, or an emoji, counts once.
qsizetype perceivedLength(const QString &text)
{
    // Counts grapheme boundaries: "ab" yields boundaries at 1 and 2, so 2; "e" plus a combining
    // acute is two code units but one boundary, so 1.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString normalisedEmail(const QString &email)
{
    return email.trimmed().toLower();
}

bool validEmail(const QString &email)
{
    // Needs exactly two non-empty parts around '@', so "a@", "@b" and "a@b@c" are refused; no
    // spaces anywhere and at most 254 graphemes.
    return email.contains(u'@') && email.split(u'@', Qt::SkipEmptyParts).size() == 2 && !email.contains(u' ')
        && perceivedLength(email) <= maximumEmailLength;
}

bool validNewPassword(const QString &password, const QString &confirm)
{
    // The confirmation must match exactly, case included; the length rule counts graphemes, so
    // twelve emoji pass.
    return perceivedLength(password) >= minimumPasswordLength && password == confirm;
}

// An INI file gives booleans back as text, so "true" and "false" count too.
std::optional<bool> storedBool(const QSettings &settings, const QString &key)
{
    // Only a real bool or the exact texts "true" and "false" count; "1", "yes" or a missing key
    // give nullopt and the caller's default.
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString && (value.toString() == u"true"_s || value.toString() == u"false"_s))
        return value.toString() == u"true"_s;
    return std::nullopt;
}

AccessResult<Credential> credentialFor(const QString &email, const QString &password, const QByteArray &salt)
{
    const AccessResult<QByteArray> digest = PasswordKDF::derive(password, salt);
    if (!digest.ok())
        return digest.error();
    return Credential{email, salt, digest.value(), PasswordKDF::defaultRounds};
}

} // namespace

AdminAccount::AdminAccount(platform::Clock &clock, SecureStore &store, platform::SecureRandom &random,
                           QSettings &settings, ApprovalPrompt &prompt, bool preview, QObject *parent)
    : QObject(parent),
      m_clock(clock),
      m_store(store),
      m_random(random),
      m_settings(settings),
      m_prompt(prompt),
      m_preview(preview),
      m_query{platform::AppIdentifier + ".admin"_L1, u"local-admin"_s},
      m_sessionQuery{platform::AppIdentifier + ".remembered-admin"_L1, u"local-admin"_s},
      m_configured(storedBool(settings, adminConfiguredKey).value_or(false)),
      m_email(settings.value(adminEmailKey).toString()),
      m_requirePasswordOnOpen(storedBool(settings, requirePasswordOnOpenKey).value_or(true))
{
    // Demo mode fixes the visible state to the demo login and leaves store and settings untouched;
    // it starts locked.
    if (m_preview) {
        m_configured = true;
        m_email = demoEmail.toString();
        return;
    }
    if (!m_configured)
        return;
    // Any remembered sign-in is removed, so the dashboard opens only after the password.
    if (m_requirePasswordOnOpen) {
        forgetSession();
        return;
    }
    const SecureStore::Copied remembered = m_store.copy(m_sessionQuery);
    // Only a successful read of exactly the expected value unlocks; any store error or other
    // content leaves the dashboard locked, without a message.
    m_isUnlocked = remembered.status == SecureStore::success && remembered.data == rememberedSignIn;
}

void AdminAccount::setAuthorisedNotice(bool confirmed)
{
    if (confirmed == m_authorisedNotice)
        return;
    m_authorisedNotice = confirmed;
    Q_EMIT authorisedNoticeChanged();
}

void AdminAccount::setRequirePasswordOnOpen(bool required)
{
    if (required != m_requirePasswordOnOpen) {
        m_requirePasswordOnOpen = required;
        Q_EMIT requirePasswordOnOpenChanged();
    }
    // The demo login is not the admin's: it must neither change the admin's
    // choice nor leave a remembered sign-in that would open the real
    // dashboard at the next ordinary launch.
    if (m_preview)
        return;
    m_settings.setValue(requirePasswordOnOpenKey, required);
    m_settings.sync();
    // Turning the password off while unlocked stores the remembered sign-in now, so the next
    // launch opens without asking.
    if (!required && m_isUnlocked)
        rememberSession();
    if (required)
        forgetSession();
}

bool AdminAccount::create(const QString &email, const QString &password, const QString &confirm)
{
    if (m_configured || m_preview)
        return false;
    const QString address = normalisedEmail(email);
    if (!validEmail(address)) {
        setMessage(u"Enter your admin email address."_s);
        return false;
    }
    if (!validNewPassword(password, confirm)) {
        setMessage(u"Use at least 12 characters and match both passwords."_s);
        return false;
    }
    if (!m_authorisedNotice) {
        setMessage(u"Confirm that the Mac user has been informed."_s);
        return false;
    }

    const std::optional<QByteArray> salt = m_random.bytes(saltLength);
    if (!salt) {
        setMessage(AccessError{u"Random"_s, 1, {}}.text());
        return false;
    }
    const AccessResult<Credential> credential = credentialFor(address, password, *salt);
    if (!credential.ok()) {
        setMessage(credential.error().text());
        return false;
    }
    // Add, never delete first: an existing credential is refused, not replaced.
    const SecureStore::Status added = m_store.add(m_query, credential.value().toJson());
    if (added != SecureStore::success) {
        setMessage(u"Cannot save admin credential ("_s + QString::number(added)
                   + u"). Existing credentials are never overwritten."_s);
        return false;
    }

    // State changes only after the store accepted the credential; the message is cleared before
    // rememberSession so that its own failure text survives.
    setEmail(address);
    setConfigured(true);
    setUnlocked(true);
    setMessage({});
    // configured is persisted only here, so a failed store write leaves the computer without an
    // admin.
    m_settings.setValue(adminEmailKey, address);
    m_settings.setValue(adminConfiguredKey, true);
    m_settings.sync();
    if (!m_requirePasswordOnOpen)
        rememberSession();
    return true;
}

void AdminAccount::unlock(const QString &email, const QString &password)
{
    // Demo mode checks only the shown demo login, with no throttle and no store access.
    if (m_preview) {
        // Compared exactly as typed: the demo login is shown on screen.
        if (email == demoEmail && password == demoPassword) {
            setUnlocked(true);
            setMessage({});
        } else {
            setMessage(u"Demo email or password does not match."_s);
        }
        return;
    }

    const QDateTime now = m_clock.now();
    // A window reaching more than 3 seconds ahead means the clock was set back
    // since the last attempt; waiting for it to catch up would lock the admin
    // out for as long as it was set back, so this attempt is evaluated.
    if (m_nextAttempt.isValid() && now < m_nextAttempt && now.msecsTo(m_nextAttempt) <= throttleMilliseconds) {
        setMessage(u"Wait a few seconds before trying again."_s);
        return;
    }
    // Set before verification, so wrong passwords and store errors also start a window; refused
    // tries never extend it.
    m_nextAttempt = now.addMSecs(throttleMilliseconds);

    const AccessResult<Verification> verification = verify(password);
    if (!verification.ok()) {
        setMessage(verification.error().text());
        return;
    }
    // The same answer for a wrong address and a wrong password.
    if (!verification.value().passwordMatches || normalisedEmail(email) != verification.value().credential.email) {
        setMessage(u"Email or password does not match."_s);
        return;
    }
    setUnlocked(true);
    setMessage({});
    if (!m_requirePasswordOnOpen)
        rememberSession();
}

void AdminAccount::lock()
{
    // Locking removes the remembered sign-in, so the next launch asks for the password even when
    // it is optional.
    if (!m_preview)
        forgetSession();
    setUnlocked(false);
    setMessage({});
}

bool AdminAccount::confirmAdminAction(const QString &action)
{
    // Refused without asking when there is no admin, the dashboard is locked, or in demo mode.
    if (!m_configured || !m_isUnlocked || m_preview)
        return false;
    // The email field starts with the configured address; the admin still has to type the
    // password.
    const ApprovalPrompt::Answer answer = m_prompt.ask(
        u"Admin approval required"_s, u"Enter the admin email and password to "_s + action + u"."_s, m_email);
    if (answer.button != ApprovalPrompt::Button::Confirm)
        return false;

    const AccessResult<Verification> verification = verify(answer.password);
    if (!verification.ok()) {
        m_prompt.alert(u"Admin credential unavailable"_s, verification.error().text());
        return false;
    }
    // The typed email is compared, normalised, with the stored credential's email, not the
    // settings value.
    if (verification.value().passwordMatches && normalisedEmail(answer.email) == verification.value().credential.email)
        return true;
    m_prompt.alert(u"Admin credentials did not match"_s, {});
    return false;
}

bool AdminAccount::changePassword(const QString &current, const QString &newPassword, const QString &confirm)
{
    if (!m_configured || !m_isUnlocked || m_preview)
        return false;
    if (!validNewPassword(newPassword, confirm)) {
        setMessage(u"Use at least 12 characters and match the new passwords."_s);
        return false;
    }
    const AccessResult<Verification> verification = verify(current);
    if (!verification.ok()) {
        setMessage(verification.error().text());
        return false;
    }
    if (!verification.value().passwordMatches) {
        setMessage(u"Current password does not match."_s);
        return false;
    }

    const std::optional<QByteArray> salt = m_random.bytes(saltLength);
    if (!salt) {
        setMessage(u"Could not create a new password salt."_s);
        return false;
    }
    // The email comes from the stored credential, so changing the password never changes it.
    const AccessResult<Credential> replacement = credentialFor(verification.value().credential.email, newPassword, *salt);
    if (!replacement.ok()) {
        setMessage(replacement.error().text());
        return false;
    }
    const SecureStore::Status updated = m_store.update(m_query, replacement.value().toJson());
    if (updated != SecureStore::success) {
        setMessage(u"Could not update the admin password (Keychain "_s + QString::number(updated) + u")."_s);
        return false;
    }
    // The remembered sign-in is removed but the dashboard stays open; the next launch asks for the
    // new password.
    forgetSession();
    setMessage(u"Admin password changed. The new password will be required next time."_s);
    return true;
}

AccessResult<Credential> AdminAccount::read()
{
    const SecureStore::Copied copied = m_store.copy(m_query);
    if (copied.status != SecureStore::success)
        return AccessError{u"Keychain"_s, copied.status,
                           u"Admin credential unavailable. Unlock the login Keychain or restore the original app. "
                           "Keychain status: "_s
                               + QString::number(copied.status)};
    return Credential::fromJson(copied.data);
}

AccessResult<AdminAccount::Verification> AdminAccount::verify(const QString &password)
{
    const AccessResult<Credential> credential = read();
    if (!credential.ok())
        return credential.error();
    const AccessResult<QByteArray> digest =
        PasswordKDF::derive(password, credential.value().salt, credential.value().rounds);
    if (!digest.ok())
        return digest.error();
    // A wrong password is not an error: it yields a Verification with passwordMatches false,
    // compared in constant time.
    return Verification{credential.value(), PasswordKDF::matches(digest.value(), credential.value().digest)};
}

void AdminAccount::rememberSession()
{
    // Removed first because add refuses an existing item, as create relies on.
    m_store.remove(m_sessionQuery);
    const SecureStore::Status added = m_store.add(m_sessionQuery, rememberedSignIn);
    // A failure only sets a message; the current session stays unlocked.
    if (added != SecureStore::success)
        setMessage(u"Signed in for this session. macOS could not remember the sign-in (Keychain "_s
                   + QString::number(added) + u")."_s);
}

void AdminAccount::forgetSession()
{
    m_store.remove(m_sessionQuery);
}

// These setters emit only on a real change; MainWindow rebuilds its screen on configuredChanged
// and isUnlockedChanged.
void AdminAccount::setConfigured(bool configured)
{
    if (configured == m_configured)
        return;
    m_configured = configured;
    Q_EMIT configuredChanged();
}

void AdminAccount::setUnlocked(bool unlocked)
{
    if (unlocked == m_isUnlocked)
        return;
    m_isUnlocked = unlocked;
    Q_EMIT isUnlockedChanged();
}

void AdminAccount::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

void AdminAccount::setEmail(const QString &email)
{
    if (email == m_email)
        return;
    m_email = email;
    Q_EMIT emailChanged();
}
