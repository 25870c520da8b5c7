#pragma once

#include "platform/Panels.h"

namespace platform::linux_desktop {

// The toolkit's file dialogs, and the desktop's file manager through its
// freedesktop interface (falling back to opening the folder).
class DesktopPanels final : public Panels
{
public:
    std::optional<QString> chooseFolder() override;
    std::optional<QString> chooseSaveFile(const QString &suggestedName) override;
    void reveal(const QString &path) override;
};

} // namespace platform::linux_desktop
