// Day-log bytes through the reader. Whatever it accepts must be written back
// by the writer into a line that reads as the same sample, and reading a whole
// file must give what reading its lines one by one gives.
#include "fuzz/FuzzProperty.h"
#include "recording/WorkSampleLine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // A file's lines are parsed where they stand, a single line from a padded
    // copy: both ways must agree, sample for sample.
    WorkSampleLine::Reader fileReader;
    const SampleList fromFile = fileReader.decodeAll(bytes);

    WorkSampleLine::Reader lineReader;
    SampleList fromLines;
    for (std::size_t start = 0; start <= bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        if (end > start) {
            if (std::optional<WorkSample> sample = lineReader.decode(bytes.substr(start, end - start)))
                fromLines.append(*sample);
        }
        start = end + 1;
    }
    requireProperty(fromFile == fromLines, "decodeAll reads the file as decode reads its lines");

    WorkSampleLine::Reader echoReader;
    for (const WorkSample &sample : fromFile) {
        QByteArray line;
        WorkSampleLine::append(line, sample);
        requireProperty(line.endsWith('\n') && line.count('\n') == 1, "a written sample is exactly one line");
        const std::optional<WorkSample> echo = echoReader.decode(std::string_view(line.constData(), line.size() - 1));
        requireProperty(echo.has_value(), "a written sample reads back");
        requireProperty(*echo == sample, "a written sample reads back unchanged");
    }
    return 0;
}
