#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include "recording/FileEvents.h"

#include <optional>

// One look at the watched folder: every regular file with its modification
// time, or a warning when the look could not be complete.
struct FolderListing
{
    QHash<QString, QDateTime> files; // absolute path → content modification time
    QString warning;                 // empty when the listing is whole

    static constexpr int entryLimit = 20'000;

    // Walks the tree under root, skipping hidden entries and the inside of
    // packages (folders that are documents, such as editing libraries). Runs on
    // a worker thread: it touches nothing but its arguments.
    static FolderListing of(const QString &root, int limit = entryLimit);
};

// A listing compared with the snapshot before it.
struct FolderScan
{
    FolderListing listing;
    std::optional<QList<FileEvent>> events; // nullopt without a snapshot to compare with, or for a partial listing

    // Lists root and, given the previous snapshot, compares. Runs on a worker thread.
    static FolderScan of(const QString &root, const std::optional<QHash<QString, QDateTime>> &previous);
};
