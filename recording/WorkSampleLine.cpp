#include "recording/WorkSampleLine.h"

#include "recording/IsoTime.h"
#include "recording/JsonLine.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstring>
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

enum class Key : unsigned {
    At,
    Seconds,
    App,
    Bundle,
    Title,
    Document,
    AssignedProject,
    State,
    MouseSeconds,
    Accessibility,
    StaffName,
    AppContext,
    Unknown,
};
constexpr unsigned requiredKeys = (1u << unsigned(Key::StaffName)) - 1;

Key keyNamed(std::string_view name)
{
    // One comparison per key: the names differ in length but for two pairs.
    switch (name.size()) {
    case 2: return name == "at" ? Key::At : Key::Unknown;
    case 3: return name == "app" ? Key::App : Key::Unknown;
    case 5: return name == "title" ? Key::Title : name == "state" ? Key::State : Key::Unknown;
    case 6: return name == "bundle" ? Key::Bundle : Key::Unknown;
    case 7: return name == "seconds" ? Key::Seconds : Key::Unknown;
    case 8: return name == "document" ? Key::Document : Key::Unknown;
    case 9: return name == "staffName" ? Key::StaffName : Key::Unknown;
    case 10: return name == "appContext" ? Key::AppContext : Key::Unknown;
    case 12: return name == "mouseSeconds" ? Key::MouseSeconds : Key::Unknown;
    case 13: return name == "accessibility" ? Key::Accessibility : Key::Unknown;
    case 15: return name == "assignedProject" ? Key::AssignedProject : Key::Unknown;
    default: return Key::Unknown;
    }
}

std::optional<Key> keyOf(simdjson::ondemand::field &field)
{
    // Keys are read as they stand in the line; only a key written with escapes
    // (no writer of ours does that) pays for unescaping. The parser has already
    // seen the closing quote, so the scan ends inside the line.
    const char *raw = field.key().raw();
    size_t length = 0;
    while (raw[length] != '"' && raw[length] != '\\')
        ++length;
    if (raw[length] == '"')
        return keyNamed(std::string_view(raw, length));
    std::string_view unescaped;
    if (field.unescaped_key().get(unescaped) != simdjson::SUCCESS)
        return std::nullopt;
    return keyNamed(unescaped);
}

} // namespace

struct Reader::State
{
    simdjson::ondemand::parser parser;
    std::vector<char> padded;
    std::unordered_map<std::string, QString, StringHash, std::equal_to<>> strings;

    // Consecutive lines mostly repeat each field, so each field first checks
    // the text it had on the line before, then the table.
    struct LastText
    {
        std::string_view bytes;
        const QString *text = nullptr;
    };
    std::array<LastText, 8> last;

    const QString &intern(std::string_view text)
    {
        if (auto it = strings.find(text); it != strings.end())
            return it->second;
        return strings.emplace(std::string(text), QString::fromUtf8(text.data(), qsizetype(text.size())))
            .first->second;
    }

    bool readString(simdjson::ondemand::value &value, size_t field, QString &into)
    {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS)
            return false;
        LastText &previous = last[field];
        if (!previous.text || previous.bytes != text) {
            previous.text = &intern(text);
            previous.bytes = strings.find(text)->first; // stable: node keys never move
        }
        into = *previous.text;
        return true;
    }

    // simdjson reads a little past the end of its input (never using what it
    // reads there): `readable` counts the bytes from `line` that may be read.
    bool decodePadded(std::string_view line, WorkSample &s)
    {
        padded.assign(line.begin(), line.end());
        padded.resize(line.size() + simdjson::SIMDJSON_PADDING, '\0');
        return decodeInPlace(padded.data(), line.size(), padded.size(), s);
    }

    // Fills s, which starts out default; false when the line is not a record.
    bool decodeInPlace(const char *line, size_t length, size_t readable, WorkSample &s)
    {
        simdjson::ondemand::document doc;
        if (parser.iterate(line, length, readable).get(doc) != simdjson::SUCCESS)
            return false;
        simdjson::ondemand::object object;
        if (doc.get_object().get(object) != simdjson::SUCCESS)
            return false;

        unsigned seen = 0;
        for (auto result : object) {
            simdjson::ondemand::field field;
            if (std::move(result).get(field) != simdjson::SUCCESS)
                return false;
            const std::optional<Key> key = keyOf(field);
            if (!key)
                return false;
            simdjson::ondemand::value &value = field.value();
            bool ok = true;
            switch (*key) {
            case Key::At: {
                std::string_view text;
                std::optional<QDateTime> at;
                ok = value.get_string().get(text) == simdjson::SUCCESS && (at = IsoTime::parse(text));
                if (ok)
                    s.at = *at;
                break;
            }
            case Key::Seconds: ok = value.get_double().get(s.seconds) == simdjson::SUCCESS; break;
            case Key::App: ok = readString(value, 0, s.app); break;
            case Key::Bundle: ok = readString(value, 1, s.bundle); break;
            case Key::Title: ok = readString(value, 2, s.title); break;
            case Key::Document: ok = readString(value, 3, s.document); break;
            case Key::AssignedProject: ok = readString(value, 4, s.assignedProject); break;
            case Key::State: ok = readString(value, 5, s.state); break;
            case Key::MouseSeconds: ok = value.get_double().get(s.mouseSeconds) == simdjson::SUCCESS; break;
            case Key::Accessibility: ok = value.get_bool().get(s.accessibility) == simdjson::SUCCESS; break;
            case Key::StaffName: ok = readString(value, 6, s.staffName.emplace()); break;
            case Key::AppContext: ok = readString(value, 7, s.appContext.emplace()); break;
            case Key::Unknown: break; // skipped; the iteration still checks its form
            }
            if (!ok)
                return false;
            seen |= 1u << unsigned(*key);
        }
        if ((seen & requiredKeys) != requiredKeys)
            return false;
        // Anything after the object makes the line foreign, as for any JSON reader.
        const char *trailing = nullptr;
        if (doc.current_location().get(trailing) == simdjson::SUCCESS)
            return false;
        return true;
    }
};

Reader::Reader() : d(std::make_unique<State>()) {}
Reader::~Reader() = default;

std::optional<WorkSample> Reader::decode(std::string_view line)
{
    WorkSample s;
    if (!d->decodePadded(line, s))
        return std::nullopt;
    return s;
}

SampleList Reader::decodeAll(std::string_view bytes)
{
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();

    // Find every line first so the day is allocated once at its final size.
    std::vector<const char *> lineEnds;
    lineEnds.reserve(bytes.size() / 128 + 1);
    for (const char *p = begin; p < end; ++p) {
        p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!p)
            break;
        lineEnds.push_back(p);
    }
    if (lineEnds.empty() || lineEnds.back() + 1 < end)
        lineEnds.push_back(end); // a last line without its line feed

    SampleList samples;
    samples.reserve(qsizetype(lineEnds.size()));
    const char *start = begin;
    for (const char *lineEnd : lineEnds) {
        const size_t length = size_t(lineEnd - start);
        const size_t readable = size_t(end - start);
        // A line with enough of the file behind it is parsed where it stands;
        // only the last few lines need a padded copy.
        if (length > 0) {
            WorkSample &s = samples.emplace_back();
            const bool read = readable >= length + simdjson::SIMDJSON_PADDING
                ? d->decodeInPlace(start, length, readable, s)
                : d->decodePadded(std::string_view(start, length), s);
            if (!read)
                samples.removeLast();
        }
        start = lineEnd + 1;
    }
    return samples;
}

} // namespace WorkSampleLine
