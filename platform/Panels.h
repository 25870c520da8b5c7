#pragma once

#include <QString>

#include <optional>

namespace platform {

// The desktop's file dialogs and file manager.
class Panels
{
public:
    virtual ~Panels() = default;
    // A folder the user picks; nullopt when cancelled.
    virtual std::optional<QString> chooseFolder() = 0;
    // Where the user wants a new file saved; nullopt when cancelled.
    virtual std::optional<QString> chooseSaveFile(const QString &suggestedName) = 0;
    // Shows the file selected in the file manager.
    virtual void reveal(const QString &path) = 0;
};

} // namespace platform
