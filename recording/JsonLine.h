#pragma once

#include <QByteArray>
#include <QStringView>

// The pieces of a compact JSON object written the way our line formats need
// them: strings escaped as a standard encoder does (solidus as "\/"), numbers
// in the shortest form that reads back to the same double.
class JsonLine
{
public:
    explicit JsonLine(QByteArray &out) : m_out(out) { m_out.append('{'); }

    JsonLine &string(const char *key, QStringView value);
    JsonLine &number(const char *key, double value);
    JsonLine &boolean(const char *key, bool value);
    // The value is written as given: the caller vouches that it is valid JSON.
    JsonLine &raw(const char *key, QByteArrayView json);
    void close() { m_out.append('}'); }

    static void appendString(QByteArray &out, QStringView value);
    static void appendNumber(QByteArray &out, double value);

private:
    void key(const char *key);

    QByteArray &m_out;
    bool m_first = true;
};
