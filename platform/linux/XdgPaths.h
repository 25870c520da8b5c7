#pragma once

#include "platform/Paths.h"

namespace platform::linux_desktop {

// $XDG_DATA_HOME/Quillmere, by default ~/.local/share/Quillmere.
class XdgPaths final : public Paths
{
public:
    QString logFolder() const override;
};

} // namespace platform::linux_desktop
