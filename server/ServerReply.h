#pragma once

#include "server/ServerResult.h"

#include <QByteArray>

class QNetworkReply;

// What a finished request came to: the body of a 2xx reply, or the one-line
// reason it failed.
namespace ServerReply {

enum class Ending {
    Finished,
    TooLarge,     // we stopped reading a body past the size we accept
    PastDeadline, // we stopped a request that went on past its deadline
};

ServerResult<QByteArray> interpret(QNetworkReply &reply, Ending ending);

// The message for a reply outside 2xx: the server's own error code ({"error":
// code}, with the two codes users meet most put into words), or the status
// number when the body says nothing usable (an HTML error page, say).
QString errorMessage(int status, const QByteArray &body);

} // namespace ServerReply
