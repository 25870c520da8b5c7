#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSslConfiguration>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A studio server for tests: real HTTPS on 127.0.0.1 (a port chosen free at
// start) with a certificate from an authority made for the run, every route
// the client uses, accounts, devices, desired recording states and events in
// memory, and faults on demand. It answers on threads of its own, so the
// client's main thread only ever waits on the network as it would in use.
class StudioTestServer
{
public:
    // What a request can meet instead of the route's own answer.
    struct Fault
    {
        enum class Kind {
            Reply,          // this status and body
            DropConnection, // the status line and headers, then the connection closes
            Stall,          // the route answers as usual, but only after stallMs
            HugeBody,       // 200 with a body of `size` bytes, written as long as anyone reads
            HangUp,         // the connection closes without a byte of reply
            Reset,          // the connection is reset without a byte of reply
            Trickle,        // the route's own reply, one byte every stallMs
        };
        Kind kind = Kind::Reply;
        int status = 500;
        QByteArray contentType;
        QByteArray body;
        int stallMs = 0;
        qint64 size = 0;
        // The route has done its work (stored the events, say) before the
        // fault meets its reply: the client cannot tell the server took it.
        bool afterHandling = false;

        static Fault reply(int status, QByteArray body, QByteArray contentType = "application/json");
        static Fault html500();
        static Fault apiError(int status, const QByteArray &code); // {"error": code}
        static Fault drop();
        static Fault stall(int ms);
        static Fault huge(qint64 size);
        static Fault hangUp();
        static Fault reset();
        static Fault trickle(int msPerByte); // always after handling
        Fault handledFirst() const;
    };

    // A request as it arrived. Header names are lower-cased.
    struct Request
    {
        QString method;
        QString path;
        QString query;
        QHash<QString, QString> headers;
        QByteArray body;
    };

    struct Device
    {
        qint64 id = 0;
        QString uuid;
        QString name;
        std::optional<qint64> staffId;
        QString staffName;
        bool desiredRecording = true;
    };

    StudioTestServer();
    ~StudioTestServer();
    StudioTestServer(const StudioTestServer &) = delete;
    StudioTestServer &operator=(const StudioTestServer &) = delete;

    // "https://127.0.0.1:<port>".
    QString address() const;
    // The client side of the trust: only the run's authority.
    QSslConfiguration clientTls() const;

    void addAccount(const QString &email, const QString &password, const QString &role, const QString &name = {});

    // The next `times` requests to `route` ("POST /api/events", or "*" for
    // any) meet the fault.
    void fail(const QString &route, const Fault &fault, int times = 1);
    // Asked for every request that meets no fault from fail(), with its route;
    // nullopt answers as usual. Called on the server's threads, one at a time.
    void setFaultPlan(std::function<std::optional<Fault>(const QString &route)> plan);
    // Offline, connections are refused; back online it listens on the same port.
    void setOffline(bool offline);

    QList<Request> requests() const;
    void forgetRequests();
    QList<Device> devices() const;
    std::optional<Device> device(const QString &uuid) const;
    // The events accepted from a device, each as posted, in order of acceptance.
    QList<QJsonObject> events(const QString &deviceUuid) const;

private:
    struct State;
    class Listener;
    std::unique_ptr<State> d;
    std::unique_ptr<Listener> m_listener;
    int m_port = 0;
};
