#pragma once

#include "platform/Paths.h"

namespace platform::fake {

// Paths inside a scratch folder that a test owns.
class FakePaths final : public Paths
{
public:
    explicit FakePaths(QString home) : m_home(std::move(home)) {}

    QString logFolder() const override { return m_home + QStringLiteral("/.local/share/Quillmere"); }
    QString home() const { return m_home; }

private:
    QString m_home;
};

} // namespace platform::fake
