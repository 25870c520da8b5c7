#pragma once

#include <QString>

#include <optional>

namespace platform {

// The application whose window is in front.
struct FrontApp
{
    QString bundleId; // application identifier; empty when the desktop gives none
    QString name;     // display name; empty when the desktop gives none
    qint64 pid = 0;
};

class Workspace
{
public:
    virtual ~Workspace() = default;
    // nullopt when no application is in front.
    virtual std::optional<FrontApp> frontmost() const = 0;
    // This program's own application identifier; empty when unknown.
    virtual QString ownBundleId() const = 0;
    // Why the desktop cannot say which application is in front at all (no
    // display to ask, or it went away); empty while it can.
    virtual QString unavailableReason() const = 0;
};

} // namespace platform
