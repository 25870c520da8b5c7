#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What changed in the watched folder between two listings. It says only that
// a file appeared, changed or went away, never who or which app did it.
struct FileEvent
{
    QString event; // "created", "modified" or "removed-or-moved"
    QString path;

    bool operator==(const FileEvent &) const = default;
};

namespace FileEvents {

// Created and modified files first, then removed ones.
QList<FileEvent> between(const QHash<QString, QDateTime> &before, const QHash<QString, QDateTime> &after);

// Appends the events to the day's file-event log (created 0600 when missing,
// even for no events) in one write. Returns the failure's description; a
// failed write leaves no part of a line behind.
std::optional<QString> append(const QString &logPath, const QList<FileEvent> &events, const QDateTime &at);

} // namespace FileEvents
