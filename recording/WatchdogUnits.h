#pragma once

#include <QByteArray>
#include <QString>

// The watchdog as two systemd user units: a timer that fires when the user's
// manager starts and 45 seconds after each stop of the recorder's service,
// and the service that runs the installed recorder. A recorder already
// running on its own makes the started copy leave at once (one instance only).
namespace WatchdogUnits {

QString label();        // <identifier>.watchdog
QString serviceName();  // label + ".service"
QString timerName();    // label + ".timer"
QByteArray service(const QString &executable);
QByteArray timer();

} // namespace WatchdogUnits
