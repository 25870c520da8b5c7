#include "server/ServerAddress.h"

using namespace Qt::StringLiterals;

namespace ServerAddress {

ServerResult<QUrl> normalized(const QString &typed)
{
    const QString text = typed.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    // QUrl lower-cases the scheme, so the exact "https" is checked on the text.
    const bool https = text.startsWith(u"https:"_s) && url.scheme() == u"https"_s;
    // "https://@host" has an empty but present user name: still refused.
    const bool credentials = url.authority().contains(u'@');
    if (!url.isValid() || !https || url.host().isEmpty() || credentials || url.hasQuery() || url.hasFragment())
        return ServerError{u"Enter a valid HTTPS server address."_s};
    return url;
}

ServerResult<QUrl> route(const QUrl &base, const QString &path)
{
    const QUrl resolved = base.resolved(QUrl(path, QUrl::StrictMode));
    if (!resolved.isValid() || resolved.host().isEmpty())
        return ServerError{u"Invalid server route."_s};
    return resolved;
}

} // namespace ServerAddress
