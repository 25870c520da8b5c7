#pragma once

#include <QSettings>

// Reads of the per-user settings that survive values of the wrong type: a
// hand-edited or damaged settings file gives the default, never a crash or a
// surprising value.
namespace StoredSettings {

bool boolean(const QSettings &settings, const QString &key, bool fallback);
// nullopt when absent or not a finite number.
std::optional<double> number(const QSettings &settings, const QString &key);
QString text(const QSettings &settings, const QString &key, const QString &fallback = {});

} // namespace StoredSettings
