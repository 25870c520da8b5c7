#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A per-user store of small secret items with the Keychain's semantics, named
// by service and account. Items are readable only by this user on this device
// while the store is unlocked; they are never synchronised elsewhere.
// Every operation answers with a signed 32-bit status, 0 for success, using the
// Keychain's numbers so messages quote the same statuses on every platform.
class SecureStore
{
public:
    using Status = qint32;
    static constexpr Status success = 0;
    static constexpr Status itemNotFound = -25300;
    static constexpr Status duplicateItem = -25299;
    // The store is locked and would need the user (an unlock prompt) to answer.
    static constexpr Status interactionNotAllowed = -25308;
    // No store could be reached at all.
    static constexpr Status notAvailable = -25291;

    struct Query
    {
        QString service;
        QString account;
    };

    struct Copied
    {
        Status status = itemNotFound;
        QByteArray data;
    };

    virtual ~SecureStore() = default;

    // Creates the item. An item with the same service and account is never
    // replaced: the add fails with duplicateItem and the old data stays.
    virtual Status add(const Query &query, const QByteArray &data) = 0;
    virtual Copied copy(const Query &query) = 0;
    // Replaces the data of an existing item and nothing else.
    virtual Status update(const Query &query, const QByteArray &data) = 0;
    virtual Status remove(const Query &query) = 0;
};

} // namespace platform
