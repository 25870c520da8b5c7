// Reply bodies through the record decoders and the error-body reader. The
// first byte picks what reads the rest: '0' to '7' a reply record, '8' the
// error body ('0' + n for n past 8 wraps around).
#include "fuzz/FuzzProperty.h"
#include "server/ReplyFields.h"
#include "server/ServerReplies.h"
#include "server/ServerReply.h"

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// A decoding failure is one line the screens show as it is, naming the reply.
template<typename T>
ServerResult<T> decode(const QByteArray &body)
{
    ServerResult<T> result = ReplyFields::decode<T>(body);
    if (!result.ok()) {
        const QString &message = result.error().message;
        requireProperty(message.startsWith(u"The server's reply could not be read: "_s), "a failure names the reply");
        requireProperty(!message.contains(u'\n') && !message.contains(u'\r'), "a failure is one line");
    }
    return result;
}

// The overview reads each device's last-seen text, in whatever form it came.
void showOnline(const ServerResult<DeviceResponse> &reply)
{
    if (!reply.ok())
        return;
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1796456671, Qt::UTC);
    for (const RemoteDevice &device : reply.value().devices)
        device.isOnline(now);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (std::uint8_t(data[0] - '0') % 9) {
    case 0: decode<LoginResponse>(body); break;
    case 1: decode<StaffResponse>(body); break;
    case 2: showOnline(decode<DeviceResponse>(body)); break;
    case 3: decode<ActivityResponse>(body); break;
    case 4: decode<CreatedStaff>(body); break;
    case 5: decode<PairResponse>(body); break;
    case 6: decode<DeviceControlResponse>(body); break;
    case 7: decode<SyncResponse>(body); break;
    case 8:
        // An empty message would leave the status line blank.
        requireProperty(!ServerReply::errorMessage(500, body).isEmpty(), "an error reply always says something");
        break;
    }
    return 0;
}
