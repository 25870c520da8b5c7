#include "recording/FileEvents.h"
#include "recording/FolderListing.h"
#include "tests/recording/TrackerRig.h"
#include "tests/support/SampleMaker.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime morning = localTime(u"2026-12-05 09:00:00"_s);
const QString countStatus = u" files; sampled every 60s. Changes do not prove foreground use."_s;

void setModified(const QString &path, qint64 secondsSinceEpoch)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {secondsSinceEpoch, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Makes the folder with that many empty files in it.
void fill(const QString &folder, int files)
{
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i)
        writeFile(folder + u"/f%1"_s.arg(i), "");
}

} // namespace

class TestFolderObservation : public QObject
{
    Q_OBJECT

private:
    // A recording recorder watching `folder`, after its first (baseline) scan.
    static void watch(TrackerRig &rig, const QString &folder)
    {
        rig.fake.settings.setValue(u"watchFolder"_s, folder);
        Tracker &t = rig.start();
        QTRY_VERIFY(t.folderStatus().endsWith(countStatus));
    }

private Q_SLOTS:
    void changesBecomeEventLinesAfterTheBaseline()
    {
        TrackerRig rig(morning);
        const QString folder = rig.home.file(u"work"_s);
        fill(folder, 3);
        writeFile(folder + u"/.hidden"_s, "x");
        watch(rig, folder);
        QCOMPARE(rig.tracker->folderStatus(), u"3"_s + countStatus);
        const QString log = rig.fake.paths.logFolder() + u"/2026-12-05-file-events.jsonl"_s;
        QVERIFY(!QFile::exists(log)); // the baseline writes nothing

        setModified(folder + u"/f0"_s, 1000);
        QVERIFY(QFile::rename(folder + u"/f1"_s, folder + u"/renamed"_s));
        writeFile(folder + u"/.hidden"_s, "changed");
        rig.tracker->scanFolder();
        QTRY_COMPARE(readFile(log).count('\n'), 3);
        QCOMPARE(posixMode(log), 0600);

        const QByteArray lines = readFile(log);
        const QByteArray escaped = QByteArray(folder.toUtf8()).replace("/", "\\/");
        const auto event = [&](const char *event, const char *name) -> QByteArray {
            return QByteArray("\"event\":\"") + event + "\",\"path\":\"" + escaped + "\\/" + name + '"';
        };
        QVERIFY(lines.contains(event("modified", "f0")));
        QVERIFY(lines.contains(event("created", "renamed")));
        QVERIFY(lines.contains(event("removed-or-moved", "f1")));
        QVERIFY(lines.indexOf("removed-or-moved") > lines.indexOf("\"created\""));
        QCOMPARE(lines.count("\"attribution\":\"folder observation only; actor unknown\""), 3);
        QVERIFY(!lines.contains(".hidden"));
        QVERIFY(lines.startsWith("{\"at\":\"2026-12-05T08:00:00Z\","));
    }

    void choosingAFolderStartsFromABaseline()
    {
        TrackerRig rig(morning);
        const QString folder = rig.home.file(u"chosen"_s);
        fill(folder, 2);
        Tracker &t = rig.start();
        rig.fake.panels.nextFolder = folder;
        t.chooseFolder(); // locked: no panel, nothing chosen
        QVERIFY(t.watchFolder().isEmpty());

        rig.setUpAdmin();
        rig.fake.panels.nextFolder = folder;
        t.chooseFolder();
        QCOMPARE(rig.fake.settings.value(u"watchFolder"_s).toString(), folder);
        QTRY_COMPARE(t.folderStatus(), u"2"_s + countStatus);
        setModified(folder + u"/f0"_s, 1000);
        t.scanFolder();
        const QString log = rig.fake.paths.logFolder() + u"/2026-12-05-file-events.jsonl"_s;
        QTRY_COMPARE(readFile(log).count('\n'), 1);
        QVERIFY(readFile(log).contains("\"event\":\"modified\""));
    }

    void theEntryLimitIsExact_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("warning");
        QTest::newRow("at the limit") << 20 << QString();
        QTest::newRow("one over") << 21 << u"20,000-item scan limit reached; choose a smaller folder"_s;
    }
    void theEntryLimitIsExact()
    {
        QFETCH(int, entries);
        ScratchHome home;
        const QString folder = home.file(u"tree"_s);
        // Folders count as entries too: 4 files and a folder of the rest.
        fill(folder, 4);
        fill(folder + u"/sub"_s, entries - 5);
        const FolderListing listing = FolderListing::of(folder, 20);
        QTEST(listing.warning, "warning");
        if (listing.warning.isEmpty())
            QCOMPARE(listing.files.size(), entries - 1);
    }

    void aFullSizedTreeListsCompletelyAtTwentyThousand()
    {
        ScratchHome home;
        const QString folder = home.file(u"tree"_s);
        fill(folder, FolderListing::entryLimit);
        QVERIFY(FolderListing::of(folder).warning.isEmpty());
        writeFile(folder + u"/one-more"_s, "");
        QCOMPARE(FolderListing::of(folder).warning, u"20,000-item scan limit reached; choose a smaller folder"_s);
    }

    void packagesAreOneEntryAndNeverEntered()
    {
        ScratchHome home;
        const QString folder = home.file(u"tree"_s);
        fill(folder + u"/Wedding.fcpbundle/Main"_s, 3);
        writeFile(folder + u"/notes.txt"_s, "");
        const FolderListing listing = FolderListing::of(folder);
        QCOMPARE(listing.files.keys(), QStringList{folder + u"/notes.txt"_s});
    }

    void troubleKeepsTheSnapshotAndSaysWhy()
    {
        TrackerRig rig(morning);
        const QString folder = rig.home.file(u"work"_s);
        fill(folder, 2);
        watch(rig, folder);

        QVERIFY(QDir().rename(folder, folder + u"-away"_s));
        rig.tracker->scanFolder();
        QTRY_COMPARE(rig.tracker->folderStatus(), u"Folder unavailable or permission denied"_s);

        // Back as it was: the kept snapshot means no events for the two files.
        QVERIFY(QDir().rename(folder + u"-away"_s, folder));
        rig.tracker->scanFolder();
        QTRY_VERIFY(rig.tracker->folderStatus().endsWith(countStatus));
        QVERIFY(readFile(rig.fake.paths.logFolder() + u"/2026-12-05-file-events.jsonl"_s).isEmpty());
    }

    void aLateResultForAnotherFolderIsDropped()
    {
        TrackerRig rig(morning);
        const QString folder = rig.home.file(u"work"_s);
        fill(folder, 2);
        rig.fake.settings.setValue(u"watchFolder"_s, folder);
        Tracker &t = rig.start(); // the start-up scan is in flight
        rig.setUpAdmin();
        t.removeFolder();
        QTest::qWait(100);
        QCOMPARE(t.folderStatus(), u"No folder selected"_s);
        QVERIFY(t.watchFolder().isEmpty());
        QVERIFY(!rig.fake.settings.contains(u"watchFolder"_s));
    }

    void aFailedEventWriteLeavesNoHalfLine()
    {
        ScratchHome home;
        const QString log = home.file(u"events.jsonl"_s);
        QDir().mkpath(log); // a folder where the log should be
        const std::optional<QString> failure = FileEvents::append(log, {{u"created"_s, u"/a"_s}}, morning);
        QCOMPARE(failure, u"Is a directory"_s);
    }
};

QTEST_GUILESS_MAIN(TestFolderObservation)
#include "TestFolderObservation.moc"
