#include "recording/LogStore.h"

#include "recording/AppendLines.h"
#include "recording/WorkSampleLine.h"
#include "reports/Reports.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <map>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 retentionSeconds = 2'592'000;

} // namespace

LogStore::LogStore(QString root) : m_root(std::move(root)) {}

QString LogStore::logPath(const QString &day) const
{
    return m_root + u'/' + day + u".jsonl"_s;
}

void LogStore::append(const WorkSample &sample)
{
    m_samples.append(sample);
    m_pending.append(sample);
}

std::optional<QString> LogStore::flush()
{
    if (m_pending.isEmpty())
        return std::nullopt;

    // Group by day, keeping buffer order inside each group.
    std::map<QString, QByteArray> lines;
    std::map<QString, QList<qsizetype>> members;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        const QString day = Reports::day(m_pending[i].at);
        WorkSampleLine::append(lines[day], m_pending[i]);
        members[day].append(i);
    }

    // A group that reached its file leaves the buffer even when a later group
    // fails, so the retry never writes a line twice.
    QList<bool> written(m_pending.size(), false);
    std::optional<QString> failure;
    for (const auto &[day, bytes] : lines) {
        if (std::optional<QString> error = appendLines(logPath(day), bytes)) {
            failure = error;
            break;
        }
        for (qsizetype i : members[day])
            written[i] = true;
    }
    if (!failure) {
        m_pending.clear();
        return std::nullopt;
    }
    SampleList kept;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (!written[i])
            kept.append(m_pending[i]);
    }
    m_pending = std::move(kept);
    return u"Log write failed: "_s + *failure + u". Export before quitting."_s;
}

void LogStore::load(const QString &day)
{
    m_samples.clear();
    QFile file(logPath(day));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = file.size();
    if (size <= 0)
        return;
    WorkSampleLine::Reader reader;
    if (const uchar *mapped = file.map(0, size)) {
        m_samples = reader.decodeAll(std::string_view(reinterpret_cast<const char *>(mapped), size_t(size)));
    } else {
        const QByteArray bytes = file.readAll();
        m_samples = reader.decodeAll(std::string_view(bytes.constData(), size_t(bytes.size())));
    }
}

void LogStore::prune(const QDateTime &now) const
{
    const QDateTime cutoff = now.addSecs(-retentionSeconds);
    QDirIterator items(m_root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (items.hasNext()) {
        items.next();
        const QFileInfo item = items.fileInfo();
        // A link is judged and removed as itself, never followed into its target.
        struct stat status {};
        if (::lstat(QFile::encodeName(item.filePath()).constData(), &status) != 0)
            continue;
        const QDateTime modified = QDateTime::fromMSecsSinceEpoch(
            qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000, Qt::UTC);
        if (modified >= cutoff)
            continue;
        if (S_ISDIR(status.st_mode))
            QDir(item.filePath()).removeRecursively();
        else
            QFile::remove(item.filePath());
    }
}
