#pragma once

#include <QProcess>

// Starts a helper (an X server, a D-Bus stub) that the kernel ends together
// with the test even when the test crashes; the QProcess ends it at the
// latest when it is destroyed. False when it did not start.
bool startChild(QProcess &process, const QString &program, const QStringList &arguments);
