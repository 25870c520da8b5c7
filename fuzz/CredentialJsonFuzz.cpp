// Stored credential items through the reader: whatever it accepts must be
// written back into an item that reads as the same credential.
#include "access/Credential.h"
#include "fuzz/FuzzProperty.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray stored(reinterpret_cast<const char *>(data), qsizetype(size));
    const AccessResult<Credential> read = Credential::fromJson(stored);
    if (!read.ok()) {
        const QString text = read.error().text();
        requireProperty(text == u"The data couldn't be read because it is missing."_s
                            || text == u"The data couldn't be read because it isn't in the correct format."_s,
                        "a refused item is missing or malformed");
        return 0;
    }
    const AccessResult<Credential> again = Credential::fromJson(read.value().toJson());
    requireProperty(again.ok(), "a credential read once reads again once written");
    requireProperty(again.value() == read.value(), "a credential written back reads the same");
    return 0;
}
