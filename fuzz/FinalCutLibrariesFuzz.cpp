// lsof's field output (-Fn), as UTF-8, through the library parser and the
// context text built from its result.
#include "fuzz/FuzzProperty.h"
#include "recording/AppContextProbe.h"
#include "recording/UserCharacters.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString output = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList libraries = AppContextProbe::finalCutLibraries(output);

    static const QString extension = u".fcpbundle"_s;
    for (qsizetype i = 0; i < libraries.size(); ++i) {
        const QString &library = libraries[i];
        requireProperty(i == 0 || libraries[i - 1] < library, "sorted, each library once");
        requireProperty(library.startsWith(u'/'), "an absolute path");
        requireProperty(library.indexOf(extension, 0, Qt::CaseInsensitive) == library.size() - extension.size(),
                        "ends at its first .fcpbundle");
        requireProperty(output.startsWith(u'n' + library) || output.contains(u"\nn"_s + library),
                        "a prefix of a name line");
    }
    requireProperty(userCharacterCount(AppContextProbe::contextText(libraries)) <= 2000,
                    "the context text holds at most 2,000 characters");
    return 0;
}
