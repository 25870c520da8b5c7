#pragma once

#include <QString>

#include <optional>

// Writing a finished report to disk.
namespace ReportFile {

// Writes the text as UTF-8 in place of the file at path, all at once: the
// text goes to a temporary file beside it that is renamed over the old one,
// so a failure leaves the previous version whole. The file is private to the
// user, like everything the program writes. Returns the system's description
// of the error on failure.
std::optional<QString> save(const QString &path, const QString &text);

} // namespace ReportFile
