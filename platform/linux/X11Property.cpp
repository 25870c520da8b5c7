#include "platform/linux/X11Property.h"

#include "platform/linux/X11Reply.h"

#include <QList>

#include <cstring>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

// A cut in the middle of a UTF-8 sequence would end the text in a
// replacement character; the incomplete sequence is dropped instead.
QByteArrayView withoutTornSequence(QByteArrayView utf8)
{
    qsizetype start = utf8.size();
    for (int back = 1; back <= 4 && start > 0; ++back) {
        const auto byte = quint8(utf8[--start]);
        if ((byte & 0xC0) != 0x80) {
            const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? utf8.first(start) : utf8;
        }
    }
    return utf8;
}

// Compound text is Latin-1 until an escape sequence designates another
// character set. Titles in it come from old toolkits; the only other set we
// decode is the UTF-8 segment ("ESC % G" up to "ESC % @"), anything else
// shows as a replacement character rather than as wrong letters.
QString compoundText(QByteArrayView bytes)
{
    enum class Set { Latin1, Utf8, Unknown };
    QString text;
    Set set = Set::Latin1;
    qsizetype runStart = 0;
    const auto endRun = [&](qsizetype end) {
        const QByteArrayView run = bytes.sliced(runStart, end - runStart);
        if (set == Set::Latin1)
            text += QString::fromLatin1(run);
        else if (set == Set::Utf8)
            text += QString::fromUtf8(run);
        else if (!run.isEmpty())
            text += QChar::ReplacementCharacter;
    };
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != '\x1b') {
            ++i;
            continue;
        }
        endRun(i);
        // ESC, intermediate bytes 0x20-0x2F, one final byte 0x30-0x7E.
        qsizetype end = i + 1;
        while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F)
            ++end;
        const QByteArrayView sequence = bytes.sliced(i, std::min(end + 1, bytes.size()) - i);
        if (sequence == "\x1b%G")
            set = Set::Utf8;
        else if (sequence == "\x1b%@" || sequence == "\x1b(B" || sequence == "\x1b-A")
            set = Set::Latin1;
        else
            set = Set::Unknown;
        i = runStart = std::min(end + 1, bytes.size());
    }
    endRun(bytes.size());
    return text;
}

} // namespace

xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
                                      quint32 maxBytes)
{
    return xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, (maxBytes + 3) / 4);
}

std::optional<X11Property> takeProperty(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    const auto reply = takeReply(xcb_get_property_reply, c, cookie);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    const int length = xcb_get_property_value_length(reply.get());
    return X11Property{reply->type, reply->format,
                       QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())), length),
                       reply->bytes_after > 0};
}

std::optional<quint32> propertyNumber(const std::optional<X11Property> &property, xcb_atom_t type)
{
    if (!property || property->type != type || property->format != 32 || property->value.size() < 4)
        return std::nullopt;
    quint32 number = 0;
    std::memcpy(&number, property->value.constData(), sizeof number);
    return number;
}

std::optional<QString> propertyText(const std::optional<X11Property> &property, const X11Atoms &atoms)
{
    if (!property || property->format != 8)
        return std::nullopt;
    const QByteArrayView bytes = property->value;
    if (property->type == atoms.utf8String)
        return QString::fromUtf8(property->cut ? withoutTornSequence(bytes) : bytes);
    if (property->type == XCB_ATOM_STRING)
        return QString::fromLatin1(bytes);
    if (property->type == atoms.compoundText)
        return compoundText(bytes);
    return std::nullopt;
}

std::pair<QString, QString> propertyClass(const std::optional<X11Property> &property)
{
    if (!property || property->format != 8 || property->type != XCB_ATOM_STRING)
        return {};
    const QList<QByteArray> parts = property->value.split('\0');
    return {QString::fromLatin1(parts.value(0)), QString::fromLatin1(parts.value(1))};
}

} // namespace platform::linux_desktop
