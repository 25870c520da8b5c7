#pragma once

#include "recording/WorkSample.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <string_view>

// The JSON line of a WorkSample in the day log.
namespace WorkSampleLine {

// Appends the sample's line, fields in their fixed order, followed by a line feed.
void append(QByteArray &out, const WorkSample &sample);

// Reads day-log lines. One reader keeps one table of the strings it has seen,
// so a day of 86,400 samples naming the same few apps and windows holds each
// text once instead of once per sample.
class Reader
{
public:
    Reader();
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // One line without its line feed; nullopt unless it holds a whole record:
    // all ten required keys with the right JSON types and `at` in the exact
    // UTC form. Unknown keys are ignored.
    std::optional<WorkSample> decode(std::string_view line);

    // Every readable line of a file's bytes, in file order; unreadable lines
    // (a torn tail, blank lines, foreign records) are skipped.
    SampleList decodeAll(std::string_view bytes);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace WorkSampleLine
