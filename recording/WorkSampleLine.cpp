#include "recording/WorkSampleLine.h"

#include "recording/IsoTime.h"
#include "recording/JsonLine.h"

#include <simdjson.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace WorkSampleLine {

void append(QByteArray &out, const WorkSample &s)
{
    JsonLine line(out);
    QByteArray at;
    at.append('"');
    IsoTime::append(at, s.at);
    at.append('"');
    line.raw("at", at)
        .number("seconds", s.seconds)
        .string("app", s.app)
        .string("bundle", s.bundle)
        .string("title", s.title)
        .string("document", s.document)
        .string("assignedProject", s.assignedProject)
        .string("state", s.state)
        .number("mouseSeconds", s.mouseSeconds)
        .boolean("accessibility", s.accessibility);
    if (s.staffName)
        line.string("staffName", *s.staffName);
    if (s.appContext)
        line.string("appContext", *s.appContext);
    line.close();
    out.append('\n');
}

namespace {

struct StringHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

enum Field : unsigned {
    At = 1u << 0,
    Seconds = 1u << 1,
    App = 1u << 2,
    Bundle = 1u << 3,
    Title = 1u << 4,
    Document = 1u << 5,
    AssignedProject = 1u << 6,
    StateWord = 1u << 7,
    MouseSeconds = 1u << 8,
    Accessibility = 1u << 9,
    Required = (1u << 10) - 1,
};

} // namespace

struct Reader::State
{
    simdjson::ondemand::parser parser;
    std::vector<char> padded;
    std::unordered_map<std::string, QString, StringHash, std::equal_to<>> strings;

    const QString &intern(std::string_view text)
    {
        if (auto it = strings.find(text); it != strings.end())
            return it->second;
        return strings.emplace(std::string(text), QString::fromUtf8(text.data(), qsizetype(text.size())))
            .first->second;
    }

    bool readString(simdjson::ondemand::value &value, QString &into)
    {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS)
            return false;
        into = intern(text);
        return true;
    }

    std::optional<WorkSample> decode(std::string_view line)
    {
        // simdjson reads a little past the end of its input: give it a copy
        // with zeroed room behind the line.
        padded.resize(line.size() + simdjson::SIMDJSON_PADDING);
        std::copy(line.begin(), line.end(), padded.begin());
        std::fill(padded.begin() + qsizetype(line.size()), padded.end(), '\0');

        simdjson::ondemand::document doc;
        if (parser.iterate(padded.data(), line.size(), padded.size()).get(doc) != simdjson::SUCCESS)
            return std::nullopt;
        simdjson::ondemand::object object;
        if (doc.get_object().get(object) != simdjson::SUCCESS)
            return std::nullopt;

        WorkSample s;
        unsigned seen = 0;
        for (auto field : object) {
            std::string_view key;
            if (field.unescaped_key().get(key) != simdjson::SUCCESS)
                return std::nullopt;
            simdjson::ondemand::value value;
            if (field.value().get(value) != simdjson::SUCCESS)
                return std::nullopt;
            bool ok = true;
            if (key == "at") {
                std::string_view text;
                ok = value.get_string().get(text) == simdjson::SUCCESS;
                std::optional<QDateTime> at = ok ? IsoTime::parse(text) : std::nullopt;
                ok = at.has_value();
                if (ok)
                    s.at = *at;
                seen |= At;
            } else if (key == "seconds") {
                ok = value.get_double().get(s.seconds) == simdjson::SUCCESS;
                seen |= Seconds;
            } else if (key == "app") {
                ok = readString(value, s.app);
                seen |= App;
            } else if (key == "bundle") {
                ok = readString(value, s.bundle);
                seen |= Bundle;
            } else if (key == "title") {
                ok = readString(value, s.title);
                seen |= Title;
            } else if (key == "document") {
                ok = readString(value, s.document);
                seen |= Document;
            } else if (key == "assignedProject") {
                ok = readString(value, s.assignedProject);
                seen |= AssignedProject;
            } else if (key == "state") {
                ok = readString(value, s.state);
                seen |= StateWord;
            } else if (key == "mouseSeconds") {
                ok = value.get_double().get(s.mouseSeconds) == simdjson::SUCCESS;
                seen |= MouseSeconds;
            } else if (key == "accessibility") {
                ok = value.get_bool().get(s.accessibility) == simdjson::SUCCESS;
                seen |= Accessibility;
            } else if (key == "staffName") {
                ok = readString(value, s.staffName.emplace());
            } else if (key == "appContext") {
                ok = readString(value, s.appContext.emplace());
            }
            // Unknown keys are skipped; their values are still checked for
            // well-formedness by the iteration.
            if (!ok)
                return std::nullopt;
        }
        if (seen != Required)
            return std::nullopt;
        // Anything after the object makes the line foreign, as for any JSON reader.
        const char *trailing = nullptr;
        if (doc.current_location().get(trailing) == simdjson::SUCCESS)
            return std::nullopt;
        return s;
    }
};

Reader::Reader() : d(std::make_unique<State>()) {}
Reader::~Reader() = default;

std::optional<WorkSample> Reader::decode(std::string_view line)
{
    return d->decode(line);
}

SampleList Reader::decodeAll(std::string_view bytes)
{
    SampleList samples;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        if (end > start) {
            if (std::optional<WorkSample> s = d->decode(bytes.substr(start, end - start)))
                samples.append(std::move(*s));
        }
        start = end + 1;
    }
    return samples;
}

} // namespace WorkSampleLine
