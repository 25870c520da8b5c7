#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>
#include <string_view>

// The one time form of our files and the wire: "2026-12-05T07:44:31Z",
// UTC, whole seconds. Written and read by hand because the day log is the
// hot path and the form is fixed to the character.
namespace IsoTime {

// Appends the time (fraction of a second dropped) to out.
void append(QByteArray &out, const QDateTime &at);
QString format(const QDateTime &at);

// Accepts exactly the form above; anything else is nullopt.
std::optional<QDateTime> parse(std::string_view text);

} // namespace IsoTime
