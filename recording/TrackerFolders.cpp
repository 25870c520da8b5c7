// Folder observation: the recorder's side of listing the watched folder.
#include "recording/Tracker.h"

#include "platform/Clock.h"
#include "platform/Panels.h"
#include "recording/FileEvents.h"
#include "recording/FolderListing.h"
#include "reports/Reports.h"

#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

void Tracker::chooseFolder()
{
    if (!admin())
        return;
    const std::optional<QString> folder = m_platform.panels.chooseFolder();
    if (!folder || folder->isEmpty())
        return;
    m_watchFolder = *folder;
    m_platform.settings.setValue(u"watchFolder"_s, m_watchFolder);
    Q_EMIT watchFolderChanged();
    m_snapshot.clear();
    m_baseline = false;
    ++m_folderGeneration;
    if (m_running)
        scanFolder();
}

void Tracker::removeFolder()
{
    if (!admin())
        return;
    m_watchFolder.clear();
    m_snapshot.clear();
    m_baseline = false;
    ++m_folderGeneration;
    m_platform.settings.remove(u"watchFolder"_s);
    Q_EMIT watchFolderChanged();
    setFolderStatus(u"No folder selected"_s);
}

void Tracker::scanFolder()
{
    if (!m_running || m_watchFolder.isEmpty() || m_scanning)
        return;
    m_scanning = true;
    // Listing and comparing both run on the scan thread with copies of the
    // path and the last snapshot; only the result comes back, and it is
    // dropped if the recorder is gone by then.
    const QString folder = m_watchFolder;
    const std::optional<QHash<QString, QDateTime>> previous =
        m_baseline ? std::optional(m_snapshot) : std::nullopt;
    const quint64 generation = m_folderGeneration;
    QtConcurrent::run(&m_scanQueue, [folder, previous] { return FolderScan::of(folder, previous); })
        .then(this, [this, folder, generation](const FolderScan &scan) { deliverScan(folder, generation, scan); });
}

void Tracker::deliverScan(const QString &folder, quint64 generation, const FolderScan &scan)
{
    m_scanning = false;
    if (!m_running || m_watchFolder != folder)
        return; // the folder changed or recording stopped while listing
    if (!scan.listing.warning.isEmpty()) {
        // A partial listing would report files as removed that were only unseen.
        setFolderStatus(scan.listing.warning);
        return;
    }
    // A folder chosen anew while listing starts from a fresh baseline: the
    // comparison with the older snapshot no longer applies.
    if (scan.events && generation == m_folderGeneration) {
        const QDateTime now = m_platform.clock.now();
        const QString log = m_store.root() + u'/' + Reports::day(now) + u"-file-events.jsonl"_s;
        if (std::optional<QString> failure = FileEvents::append(log, *scan.events, now))
            setError(u"File-event write failed: "_s + *failure);
    }
    m_snapshot = scan.listing.files;
    m_baseline = true;
    setFolderStatus(QString::number(scan.listing.files.size())
                    + u" files; sampled every 60s. Changes do not prove foreground use."_s);
}

void Tracker::setFolderStatus(const QString &status)
{
    publish(m_folderStatus, status, &Tracker::folderStatusChanged);
}
