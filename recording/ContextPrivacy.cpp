#include "recording/ContextPrivacy.h"

using namespace Qt::StringLiterals;

namespace ContextPrivacy {
namespace {

bool isSchemeChar(QChar c, bool first)
{
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (first)
        return letter;
    return letter || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// The host and port part of an authority ("user:pw@host:port"), or an empty
// view when there is no host.
QStringView hostAndPort(QStringView authority)
{
    const qsizetype at = authority.lastIndexOf(u'@');
    const QStringView hostPort = at >= 0 ? authority.mid(at + 1) : authority;
    qsizetype hostEnd = hostPort.size();
    if (hostPort.startsWith(u'[')) {
        hostEnd = hostPort.indexOf(u']');
        if (hostEnd < 0)
            return {};
        ++hostEnd;
    } else if (const qsizetype colon = hostPort.indexOf(u':'); colon >= 0) {
        hostEnd = colon;
    }
    return hostEnd > 0 ? hostPort : QStringView();
}

} // namespace

QString display(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    if (colon <= 0)
        return trimmed;
    for (qsizetype i = 0; i < colon; ++i) {
        if (!isSchemeChar(trimmed[i], i == 0))
            return trimmed;
    }
    const QStringView scheme = QStringView(trimmed).left(colon);
    if (scheme.compare(u"http"_s, Qt::CaseInsensitive) != 0 && scheme.compare(u"https"_s, Qt::CaseInsensitive) != 0)
        return trimmed;
    const QStringView rest = QStringView(trimmed).mid(colon + 1);
    if (!rest.startsWith(u"//"_s))
        return trimmed;

    // The authority runs to the first of "/", "?" or "#"; the path to the first "?" or "#".
    const QStringView afterSlashes = rest.mid(2);
    qsizetype authorityEnd = 0;
    while (authorityEnd < afterSlashes.size() && afterSlashes[authorityEnd] != u'/'
           && afterSlashes[authorityEnd] != u'?' && afterSlashes[authorityEnd] != u'#')
        ++authorityEnd;
    const QStringView host = hostAndPort(afterSlashes.left(authorityEnd));
    if (host.isEmpty())
        return trimmed;
    qsizetype pathEnd = authorityEnd;
    while (pathEnd < afterSlashes.size() && afterSlashes[pathEnd] != u'?' && afterSlashes[pathEnd] != u'#')
        ++pathEnd;
    // White space that stood before the query or fragment now ends the text:
    // it goes too, as it would have at the end of the address.
    const QString rebuilt = scheme.toString() + u"://"_s + host + afterSlashes.mid(authorityEnd, pathEnd - authorityEnd);
    return rebuilt.trimmed();
}

} // namespace ContextPrivacy
