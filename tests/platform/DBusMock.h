#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>

// A python3-dbusmock service on one of the private buses the desktop wrapper
// provides, for as long as the object lives.
class DBusMock final
{
    Q_DISABLE_COPY_MOVE(DBusMock)

public:
    enum class Bus { System, Session };

    // Why mocks cannot run here; empty when they can.
    static QString missing();

    // arguments as for "python3 -m dbusmock": a template, or a name, a path
    // and an interface. name is the bus name the mock takes.
    DBusMock(Bus bus, const QString &name, const QStringList &arguments);
    ~DBusMock();

    // Started and owning its name.
    bool ready() const { return m_ready; }
    qint64 pid() const { return m_process.processId(); }
    QDBusConnection bus() const;

    // A blocking call on one of the mock's objects; the reply or the error.
    QDBusMessage call(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &arguments = {}) const;
    // The same on the mock's control interface, org.freedesktop.DBus.Mock.
    QDBusMessage control(const QString &path, const QString &method, const QVariantList &arguments) const;

private:
    Bus m_bus;
    QString m_name;
    QProcess m_process;
    bool m_ready = false;
};

// Where the test's own dbusmock templates are.
QString mockTemplate(const QString &file);
