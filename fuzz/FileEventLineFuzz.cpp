// Nothing in the program reads the file-event log back, so the writer is what
// is fuzzed: any events with any paths must land as whole lines, each one JSON
// object with exactly the four string members, holding what was written.
//
// Input: NUL-separated fields (a path may hold any other byte, line feeds
// included): the time in seconds since 1970, then event word and path pairs.
#include "fuzz/FuzzProperty.h"
#include "recording/FileEvents.h"
#include "recording/IsoTime.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// The latest time the log's four-digit year can name.
constexpr qint64 lastSecond = 253402300799;

// What a reader can get back of a text: the writer stores UTF-8, so a lone
// surrogate comes back as Qt's replacement for it.
QString asStored(const QString &text)
{
    return QString::fromUtf8(text.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> fields = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    const qint64 seconds = fields.isEmpty() ? 0 : fields.first().toLongLong();
    const QDateTime at = QDateTime::fromSecsSinceEpoch(std::clamp(seconds, qint64(0), lastSecond), Qt::UTC);
    QList<FileEvent> events;
    for (qsizetype i = 1; i + 1 < fields.size(); i += 2)
        events.append({QString::fromUtf8(fields[i]), QString::fromUtf8(fields[i + 1])});

    static const QTemporaryDir folder;
    const QString log = folder.filePath(u"2026-12-05-file-events.jsonl"_s);
    QFile::remove(log);
    requireProperty(!FileEvents::append(log, events, at), "appending to a private temporary file succeeds");

    QFile file(log);
    requireProperty(file.open(QIODevice::ReadOnly), "the log exists after an append, even of no events");
    const QByteArray written = file.readAll();
    requireProperty(written.isEmpty() == events.isEmpty(), "a line per event and nothing else");
    if (written.isEmpty())
        return 0;
    requireProperty(written.endsWith('\n'), "the log ends with a whole line");
    const QList<QByteArray> lines = written.chopped(1).split('\n');
    requireProperty(lines.size() == events.size(), "one line per event");

    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(lines[i], &error);
        requireProperty(error.error == QJsonParseError::NoError && document.isObject(), "each line is a JSON object");
        const QJsonObject object = document.object();
        requireProperty(object.size() == 4, "exactly four members");
        for (const QJsonValue member : object)
            requireProperty(member.isString(), "every member is a string");
        requireProperty(object.value("at"_L1).toString() == IsoTime::format(at), "at is the time of writing");
        requireProperty(object.value("event"_L1).toString() == asStored(events[i].event), "event as given");
        requireProperty(object.value("path"_L1).toString() == asStored(events[i].path), "path as given");
        requireProperty(object.value("attribution"_L1).toString() == u"folder observation only; actor unknown"_s,
                        "the fixed disclaimer");
    }
    return 0;
}
