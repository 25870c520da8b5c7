#pragma once

#include "server/ServerResult.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

// The fields of one JSON object in a server reply, read strictly: a required
// field that is missing, null or of the wrong JSON type fails the whole reply,
// because a half-read record would show the admin wrong figures. Keys are
// matched after converting them from the server's snake_case ("pc_name" is
// read as pcName); keys no record names are ignored.
//
// A record type T provides `static T read(ReplyFields &)` that reads its fields
// in order; the first failure is kept and later reads return empty values.
class ReplyFields
{
public:
    explicit ReplyFields(const QJsonObject &object);
    ReplyFields(const ReplyFields &) = delete;
    ReplyFields &operator=(const ReplyFields &) = delete;

    // A success body decoded as record T, or the reason it could not be.
    template<typename T>
    static ServerResult<T> decode(const QByteArray &body);

    // "device_uuid" → "deviceUuid": each inner underscore goes and the letter
    // after it is upper-cased; underscores at either end stay.
    static QString camelCase(const QString &key);

    qint64 integer(const QString &name);
    std::optional<qint64> optionalInteger(const QString &name);
    double number(const QString &name);
    bool boolean(const QString &name);
    QString text(const QString &name);
    std::optional<QString> optionalText(const QString &name);
    template<typename T>
    QList<T> list(const QString &name);

    const std::optional<QString> &failure() const { return *m_failure; }

private:
    // A nested object: its failures are the reply's failures, named by path.
    ReplyFields(const QJsonObject &object, ReplyFields &parent, QString path);

    // The present, non-null value of the field, or nothing after recording why not.
    std::optional<QJsonValue> present(const QString &name);
    void fail(const QString &name, const QString &problem);

    QHash<QString, QJsonValue> m_fields;
    QString m_path; // "devices[2]." inside a list, empty at the top
    std::optional<QString> m_ownFailure;
    std::optional<QString> *m_failure = &m_ownFailure;
};

template<typename T>
QList<T> ReplyFields::list(const QString &name)
{
    const std::optional<QJsonValue> value = present(name);
    if (!value)
        return {};
    if (!value->isArray()) {
        fail(name, QStringLiteral("is not a list"));
        return {};
    }
    const QJsonArray array = value->toArray();
    QList<T> records;
    records.reserve(array.size());
    for (qsizetype i = 0; i < array.size() && !failure(); ++i) {
        const QString item = name + u'[' + QString::number(i) + u']';
        if (!array.at(i).isObject()) {
            fail(item, QStringLiteral("is not an object"));
            break;
        }
        ReplyFields fields(array.at(i).toObject(), *this, m_path + item + u'.');
        records.append(T::read(fields));
    }
    return failure() ? QList<T>() : records;
}

template<typename T>
ServerResult<T> ReplyFields::decode(const QByteArray &body)
{
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError)
        return ServerError{QStringLiteral("The server's reply could not be read: ") + parse.errorString() + u'.'};
    if (!document.isObject())
        return ServerError{QStringLiteral("The server's reply could not be read: it is not a JSON object.")};
    ReplyFields fields(document.object());
    T record = T::read(fields);
    if (fields.failure())
        return ServerError{*fields.failure()};
    return record;
}
