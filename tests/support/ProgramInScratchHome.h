#pragma once

#include "tests/support/ScratchHome.h"

#include <QProcess>

#include <memory>
#include <vector>

// The program itself, started as the desktop, the watchdog or a user would,
// in a scratch home of its own: HOME, the runtime, settings and data folders
// all point into it. On the private desktop of a DESKTOP test the copies
// share that desktop's display and buses; anywhere else they get none, so
// nothing of the user's real desktop is touched. Copies still running at the
// end are killed.
class ProgramInScratchHome
{
public:
    explicit ProgramInScratchHome(QString binary);
    ~ProgramInScratchHome();
    ProgramInScratchHome(const ProgramInScratchHome &) = delete;
    ProgramInScratchHome &operator=(const ProgramInScratchHome &) = delete;

    const ScratchHome &home() const { return m_home; }
    // Where a running recorder holds its single-copy lock.
    QString lockFile() const;
    // Where the day logs go.
    QString dayFolder() const;

    // The settings of a computer the admin has set up with the user informed:
    // every copy started afterwards records from its first second.
    void setUpRecording() const;

    // Starts a copy and waits until it runs; the copy's standard error goes
    // to the test's.
    QProcess &start(const QStringList &arguments = {});

private:
    QString m_binary;
    ScratchHome m_home;
    std::vector<std::unique_ptr<QProcess>> m_copies;
};
