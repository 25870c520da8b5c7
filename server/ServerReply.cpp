#include "server/ServerReply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace ServerReply {
namespace {

// Errors Qt derives from the HTTP status alone: the server did answer, and its
// body says why.
bool fromHttpStatus(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

QString transportFailure(const QNetworkReply &reply, Ending ending)
{
    if (ending == Ending::TooLarge)
        return u"The server's reply is too large."_s;
    // Qt cancels a request that went quiet for longer than its time-out; we
    // stop one that went on past its deadline.
    if (ending == Ending::PastDeadline || reply.error() == QNetworkReply::OperationCanceledError)
        return u"The server did not answer in time."_s;
    return reply.errorString();
}

} // namespace

ServerResult<QByteArray> interpret(QNetworkReply &reply, Ending ending)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (ending != Ending::Finished || !fromHttpStatus(reply.error()))
        return ServerError{transportFailure(reply, ending)};
    if (!status.isValid())
        return ServerError{u"No server response."_s};
    const int code = status.toInt();
    const QByteArray body = reply.readAll();
    if (code >= 200 && code <= 299)
        return body;
    return ServerError{errorMessage(code, body)};
}

QString errorMessage(int status, const QByteArray &body)
{
    const QJsonValue error = QJsonDocument::fromJson(body).object().value(u"error"_s);
    const QString code = error.toString();
    // An empty code would leave the user an empty status line.
    if (!error.isString() || code.isEmpty())
        return u"Server returned "_s + QString::number(status) + u'.';
    if (code == u"try_later"_s)
        return u"Too many sign-in attempts. Wait 15 minutes before trying again."_s;
    if (code == u"invalid_credentials"_s)
        return u"Online admin email or password does not match."_s;
    return code;
}

} // namespace ServerReply
