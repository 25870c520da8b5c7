// The day's reports: the admin's export and the report kept in the log folder.
#include "recording/Tracker.h"

#include "access/AdminAccount.h"
#include "platform/Host.h"
#include "platform/Panels.h"
#include "reports/CsvReport.h"
#include "reports/MarkdownReport.h"
#include "reports/ReportFile.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The path with its last extension replaced: "a/report.txt" → "a/report.csv".
QString withExtension(const QString &path, const QString &extension)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    const QString stem = suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
    return stem + u'.' + extension;
}

} // namespace

void Tracker::exportReport()
{
    if (!m_admin.isUnlocked() && !staffPaired())
        return;
    if (samples().isEmpty()) {
        setError(u"No samples yet. Enable recording and grant permissions first."_s);
        return;
    }
    flush();
    const std::optional<QString> chosen = m_platform.panels.chooseSaveFile(u"Studio-"_s + m_today + u".md"_s);
    if (!chosen || chosen->isEmpty())
        return;
    const QString markdownPath = *chosen;

    std::optional<QString> failure = ReportFile::save(markdownPath, Reports::markdown(m_figures.report(), deviceName()));
    if (!failure)
        failure = ReportFile::save(withExtension(markdownPath, u"csv"_s), Reports::csv(samples()));
    if (!failure && !m_preview) {
        const QString events = m_store.root() + u'/' + m_today + u"-file-events.jsonl"_s;
        const QString copy = withExtension(markdownPath, u"file-events.jsonl"_s);
        QFile log(events);
        // A file already at the destination is left alone.
        if (log.exists() && !QFile::exists(copy) && !log.copy(copy))
            failure = log.errorString();
    }
    if (failure) {
        setError(u"Export failed: "_s + *failure);
        return;
    }
    m_platform.panels.reveal(markdownPath);
}

void Tracker::automaticReport()
{
    if (samples().isEmpty())
        return;
    const QString path = m_store.root() + u'/' + m_today + u"-report.md"_s;
    if (std::optional<QString> failure = ReportFile::save(path, Reports::markdown(m_figures.report(), deviceName())))
        setError(u"Daily report failed: "_s + *failure);
}

QString Tracker::deviceName() const
{
    const QString name = m_platform.host.computerName();
    return name.isEmpty() ? u"Mac"_s : name;
}
