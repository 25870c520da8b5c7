#include "recording/JsonLine.h"

#include <charconv>
#include <cmath>

void JsonLine::key(const char *name)
{
    if (!m_first)
        m_out.append(',');
    m_first = false;
    m_out.append('"').append(name).append("\":");
}

JsonLine &JsonLine::string(const char *name, QStringView value)
{
    key(name);
    appendString(m_out, value);
    return *this;
}

JsonLine &JsonLine::number(const char *name, double value)
{
    key(name);
    appendNumber(m_out, value);
    return *this;
}

JsonLine &JsonLine::boolean(const char *name, bool value)
{
    key(name);
    m_out.append(value ? "true" : "false");
    return *this;
}

JsonLine &JsonLine::raw(const char *name, QByteArrayView json)
{
    key(name);
    m_out.append(json);
    return *this;
}

void JsonLine::appendString(QByteArray &out, QStringView value)
{
    static constexpr char hex[] = "0123456789abcdef";
    const QByteArray utf8 = value.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out.append('"');
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '/': out.append("\\/"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (c < 0x20) {
                const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                out.append(escaped, sizeof escaped);
            } else {
                out.append(ch);
            }
        }
    }
    out.append('"');
}

void JsonLine::appendNumber(QByteArray &out, double value)
{
    // JSON has no form for infinity or NaN; a line holding one could never be
    // read back, so such a value is written as 0 rather than losing the line.
    if (!std::isfinite(value))
        value = 0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}
