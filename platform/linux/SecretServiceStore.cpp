#include "platform/linux/SecretServiceStore.h"

#include "platform/AppIdentifier.h"

#include <libsecret/secret.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

// Items are told apart by two string attributes under a schema of our own, so
// look-ups never match another program's items.
const SecretSchema *schema()
{
    static const QByteArray name = QString(AppIdentifier + ".SecureItem"_L1).toLatin1();
    static const SecretSchema itemSchema = {
        name.constData(),
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    };
    return &itemSchema;
}

GHashTable *attributesOf(const SecureStore::Query &query)
{
    return secret_attributes_build(schema(), "service", query.service.toUtf8().constData(), "account",
                                   query.account.toUtf8().constData(), nullptr);
}

SecretValue *valueOf(const QByteArray &data)
{
    return secret_value_new(data.constData(), data.size(), "application/octet-stream");
}

SecureStore::Status statusOf(const GError *error)
{
    // Cancelled means our deadline ran out, most likely on an unlock prompt.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
        g_error_matches(error, SECRET_ERROR, SECRET_ERROR_IS_LOCKED))
        return SecureStore::interactionNotAllowed;
    if (g_error_matches(error, SECRET_ERROR, SECRET_ERROR_NO_SUCH_OBJECT))
        return SecureStore::itemNotFound;
    return SecureStore::notAvailable;
}

// One store operation's calls, run one after the other to their ends on a
// private main context, the way libsecret's own *_sync functions work, but
// under one deadline for the whole operation. Qt's event loop is not run
// meanwhile, so nothing of ours is re-entered.
class Deadline
{
public:
    explicit Deadline(std::chrono::milliseconds limit)
        : m_context(g_main_context_new()),
          m_cancellable(g_cancellable_new()),
          m_timeout(g_timeout_source_new(guint(limit.count())))
    {
        g_main_context_push_thread_default(m_context);
        g_source_set_callback(m_timeout, &Deadline::expire, m_cancellable, nullptr);
        g_source_attach(m_timeout, m_context);
    }

    // Declared first in an operation, so it ends last: the D-Bus proxies of
    // the operation are gone by then, and the clean-ups they left queued on
    // this context run here instead of leaking with it.
    ~Deadline()
    {
        g_clear_object(&m_finished);
        g_source_destroy(m_timeout);
        g_source_unref(m_timeout);
        while (g_main_context_iteration(m_context, FALSE)) {
        }
        g_main_context_pop_thread_default(m_context);
        g_object_unref(m_cancellable);
        g_main_context_unref(m_context);
    }

    Deadline(const Deadline &) = delete;
    Deadline &operator=(const Deadline &) = delete;

    GCancellable *cancellable() const { return m_cancellable; }

    // The callback and its data for the asynchronous call started next.
    static void done(GObject *, GAsyncResult *result, gpointer self)
    {
        static_cast<Deadline *>(self)->m_pending = G_ASYNC_RESULT(g_object_ref(result));
    }

    // The result of the call started last; valid until the next wait().
    GAsyncResult *wait()
    {
        g_clear_object(&m_finished);
        while (!m_pending)
            g_main_context_iteration(m_context, TRUE);
        m_finished = std::exchange(m_pending, nullptr);
        return m_finished;
    }

private:
    static gboolean expire(gpointer cancellable)
    {
        g_cancellable_cancel(G_CANCELLABLE(cancellable));
        return G_SOURCE_REMOVE;
    }

    GMainContext *m_context;
    GCancellable *m_cancellable;
    GSource *m_timeout;
    GAsyncResult *m_pending = nullptr;
    GAsyncResult *m_finished = nullptr;
};

SecretService *connectService(Deadline &deadline, GError **error)
{
    secret_service_get(SECRET_SERVICE_OPEN_SESSION, deadline.cancellable(), &Deadline::done, &deadline);
    return secret_service_get_finish(deadline.wait(), error);
}

// The first item that matches, or none. With unlock, a locked keyring asks the
// user (a prompt) and the item stays locked when that fails.
GList *search(SecretService *service, const SecureStore::Query &query, int flags, Deadline &deadline, GError **error)
{
    g_autoptr(GHashTable) attributes = attributesOf(query);
    secret_service_search(service, schema(), attributes, SecretSearchFlags(flags), deadline.cancellable(),
                          &Deadline::done, &deadline);
    return secret_service_search_finish(service, deadline.wait(), error);
}

} // namespace

SecretServiceStore::SecretServiceStore(std::chrono::milliseconds deadline) : m_deadline(deadline) {}

SecureStore::Status SecretServiceStore::add(const Query &query, const QByteArray &data)
{
    Deadline deadline(m_deadline);
    g_autoptr(GError) error = nullptr;
    g_autoptr(SecretService) service = connectService(deadline, &error);
    if (!service)
        return statusOf(error);
    // Locked items count as well: they exist.
    g_autolist(SecretItem) existing = search(service, query, SECRET_SEARCH_NONE, deadline, &error);
    if (error)
        return statusOf(error);
    if (existing)
        return duplicateItem;

    g_autoptr(GHashTable) attributes = attributesOf(query);
    g_autoptr(SecretValue) value = valueOf(data);
    secret_service_store(service, schema(), attributes, SECRET_COLLECTION_DEFAULT, query.service.toUtf8().constData(),
                         value, deadline.cancellable(), &Deadline::done, &deadline);
    if (!secret_service_store_finish(service, deadline.wait(), &error))
        return statusOf(error);
    return success;
}

SecureStore::Copied SecretServiceStore::copy(const Query &query)
{
    Deadline deadline(m_deadline);
    g_autoptr(GError) error = nullptr;
    g_autoptr(SecretService) service = connectService(deadline, &error);
    if (!service)
        return {statusOf(error), {}};
    g_autolist(SecretItem) found =
        search(service, query, SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS, deadline, &error);
    if (error)
        return {statusOf(error), {}};
    if (!found)
        return {itemNotFound, {}};
    SecretItem *item = SECRET_ITEM(found->data);
    if (secret_item_get_locked(item))
        return {interactionNotAllowed, {}};
    g_autoptr(SecretValue) value = secret_item_get_secret(item);
    if (!value)
        return {notAvailable, {}};
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    return {success, QByteArray(bytes, qsizetype(length))};
}

SecureStore::Status SecretServiceStore::update(const Query &query, const QByteArray &data)
{
    Deadline deadline(m_deadline);
    g_autoptr(GError) error = nullptr;
    g_autoptr(SecretService) service = connectService(deadline, &error);
    if (!service)
        return statusOf(error);
    g_autolist(SecretItem) found = search(service, query, SECRET_SEARCH_UNLOCK, deadline, &error);
    if (error)
        return statusOf(error);
    if (!found)
        return itemNotFound;
    SecretItem *item = SECRET_ITEM(found->data);
    if (secret_item_get_locked(item))
        return interactionNotAllowed;

    g_autoptr(SecretValue) value = valueOf(data);
    secret_item_set_secret(item, value, deadline.cancellable(), &Deadline::done, &deadline);
    if (!secret_item_set_secret_finish(item, deadline.wait(), &error))
        return statusOf(error);
    return success;
}

SecureStore::Status SecretServiceStore::remove(const Query &query)
{
    Deadline deadline(m_deadline);
    g_autoptr(GError) error = nullptr;
    g_autoptr(SecretService) service = connectService(deadline, &error);
    if (!service)
        return statusOf(error);
    g_autoptr(GHashTable) attributes = attributesOf(query);
    secret_service_clear(service, schema(), attributes, deadline.cancellable(), &Deadline::done, &deadline);
    if (secret_service_clear_finish(service, deadline.wait(), &error))
        return success;
    return error ? statusOf(error) : itemNotFound;
}

} // namespace platform::linux_desktop
