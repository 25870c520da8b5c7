#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the system's requests to end the process (SIGTERM at logout and
// shutdown, SIGHUP when the session goes, SIGINT from a terminal) into an
// orderly quit, so the recorder writes what it still holds before the process
// ends. Nobody could refuse these anyway: a refused SIGTERM is followed by
// SIGKILL.
class TerminationSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TerminationSignals)

public:
    // One per process.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};
