#pragma once

#include "platform/SecureStore.h"

#include <QHash>
#include <QPair>

namespace platform::fake {

// The secure store as a map in memory. A test can make any operation fail
// with a status of its choice until it says otherwise.
class FakeSecureStore final : public SecureStore
{
public:
    enum class Operation { Add, Copy, Update, Remove };

    void failWith(Operation operation, Status status) { m_failures[operation] = status; }
    void clearFailures() { m_failures.clear(); }

    Status add(const Query &query, const QByteArray &data) override
    {
        if (const Status failure = m_failures.value(Operation::Add))
            return failure;
        if (m_items.contains(key(query)))
            return duplicateItem;
        m_items.insert(key(query), data);
        return success;
    }

    Copied copy(const Query &query) override
    {
        if (const Status failure = m_failures.value(Operation::Copy))
            return {failure, {}};
        const auto it = m_items.constFind(key(query));
        return it == m_items.cend() ? Copied{itemNotFound, {}} : Copied{success, *it};
    }

    Status update(const Query &query, const QByteArray &data) override
    {
        if (const Status failure = m_failures.value(Operation::Update))
            return failure;
        const auto it = m_items.find(key(query));
        if (it == m_items.end())
            return itemNotFound;
        *it = data;
        return success;
    }

    Status remove(const Query &query) override
    {
        if (const Status failure = m_failures.value(Operation::Remove))
            return failure;
        return m_items.remove(key(query)) ? success : itemNotFound;
    }

private:
    static QPair<QString, QString> key(const Query &query) { return {query.service, query.account}; }

    QHash<QPair<QString, QString>, QByteArray> m_items;
    QHash<Operation, Status> m_failures;
};

} // namespace platform::fake
