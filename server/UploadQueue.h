#pragma once

#include "server/ServerResult.h"

#include <QJsonArray>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;
namespace WorkSampleLine {
class Reader;
}

// Lines of one day log to send in one request.
struct UploadBatch
{
    QString fileName;
    qint64 end = 0;    // the log's offset once the batch is handled
    QJsonArray events; // may be empty: no line of the batch could be read
};

// The day logs as the offline queue. Nothing is copied aside: a byte offset
// per log in the settings says how far it has been handled, and a batch moves
// it only once the server has taken the batch. The oldest log with complete
// lines past its offset always goes first; the line the recorder is still
// writing waits for a later run.
class UploadQueue
{
public:
    // The day logs ("yyyy-mm-dd.jsonl") in `root`, oldest first, with their
    // offsets under `offsetPrefix` + file name; or why `root` could not be listed.
    static ServerResult<UploadQueue> open(QSettings &settings, const QString &root, const QString &offsetPrefix);

    UploadQueue(UploadQueue &&) noexcept;
    ~UploadQueue();

    // Up to 100 complete lines from the first log that has any within
    // 1,000,000 bytes of its offset; nullopt when no log has. Fails when a log
    // cannot be read.
    ServerResult<std::optional<UploadBatch>> next();
    void markHandled(const UploadBatch &batch);

private:
    UploadQueue(QSettings &settings, QString root, QString offsetPrefix, QStringList files);
    qint64 offset(const QString &fileName) const;

    QSettings *m_settings;
    QString m_root;
    QString m_offsetPrefix;
    QStringList m_files;
    std::unique_ptr<WorkSampleLine::Reader> m_reader;
};
