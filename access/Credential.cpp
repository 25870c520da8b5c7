/*
 * Converts the admin Credential to and from compact JSON. toJson base64-encodes salt and digest;
 * fromJson refuses anything not shaped exactly so, reporting an absent key as Credential code 1
 * and a wrong type or value as code 2, and checks email and rounds before salt and digest.
 */
#include "access/Credential.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

AccessError missing()
{
    return AccessError{u"Credential"_s, 1, u"The data couldn't be read because it is missing."_s};
}

AccessError malformed()
{
    return AccessError{u"Credential"_s, 2, u"The data couldn't be read because it isn't in the correct format."_s};
}

AccessResult<QByteArray> base64Field(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // An absent key is missing; a value that is present but not a string, or not valid base64
    // under the aborting mode, is malformed.
    if (value.isUndefined())
        return missing();
    if (!value.isString())
        return malformed();
    auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return malformed();
    return *decoded;
}

} // namespace

QByteArray Credential::toJson() const
{
    // rounds goes out as qint64 so any quint32 count stays an exact JSON number.
    const QJsonObject object{
        {u"email"_s, email},
        {u"salt"_s, QString::fromLatin1(salt.toBase64())},
        {u"digest"_s, QString::fromLatin1(digest.toBase64())},
        {u"rounds"_s, qint64(rounds)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

AccessResult<Credential> Credential::fromJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return malformed();
    const QJsonObject object = document.object();

    const QJsonValue email = object.value("email"_L1);
    const QJsonValue rounds = object.value("rounds"_L1);
    // Missing takes precedence: an absent email with a text rounds still reports missing.
    if (email.isUndefined() || rounds.isUndefined())
        return missing();
    if (!email.isString() || !rounds.isDouble())
        return malformed();
    // A round count is a whole number that fits 32 unsigned bits, nothing else.
    const double count = rounds.toDouble();
    // JSON numbers are doubles: 210000 passes, while 1.5, -1 and 4294967296 are malformed.
    if (count < 0 || count > double(std::numeric_limits<quint32>::max()) || std::trunc(count) != count)
        return malformed();

    const AccessResult<QByteArray> salt = base64Field(object, "salt"_L1);
    if (!salt.ok())
        return salt.error();
    const AccessResult<QByteArray> digest = base64Field(object, "digest"_L1);
    if (!digest.ok())
        return digest.error();
    return Credential{email.toString(), salt.value(), digest.value(), quint32(count)};
}
