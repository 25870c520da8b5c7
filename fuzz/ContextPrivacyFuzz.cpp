// Window titles and documents (UTF-8, as the desktop hands them over) through
// the privacy filter.
#include "fuzz/FuzzProperty.h"
#include "recording/ContextPrivacy.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

bool isWebScheme(QStringView scheme)
{
    return scheme.compare(u"http"_s, Qt::CaseInsensitive) == 0 || scheme.compare(u"https"_s, Qt::CaseInsensitive) == 0;
}

// "https://user:pw@host…": the part after "//" up to the first "/", "?" or "#",
// or nothing when the text is no http(s) address.
std::optional<QStringView> webAuthority(QStringView text)
{
    const qsizetype slashes = text.indexOf(u"://"_s);
    if (slashes <= 0 || !isWebScheme(text.left(slashes)))
        return std::nullopt;
    const QStringView rest = text.mid(slashes + 3);
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u'?' && rest[end] != u'#')
        ++end;
    return rest.left(end);
}

// A host that every reading of an address agrees is one: it starts with a
// letter or digit right after the last "@".
bool hasPlainHost(QStringView authority)
{
    const QStringView host = authority.mid(authority.lastIndexOf(u'@') + 1);
    return !host.isEmpty() && host[0].isLetterOrNumber();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString shown = ContextPrivacy::display(text);

    requireProperty(ContextPrivacy::display(shown) == shown, "filtering twice changes nothing");
    requireProperty(shown.isEmpty() || (!shown.front().isSpace() && !shown.back().isSpace()),
                    "no white space at either end");
    requireProperty(shown.size() <= text.size(), "the filter only removes");

    const QString trimmed = text.trimmed();
    const std::optional<QStringView> authority = webAuthority(trimmed);
    if (authority && hasPlainHost(*authority)) {
        requireProperty(!shown.contains(u'?') && !shown.contains(u'#'), "a web address loses its query and fragment");
        const std::optional<QStringView> shownAuthority = webAuthority(shown);
        requireProperty(shownAuthority && !shownAuthority->contains(u'@'), "a web address loses its user name and password");
    }
    return 0;
}
