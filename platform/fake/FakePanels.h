#pragma once

#include "platform/Panels.h"

#include <QStringList>

namespace platform::fake {

// Answers the dialogs with what the test preset, and remembers what was revealed.
class FakePanels final : public Panels
{
public:
    std::optional<QString> nextFolder;
    std::optional<QString> nextSaveFile;
    QString suggestedName;
    QStringList revealed;

    std::optional<QString> chooseFolder() override { return std::exchange(nextFolder, std::nullopt); }
    std::optional<QString> chooseSaveFile(const QString &suggested) override
    {
        suggestedName = suggested;
        return std::exchange(nextSaveFile, std::nullopt);
    }
    void reveal(const QString &path) override { revealed.append(path); }
};

} // namespace platform::fake
