/*
 * Reads a JSON reply's fields by camelCase name and records the first problem as one failure
 * message shared with nested objects. Every typed read goes through present, which gives nothing
 * once any failure exists; the typed readers then check the JSON type and fall back to 0, false or
 * empty. The optional readers treat an absent or null field as nothing and otherwise hand over to
 * the strict readers.
 */
#include "server/ReplyFields.h"

using namespace Qt::StringLiterals;

ReplyFields::ReplyFields(const QJsonObject &object)
{
    // Two keys that convert to the same name, such as "pc_name" and "pcName", leave the value of
    // the later one in iteration order.
    for (auto it = object.begin(); it != object.end(); ++it)
        m_fields.insert(camelCase(it.key()), it.value());
}

ReplyFields::ReplyFields(const QJsonObject &object, ReplyFields &parent, QString path)
    : ReplyFields(object)
{
    m_path = std::move(path);
    // The child writes into the parent's failure, so the parent must outlive it, as in list().
    m_failure = parent.m_failure;
}

QString ReplyFields::camelCase(const QString &key)
{
    qsizetype first = 0;
    while (first < key.size() && key[first] == u'_')
        ++first;
    // An empty or all-underscore key comes back unchanged; otherwise a non-underscore exists,
    // which stops the backward scan.
    if (first == key.size())
        return key;
    qsizetype last = key.size() - 1;
    while (key[last] == u'_')
        --last;

    // For "__a_b__", first is 2 and last is 4, giving "__" + "aB" + "__".
    QString converted = key.left(first);
    bool upperNext = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = key[i];
        if (c == u'_') {
            upperNext = true;
            continue;
        }
        // A run of inner underscores sets the flag once, so "a__b" gives "aB".
        converted += upperNext ? c.toUpper() : c;
        upperNext = false;
    }
    return converted + key.mid(last + 1);
}

void ReplyFields::fail(const QString &name, const QString &problem)
{
    // Only the first failure is kept, for instance "... devices[2].name is missing."
    if (!*m_failure)
        *m_failure = u"The server's reply could not be read: "_s + m_path + name + u' ' + problem + u'.';
}

std::optional<QJsonValue> ReplyFields::present(const QString &name)
{
    // After any failure, reads stop without adding messages.
    if (*m_failure)
        return std::nullopt;
    const auto it = m_fields.constFind(name);
    if (it == m_fields.cend()) {
        fail(name, u"is missing"_s);
        return std::nullopt;
    }
    if (it->isNull()) {
        fail(name, u"is null"_s);
        return std::nullopt;
    }
    return *it;
}

qint64 ReplyFields::integer(const QString &name)
{
    const std::optional<QJsonValue> value = present(name);
    if (!value)
        return 0;
    // A number that is no whole signed 64-bit value gives back the fallback,
    // so two different fallbacks tell it apart from a real 0 or 1.
    const qint64 whole = value->toInteger(0);
    // For example 2.5 yields 0 and 1 and fails, 7.0 yields 7 twice; a string "7" fails the
    // isDouble check.
    if (!value->isDouble() || whole != value->toInteger(1)) {
        fail(name, u"is not an integer"_s);
        return 0;
    }
    return whole;
}

std::optional<qint64> ReplyFields::optionalInteger(const QString &name)
{
    // An absent or null field gives nothing and records no failure.
    if (!m_fields.contains(name) || m_fields.value(name).isNull())
        return std::nullopt;
    const qint64 value = integer(name);
    // An earlier failure elsewhere also gives nothing here.
    return failure() ? std::nullopt : std::optional(value);
}

double ReplyFields::number(const QString &name)
{
    const std::optional<QJsonValue> value = present(name);
    if (value && !value->isDouble()) {
        fail(name, u"is not a number"_s);
        return 0;
    }
    // A missing or null field has already failed and yields 0.
    return value ? value->toDouble() : 0;
}

bool ReplyFields::boolean(const QString &name)
{
    const std::optional<QJsonValue> value = present(name);
    if (value && !value->isBool()) {
        fail(name, u"is not true or false"_s);
        return false;
    }
    return value && value->toBool();
}

QString ReplyFields::text(const QString &name)
{
    const std::optional<QJsonValue> value = present(name);
    if (value && !value->isString()) {
        fail(name, u"is not a text"_s);
        return {};
    }
    return value ? value->toString() : QString();
}

std::optional<QString> ReplyFields::optionalText(const QString &name)
{
    if (!m_fields.contains(name) || m_fields.value(name).isNull())
        return std::nullopt;
    const QString value = text(name);
    // As with optionalInteger, an earlier failure anywhere gives nothing.
    return failure() ? std::nullopt : std::optional(value);
}
