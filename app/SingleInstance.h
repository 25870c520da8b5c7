#pragma once

#include <QLockFile>

// Makes sure one copy of the program runs per user: the first copy holds a
// lock file in the user's runtime folder for as long as it runs; a second
// copy (started again by the user, or by the watchdog while the first one is
// still up) finds it held and leaves at once. A lock left by a copy that
// died is taken over, also one that names no owner because the copy was
// killed while writing it.
class SingleInstance final
{
public:
    // `folder` empty: $XDG_RUNTIME_DIR, else the platform's runtime location.
    explicit SingleInstance(const QString &folder = {});

    // Whether this copy holds the lock. Asks without waiting, except for a
    // lock that names no owner yet: its writer gets a moment to finish.
    bool acquire();

private:
    bool namesOwner() const;
    bool takeOverUnnamed();

    QLockFile m_lock;
};
