#pragma once

#include "access/AccessResult.h"
#include "access/Credential.h"
#include "platform/SecureStore.h"

#include <QDateTime>
#include <QObject>

class ApprovalPrompt;
class QSettings;

namespace platform {
class Clock;
class SecureRandom;
} // namespace platform

// The local admin guard, one per process: whether this computer has a local
// admin, whether the admin dashboard is open, setup, unlock with a throttle,
// the remembered sign-in, password change and approval of guarded actions.
// The password itself is never kept; the credential lives only in the secure
// store. Every failure leaves the previous credential, settings and state.
class AdminAccount final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdminAccount)
    Q_PROPERTY(bool configured READ configured NOTIFY configuredChanged)
    Q_PROPERTY(bool isUnlocked READ isUnlocked NOTIFY isUnlockedChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(bool authorisedNotice READ authorisedNotice WRITE setAuthorisedNotice NOTIFY authorisedNoticeChanged)
    Q_PROPERTY(bool requirePasswordOnOpen READ requirePasswordOnOpen WRITE setRequirePasswordOnOpen NOTIFY
                   requirePasswordOnOpenChanged)
    Q_PROPERTY(bool preview READ preview CONSTANT)

public:
    // The demonstration login, shown on the gate in demo mode.
    static constexpr QStringView demoEmail = u"demo@corvane-studio.example";
    static constexpr QStringView demoPassword = u"PreviewLab!7093";

    // Reads its settings and, when the password is not asked at every launch,
    // the remembered sign-in. In demo mode (`preview`) the secure store and the
    // settings are never touched.
    AdminAccount(platform::Clock &clock, platform::SecureStore &store, platform::SecureRandom &random,
                 QSettings &settings, ApprovalPrompt &prompt, bool preview, QObject *parent = nullptr);

    bool configured() const { return m_configured; }
    bool isUnlocked() const { return m_isUnlocked; }
    const QString &message() const { return m_message; }
    const QString &email() const { return m_email; }
    bool authorisedNotice() const { return m_authorisedNotice; }
    bool requirePasswordOnOpen() const { return m_requirePasswordOnOpen; }
    bool preview() const { return m_preview; }

    void setAuthorisedNotice(bool confirmed);
    void setRequirePasswordOnOpen(bool required);

    // Creates the one admin credential of this computer and opens the dashboard.
    bool create(const QString &email, const QString &password, const QString &confirm);
    // The outcome shows in isUnlocked and message. At most one attempt is
    // evaluated every 3 seconds.
    void unlock(const QString &email, const QString &password);
    void lock();
    // Asks the admin's e-mail and password before a guarded action; `action`
    // completes "Enter the admin email and password to ...". Only an open,
    // real (not demo) dashboard can approve.
    bool confirmAdminAction(const QString &action);
    bool changePassword(const QString &current, const QString &newPassword, const QString &confirm);

Q_SIGNALS:
    void configuredChanged();
    void isUnlockedChanged();
    void messageChanged();
    void emailChanged();
    void authorisedNoticeChanged();
    void requirePasswordOnOpenChanged();

private:
    struct Verification
    {
        Credential credential;
        bool passwordMatches = false;
    };

    AccessResult<Credential> read();
    // Reads the credential and checks the password under its salt and rounds.
    AccessResult<Verification> verify(const QString &password);
    void rememberSession();
    void forgetSession();

    void setConfigured(bool configured);
    void setUnlocked(bool unlocked);
    void setMessage(const QString &message);
    void setEmail(const QString &email);

    platform::Clock &m_clock;
    platform::SecureStore &m_store;
    platform::SecureRandom &m_random;
    QSettings &m_settings;
    ApprovalPrompt &m_prompt;
    const bool m_preview;
    const platform::SecureStore::Query m_query;
    const platform::SecureStore::Query m_sessionQuery;

    bool m_configured = false;
    bool m_isUnlocked = false;
    QString m_message;
    QString m_email;
    bool m_authorisedNotice = false;
    bool m_requirePasswordOnOpen = true;
    // Invalid until the first evaluated attempt: the distant past.
    QDateTime m_nextAttempt;
};
