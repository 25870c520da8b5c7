#include "tests/support/StudioTestServer.h"

#include "tests/support/TestCertificates.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <httplib.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

struct Account
{
    qint64 id = 0;
    QString email;
    QString password;
    QString role;
    QString name;
    QString pcName;
};

// Who a bearer token speaks for: an account after login, or a paired device.
struct Holder
{
    std::optional<QString> accountEmail;
    std::optional<qint64> deviceId;
};

struct StoredDevice
{
    StudioTestServer::Device device;
    QString lastSeenAt;
    QList<QJsonObject> events;
    QSet<QString> eventIds;
};

std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

void answer(httplib::Response &res, int status, const QJsonObject &body)
{
    res.status = status;
    res.set_content(compact(body), "application/json");
}

void refuse(httplib::Response &res, int status, const QString &code)
{
    answer(res, status, {{u"error"_s, code}});
}

QJsonObject bodyOf(const httplib::Request &req)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
}

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// The shape the client promises for each uploaded event: exactly these keys
// with these JSON types, and a SHA-256 digest in lower-case hex as its id.
bool wellFormedEvent(const QJsonValue &value)
{
    static const QHash<QString, QJsonValue::Type> keys{
        {u"event_id"_s, QJsonValue::String}, {u"at"_s, QJsonValue::String},
        {u"seconds"_s, QJsonValue::Double},  {u"app"_s, QJsonValue::String},
        {u"bundle"_s, QJsonValue::String},   {u"title"_s, QJsonValue::String},
        {u"document"_s, QJsonValue::String}, {u"project"_s, QJsonValue::String},
        {u"state"_s, QJsonValue::String},    {u"mouse_seconds"_s, QJsonValue::Double},
        {u"accessibility"_s, QJsonValue::Bool}};
    const QJsonObject event = value.toObject();
    if (!value.isObject() || event.size() != keys.size())
        return false;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (event.value(it.key()).type() != it.value())
            return false;
    }
    const QString id = event.value(u"event_id"_s).toString();
    return id.size() == 64
        && std::all_of(id.begin(), id.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

} // namespace

StudioTestServer::Fault StudioTestServer::Fault::reply(int status, QByteArray body, QByteArray contentType)
{
    return {Kind::Reply, status, std::move(contentType), std::move(body), 0, 0};
}

StudioTestServer::Fault StudioTestServer::Fault::html500()
{
    return reply(500, "<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html");
}

StudioTestServer::Fault StudioTestServer::Fault::apiError(int status, const QByteArray &code)
{
    return reply(status, "{\"error\":\"" + code + "\"}");
}

StudioTestServer::Fault StudioTestServer::Fault::drop()
{
    return {Kind::DropConnection, 200, "application/json", {}, 0, 0};
}

StudioTestServer::Fault StudioTestServer::Fault::stall(int ms)
{
    return {Kind::Stall, 200, {}, {}, ms, 0};
}

StudioTestServer::Fault StudioTestServer::Fault::huge(qint64 size)
{
    return {Kind::HugeBody, 200, "application/json", {}, 0, size};
}

StudioTestServer::Fault StudioTestServer::Fault::hangUp()
{
    return {Kind::HangUp, 0, {}, {}, 0, 0};
}

StudioTestServer::Fault StudioTestServer::Fault::reset()
{
    return {Kind::Reset, 0, {}, {}, 0, 0};
}

StudioTestServer::Fault StudioTestServer::Fault::trickle(int msPerByte)
{
    return Fault{Kind::Trickle, 200, {}, {}, msPerByte, 0}.handledFirst();
}

StudioTestServer::Fault StudioTestServer::Fault::handledFirst() const
{
    Fault fault = *this;
    fault.afterHandling = true;
    return fault;
}

struct StudioTestServer::State
{
    mutable std::mutex mutex;
    std::condition_variable stopping; // wakes stalled requests when the server stops
    bool stopped = false;

    QList<Account> accounts;
    QList<StoredDevice> devices;
    QHash<QString, Holder> tokens;
    qint64 nextId = 1;
    qint64 nextToken = 1;

    struct PendingFault
    {
        QString route;
        Fault fault;
        int times = 0;
    };
    QList<PendingFault> faults;
    std::function<std::optional<Fault>(const QString &route)> plan;
    QList<Request> requests;

    QString issueToken(const Holder &holder)
    {
        const QString token = u"token-%1-%2"_s.arg(nextToken++).arg(QDateTime::currentMSecsSinceEpoch());
        tokens.insert(token, holder);
        return token;
    }

    const Holder *holderOf(const httplib::Request &req) const
    {
        const std::string header = req.get_header_value("Authorization");
        if (header.rfind("Bearer ", 0) != 0)
            return nullptr;
        const auto it = tokens.constFind(fromStd(header.substr(7)));
        return it == tokens.cend() ? nullptr : &*it;
    }

    const Account *accountOf(const httplib::Request &req, const QString &role) const
    {
        const Holder *holder = holderOf(req);
        if (!holder || !holder->accountEmail)
            return nullptr;
        for (const Account &account : accounts) {
            if (account.email == *holder->accountEmail && account.role == role)
                return &account;
        }
        return nullptr;
    }

    StoredDevice *deviceOf(const httplib::Request &req)
    {
        const Holder *holder = holderOf(req);
        if (!holder || !holder->deviceId)
            return nullptr;
        return deviceWithId(*holder->deviceId);
    }

    StoredDevice *deviceWithId(qint64 id)
    {
        for (StoredDevice &stored : devices) {
            if (stored.device.id == id)
                return &stored;
        }
        return nullptr;
    }

    // Pairing again with the same identifier keeps the device and issues a
    // new token; the old one stops working.
    QString pair(const QString &uuid, const QString &name, std::optional<qint64> staffId, const QString &staffName)
    {
        StoredDevice *found = nullptr;
        for (StoredDevice &stored : devices) {
            if (stored.device.uuid == uuid)
                found = &stored;
        }
        if (!found) {
            devices.append(StoredDevice{{nextId++, uuid, name, staffId, staffName, true}, {}, {}, {}});
            found = &devices.last();
        }
        found->device.name = name;
        found->device.staffId = staffId;
        found->device.staffName = staffName;
        tokens.removeIf([&](const auto &entry) { return entry.value().deviceId == found->device.id; });
        return issueToken({std::nullopt, found->device.id});
    }

    std::optional<Fault> takeFault(const QString &route)
    {
        for (qsizetype i = 0; i < faults.size(); ++i) {
            if (faults[i].route != u"*"_s && faults[i].route != route)
                continue;
            const Fault fault = faults[i].fault;
            if (--faults[i].times == 0)
                faults.removeAt(i);
            return fault;
        }
        return plan ? plan(route) : std::nullopt;
    }
};

class StudioTestServer::Listener
{
public:
    Listener(const TestCertificates &certificates, State &state, int port) : m_state(state)
    {
        m_server = std::make_unique<httplib::SSLServer>(certificates.serverCertificate(), certificates.serverKey());
        if (!m_server->is_valid())
            qFatal("The test studio server cannot use its certificate");
        m_server->set_keep_alive_timeout(1);
        // Headers and body go out in separate writes; without this each reply
        // would wait for the client's delayed acknowledgement.
        m_server->set_tcp_nodelay(true);
        routes();
        m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1") : port;
        if (m_port <= 0 || (port != 0 && !m_server->bind_to_port("127.0.0.1", port)))
            qFatal("The test studio server cannot listen on 127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // stop() only reaches a server that has started its accept loop.
        while (!m_server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~Listener()
    {
        {
            std::lock_guard lock(m_state.mutex);
            m_state.stopped = true;
        }
        m_state.stopping.notify_all();
        m_server->stop();
        m_thread.join();
        std::lock_guard lock(m_state.mutex);
        m_state.stopped = false;
    }

    int port() const { return m_port; }

private:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    // Every route first logs the request and meets any fault waiting for it;
    // the handler runs under the state's lock.
    void route(const char *method, const char *pattern, Handler handler)
    {
        auto wrapped = [this, method, handler](const httplib::Request &req, httplib::Response &res) {
            std::unique_lock lock(m_state.mutex);
            Request seen{fromStd(req.method), fromStd(req.path), {}, {}, QByteArray::fromStdString(req.body)};
            const size_t query = req.target.find('?');
            if (query != std::string::npos)
                seen.query = fromStd(req.target.substr(query + 1));
            for (const auto &[name, value] : req.headers)
                seen.headers.insert(fromStd(name).toLower(), fromStd(value));
            m_state.requests.append(seen);

            const std::optional<Fault> fault = m_state.takeFault(fromStd(method) + u' ' + seen.path);
            if (fault && !fault->afterHandling && meet(*fault, req, res, lock))
                return;
            handler(req, res);
            if (fault && fault->afterHandling)
                meet(*fault, req, res, lock);
        };
        if (std::string_view(method) == "GET")
            m_server->Get(pattern, wrapped);
        else
            m_server->Post(pattern, wrapped);
    }

    // Meets the fault; true when it stands in for the route's own reply.
    bool meet(const Fault &fault, const httplib::Request &req, httplib::Response &res,
              std::unique_lock<std::mutex> &lock)
    {
        switch (fault.kind) {
        case Fault::Kind::Reply:
            res.status = fault.status;
            res.set_content(fault.body.toStdString(), fault.contentType.toStdString());
            return true;
        case Fault::Kind::DropConnection:
            res.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink &) { return false; });
            return true;
        case Fault::Kind::HugeBody:
            res.set_content_provider(size_t(fault.size), "application/json",
                                     [](size_t, size_t length, httplib::DataSink &sink) {
                                         const std::string spaces(std::min<size_t>(length, 65536), ' ');
                                         return sink.write(spaces.data(), spaces.size());
                                     });
            return true;
        case Fault::Kind::Stall:
            m_state.stopping.wait_for(lock, std::chrono::milliseconds(fault.stallMs),
                                      [this] { return m_state.stopped; });
            return false;
        case Fault::Kind::HangUp:
        case Fault::Kind::Reset:
            cut(req, fault.kind == Fault::Kind::Reset);
            return true;
        case Fault::Kind::Trickle:
            trickle(res, std::chrono::milliseconds(fault.stallMs));
            return true;
        }
        return false;
    }

    // Takes the connection from under the server: its socket becomes
    // /dev/null, where the reply it goes on to write is lost, and the real
    // socket closes, with a reset or with an orderly close.
    static void cut(const httplib::Request &req, bool reset)
    {
        const int socket = SSL_get_fd(req.ssl);
        if (reset) {
            const linger abortive{1, 0};
            ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        }
        const int nowhere = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        ::dup2(nowhere, socket);
        ::close(nowhere);
    }

    // The reply as the route made it, sent a byte at a time: never silent for
    // long, never done.
    void trickle(httplib::Response &res, std::chrono::milliseconds gap)
    {
        const std::string body = std::move(res.body);
        const std::string type = res.get_header_value("Content-Type");
        res.body.clear();
        res.headers.erase("Content-Type");
        res.set_content_provider(body.size(), type, [this, body, gap](size_t offset, size_t, httplib::DataSink &sink) {
            std::unique_lock lock(m_state.mutex);
            if (m_state.stopping.wait_for(lock, gap, [this] { return m_state.stopped; }))
                return false;
            lock.unlock();
            return sink.write(body.data() + offset, 1);
        });
    }

    void routes()
    {
        State &s = m_state;
        route("POST", "/api/auth/login", [&s](const httplib::Request &req, httplib::Response &res) {
            // Like a real server, it takes the login however it was typed.
            const QJsonObject body = bodyOf(req);
            const QString email = body.value(u"email"_s).toString().trimmed().toLower();
            for (const Account &account : s.accounts) {
                if (account.email == email
                    && account.password == body.value(u"password"_s).toString()) {
                    answer(res, 200, {{u"token"_s, s.issueToken({account.email, std::nullopt})},
                                      {u"role"_s, account.role}});
                    return;
                }
            }
            refuse(res, 401, u"invalid_credentials"_s);
        });
        route("POST", "/api/admin/device/pair", [&s](const httplib::Request &req, httplib::Response &res) {
            const Account *admin = s.accountOf(req, u"admin"_s);
            if (!admin)
                return refuse(res, 401, u"unauthorized"_s);
            const QJsonObject body = bodyOf(req);
            const QString token =
                s.pair(body.value(u"device_uuid"_s).toString(), body.value(u"name"_s).toString(), std::nullopt,
                       admin->name);
            answer(res, 200, {{u"device_token"_s, token}});
        });
        route("POST", "/api/devices/pair", [&s](const httplib::Request &req, httplib::Response &res) {
            const Account *staff = s.accountOf(req, u"staff"_s);
            if (!staff)
                return refuse(res, 401, u"unauthorized"_s);
            const QJsonObject body = bodyOf(req);
            const QString token = s.pair(body.value(u"device_uuid"_s).toString(), body.value(u"name"_s).toString(),
                                         staff->id, staff->name);
            answer(res, 200, {{u"device_token"_s, token}});
        });
        route("GET", "/api/staff", [&s](const httplib::Request &req, httplib::Response &res) {
            if (!s.accountOf(req, u"admin"_s))
                return refuse(res, 401, u"unauthorized"_s);
            QJsonArray staff;
            for (const Account &account : s.accounts) {
                if (account.role == u"staff"_s)
                    staff.append(QJsonObject{{u"id"_s, account.id},
                                             {u"name"_s, account.name},
                                             {u"pc_name"_s, account.pcName},
                                             {u"email"_s, account.email},
                                             {u"enabled"_s, 1}});
            }
            answer(res, 200, {{u"staff"_s, staff}});
        });
        route("POST", "/api/staff", [&s](const httplib::Request &req, httplib::Response &res) {
            if (!s.accountOf(req, u"admin"_s))
                return refuse(res, 401, u"unauthorized"_s);
            const QJsonObject body = bodyOf(req);
            const QString email = body.value(u"email"_s).toString();
            for (const Account &account : s.accounts) {
                if (account.email == email)
                    return refuse(res, 409, u"email_taken"_s);
            }
            const qint64 id = s.nextId++;
            s.accounts.append({id, email, body.value(u"password"_s).toString(), u"staff"_s,
                               body.value(u"name"_s).toString(), body.value(u"pc_name"_s).toString()});
            answer(res, 201, {{u"id"_s, id}});
        });
        route("GET", "/api/devices", [&s](const httplib::Request &req, httplib::Response &res) {
            if (!s.accountOf(req, u"admin"_s))
                return refuse(res, 401, u"unauthorized"_s);
            QJsonArray devices;
            for (const StoredDevice &stored : s.devices) {
                const Device &d = stored.device;
                QJsonObject device{{u"id"_s, d.id},
                                   {u"device_uuid"_s, d.uuid},
                                   {u"name"_s, d.name},
                                   {u"enabled"_s, 1},
                                   {u"desired_recording"_s, d.desiredRecording ? 1 : 0},
                                   {u"staff_name"_s, d.staffName}};
                device.insert(u"last_seen_at"_s, stored.lastSeenAt.isEmpty() ? QJsonValue() : stored.lastSeenAt);
                device.insert(u"staff_id"_s, d.staffId ? QJsonValue(*d.staffId) : QJsonValue());
                devices.append(device);
            }
            answer(res, 200, {{u"devices"_s, devices}});
        });
        route("POST", R"(/api/devices/(\d+)/recording)", [&s](const httplib::Request &req, httplib::Response &res) {
            if (!s.accountOf(req, u"admin"_s))
                return refuse(res, 401, u"unauthorized"_s);
            StoredDevice *stored = s.deviceWithId(std::stoll(req.matches[1].str()));
            const QJsonValue recording = bodyOf(req).value(u"recording"_s);
            if (!stored)
                return refuse(res, 404, u"device_not_found"_s);
            if (!recording.isBool())
                return refuse(res, 400, u"recording_required"_s);
            stored->device.desiredRecording = recording.toBool();
            answer(res, 200, {{u"recording"_s, recording}});
        });
        route("GET", "/api/activity", [&s](const httplib::Request &req, httplib::Response &res) {
            if (!s.accountOf(req, u"admin"_s))
                return refuse(res, 401, u"unauthorized"_s);
            const StoredDevice *stored = s.deviceWithId(fromStd(req.get_param_value("device_id")).toLongLong());
            const QString day = fromStd(req.get_param_value("day"));
            QJsonArray events;
            for (const QJsonObject &event : stored ? stored->events : QList<QJsonObject>()) {
                const QString at = event.value(u"at"_s).toString();
                if (!at.startsWith(day))
                    continue;
                events.append(QJsonObject{{u"event_id"_s, event.value(u"event_id"_s)},
                                          {u"observed_at"_s, at},
                                          {u"seconds"_s, event.value(u"seconds"_s)},
                                          {u"app"_s, event.value(u"app"_s)},
                                          {u"window_title"_s, event.value(u"title"_s)},
                                          {u"document_value"_s, event.value(u"document"_s)},
                                          {u"project_label"_s, event.value(u"project"_s)},
                                          {u"state"_s, event.value(u"state"_s)}});
            }
            answer(res, 200, {{u"events"_s, events}});
        });
        route("GET", "/api/device/control", [&s](const httplib::Request &req, httplib::Response &res) {
            StoredDevice *stored = s.deviceOf(req);
            if (!stored)
                return refuse(res, 401, u"unauthorized"_s);
            stored->lastSeenAt = QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-dd HH:mm:ss"_s);
            answer(res, 200, {{u"recording"_s, stored->device.desiredRecording}});
        });
        route("POST", "/api/events", [&s](const httplib::Request &req, httplib::Response &res) {
            StoredDevice *stored = s.deviceOf(req);
            if (!stored)
                return refuse(res, 401, u"unauthorized"_s);
            const QJsonArray events = bodyOf(req).value(u"events"_s).toArray();
            for (const QJsonValue &event : events) {
                if (!wellFormedEvent(event))
                    return refuse(res, 400, u"invalid_event"_s);
            }
            qint64 accepted = 0;
            for (const QJsonValue &event : events) {
                const QString id = event.toObject().value(u"event_id"_s).toString();
                if (stored->eventIds.contains(id))
                    continue;
                stored->eventIds.insert(id);
                stored->events.append(event.toObject());
                ++accepted;
            }
            answer(res, 200, {{u"accepted"_s, accepted}, {u"received"_s, events.size()}});
        });
    }

    State &m_state;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

// The certificates live as long as the process: every server of a run shares
// one authority, which the clients of the run trust.
static const TestCertificates &certificates()
{
    static const TestCertificates made;
    return made;
}

StudioTestServer::StudioTestServer()
    : d(std::make_unique<State>()), m_listener(std::make_unique<Listener>(certificates(), *d, 0)),
      m_port(m_listener->port())
{
}

StudioTestServer::~StudioTestServer() = default;

QString StudioTestServer::address() const
{
    return u"https://127.0.0.1:%1"_s.arg(m_port);
}

QSslConfiguration StudioTestServer::clientTls() const
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({certificates().authority()});
    return tls;
}

void StudioTestServer::addAccount(const QString &email, const QString &password, const QString &role,
                                  const QString &name)
{
    std::lock_guard lock(d->mutex);
    d->accounts.append({d->nextId++, email, password, role, name, {}});
}

void StudioTestServer::fail(const QString &route, const Fault &fault, int times)
{
    std::lock_guard lock(d->mutex);
    d->faults.append({route, fault, times});
}

void StudioTestServer::setFaultPlan(std::function<std::optional<Fault>(const QString &route)> plan)
{
    std::lock_guard lock(d->mutex);
    d->plan = std::move(plan);
}

void StudioTestServer::setOffline(bool offline)
{
    if (offline)
        m_listener.reset();
    else if (!m_listener)
        m_listener = std::make_unique<Listener>(certificates(), *d, m_port);
}

QList<StudioTestServer::Request> StudioTestServer::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

void StudioTestServer::forgetRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

QList<StudioTestServer::Device> StudioTestServer::devices() const
{
    std::lock_guard lock(d->mutex);
    QList<Device> devices;
    for (const StoredDevice &stored : d->devices)
        devices.append(stored.device);
    return devices;
}

std::optional<StudioTestServer::Device> StudioTestServer::device(const QString &uuid) const
{
    for (const Device &device : devices()) {
        if (device.uuid == uuid)
            return device;
    }
    return std::nullopt;
}

QList<QJsonObject> StudioTestServer::events(const QString &deviceUuid) const
{
    std::lock_guard lock(d->mutex);
    for (const StoredDevice &stored : d->devices) {
        if (stored.device.uuid == deviceUuid)
            return stored.events;
    }
    return {};
}
