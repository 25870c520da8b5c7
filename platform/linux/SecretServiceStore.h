#pragma once

#include "platform/SecureStore.h"

#include <chrono>

namespace platform::linux_desktop {

// The secure store over the desktop's Secret Service (gnome-keyring, KWallet)
// through libsecret. Items live in the default collection, the login keyring,
// which is unlocked with the user's session and never leaves this machine.
//
// Each operation is synchronous for the caller. It waits at most `deadline`
// for the service, an unlock prompt included: a keyring prompt left unanswered
// must not freeze the window for good. An operation that runs out of time is
// cancelled (the prompt goes away) and reports interactionNotAllowed, the same
// status as a keyring that stays locked.
class SecretServiceStore final : public SecureStore
{
public:
    explicit SecretServiceStore(std::chrono::milliseconds deadline = std::chrono::seconds(30));

    // A look-up first: the Secret Service would silently replace an item with
    // the same attributes, and an existing item must never be overwritten.
    Status add(const Query &query, const QByteArray &data) override;
    Copied copy(const Query &query) override;
    Status update(const Query &query, const QByteArray &data) override;
    Status remove(const Query &query) override;

private:
    std::chrono::milliseconds m_deadline;
};

} // namespace platform::linux_desktop
