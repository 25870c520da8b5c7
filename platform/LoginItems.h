#pragma once

#include <QString>

#include <optional>

namespace platform {

// Starting the program when the user logs in.
class LoginItems
{
public:
    enum class Status {
        NotRegistered,    // the program does not start at login
        Enabled,          // it does
        RequiresApproval, // registered, but the desktop was told not to start it
        NotFound,         // this copy cannot be registered (not the installed program)
    };

    virtual ~LoginItems() = default;
    virtual Status status() const = 0;
    // Each returns the failure's description, nullopt on success.
    virtual std::optional<QString> registerApp() = 0;
    virtual std::optional<QString> unregisterApp() = 0;
};

} // namespace platform
