#pragma once

#include <QString>

namespace platform {

// Where the program keeps its files in the user's home.
class Paths
{
public:
    virtual ~Paths() = default;
    // The private folder of day logs, file-event logs and automatic reports.
    virtual QString logFolder() const = 0;
};

} // namespace platform
