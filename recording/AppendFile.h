#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Appends bytes to a private file (created 0600 when missing) with one open,
// one write and one close. A short write is rolled back, so a failure never
// leaves part of a line behind for the next append to follow. Returns the
// failure's description.
std::optional<QString> appendFile(const QString &path, const QByteArray &bytes);
