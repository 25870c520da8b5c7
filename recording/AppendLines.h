#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Appends whole lines, each ending in a line feed, to a private line file
// (created 0600 when missing) with one open, one write and one close.
//
// A process killed in the middle of an earlier write can leave the file
// ending inside a line. That line is ended first, so the new lines start on
// lines of their own: glued onto the fragment, the first of them would be
// unreadable. The fragment's bytes stay; readers skip it.
//
// A short write is rolled back, so a failure never leaves part of a line
// behind for the next append to follow. Returns the failure's description.
std::optional<QString> appendLines(const QString &path, const QByteArray &lines);
