#include "server/UploadQueue.h"

#include "recording/WorkSampleLine.h"
#include "server/UploadEvent.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

// Bounds the work one batch does on the main thread.
constexpr qint64 windowBytes = 1'000'000;
constexpr int linesPerBatch = 100;

} // namespace

ServerResult<UploadQueue> UploadQueue::open(QSettings &settings, const QString &root, const QString &offsetPrefix)
{
    static const QRegularExpression dayLog(u"^[0-9]{4}-[0-9]{2}-[0-9]{2}\\.jsonl$"_s);
    std::error_code failure;
    std::filesystem::directory_iterator entries(QFile::encodeName(root).toStdString(), failure);
    QStringList files;
    for (; !failure && entries != std::filesystem::directory_iterator(); entries.increment(failure)) {
        const QString name = QFile::decodeName(entries->path().filename().c_str());
        std::error_code notAFile;
        if (dayLog.match(name).hasMatch() && entries->is_regular_file(notAFile))
            files.append(name);
    }
    if (failure)
        return ServerError{QString::fromLocal8Bit(failure.message())};
    // Day names sort by date.
    files.sort();
    return UploadQueue(settings, root, offsetPrefix, std::move(files));
}

UploadQueue::UploadQueue(QSettings &settings, QString root, QString offsetPrefix, QStringList files)
    : m_settings(&settings), m_root(std::move(root)), m_offsetPrefix(std::move(offsetPrefix)),
      m_files(std::move(files)), m_reader(std::make_unique<WorkSampleLine::Reader>())
{
}

UploadQueue::UploadQueue(UploadQueue &&) noexcept = default;
UploadQueue::~UploadQueue() = default;

qint64 UploadQueue::offset(const QString &fileName) const
{
    bool number = false;
    const qint64 stored = m_settings->value(m_offsetPrefix + fileName).toLongLong(&number);
    return number ? std::max<qint64>(stored, 0) : 0;
}

ServerResult<std::optional<UploadBatch>> UploadQueue::next()
{
    for (const QString &name : std::as_const(m_files)) {
        QFile file(m_root + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            return ServerError{file.errorString()};
        // Logs only grow: one shorter than its offset is not the log the
        // offset was kept for (it was deleted and begun again, say), and all
        // of it is new to the offset. Lines the server already holds go with
        // the ids it knows them by, so none arrives twice.
        qint64 from = offset(name);
        if (from > file.size())
            from = 0;
        if (!file.seek(from))
            return ServerError{file.errorString()};
        const QByteArray window = file.read(windowBytes);
        if (file.error() != QFileDevice::NoError)
            return ServerError{file.errorString()};

        UploadBatch batch{name, from, {}};
        qsizetype start = 0;
        for (int lines = 0; lines < linesPerBatch; ++lines) {
            const qsizetype end = window.indexOf('\n', start);
            if (end < 0)
                break;
            const QByteArrayView line = QByteArrayView(window).sliced(start, end - start);
            // A line we cannot read (torn, blank, from another version) is
            // handled all the same: sending it again would not help.
            if (const std::optional<WorkSample> sample = m_reader->decode(std::string_view(line.data(), line.size())))
                batch.events.append(UploadEvent::from(*sample, line));
            start = end + 1;
        }
        if (start == 0) {
            if (window.size() < windowBytes)
                continue;
            // A whole window without a line break is no line the recorder
            // wrote; skipping it keeps the rest of the log from being stuck
            // behind it for good.
            start = window.size();
        }
        batch.end = from + start;
        return std::optional(std::move(batch));
    }
    return std::optional<UploadBatch>();
}

void UploadQueue::markHandled(const UploadBatch &batch)
{
    m_settings->setValue(m_offsetPrefix + batch.fileName, batch.end);
}
