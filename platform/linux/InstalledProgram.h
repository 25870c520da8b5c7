#pragma once

#include <QString>

namespace platform::linux_desktop {

// Where `cmake --install` puts the program, and whether this process is it.
QString installedExecutable();
bool runningInstalledCopy();

} // namespace platform::linux_desktop
