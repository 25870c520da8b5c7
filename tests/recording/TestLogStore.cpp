/*
 * Tests LogStore, which buffers work samples and appends them to one file per local day under a
 * root folder. Each test gets a fresh folder in a shared scratch home, appends samples, calls
 * flush, and then checks the file bytes against lines built by WorkSampleLine, and the buffer
 * through pending(). Reading back goes through load() and samples(). Pruning is checked against
 * modification times set directly with utimensat, so only the age of each entry decides what is
 * removed.
 */
#include "recording/LogStore.h"
#include "recording/WorkSampleLine.h"
#include "tests/support/SampleMaker.h"
#include "tests/support/ScratchHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Expected bytes come from the same encoder the store uses, so the tests follow any change in the
// line format. Each line ends in its own line feed, which the torn-tail case removes with
// chopped(1).
QByteArray lineOf(const WorkSample &s)
{
    QByteArray line;
    WorkSampleLine::append(line, s);
    return line;
}

// Sets the modification time of a file, folder or link itself.
void setModified(const QString &path, const QDateTime &modified)
{
    // The access time is left alone (UTIME_OMIT) and the modification time is set to whole
    // seconds. AT_SYMLINK_NOFOLLOW stamps a link itself rather than its target, which the
    // link-pruning test needs.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {modified.toSecsSinceEpoch(), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// The file is written first and stamped after, because writing would reset its modification time
// to now.
void touch(const QString &path, const QDateTime &modified)
{
    writeFile(path, "x");
    setModified(path, modified);
}

} // namespace

class TestLogStore : public QObject
{
    Q_OBJECT

private:
    // The home lives as long as the test object, so it is shared by every test function; only root
    // is renewed per test.
    ScratchHome home;
    QString root;

private Q_SLOTS:
    void init()
    {
        // init runs before each test function, so root becomes, for example,
        // logs-emptyBufferTouchesNoFile. A test that expects an empty folder gets one even after
        // earlier tests have written files.
        root = home.file(u"logs-%1"_s.arg(QString::fromLatin1(QTest::currentTestFunction())));
        QDir().mkpath(root);
    }

    // One flush splits the buffer by local day: 23:59:58 goes to the 2026-12-05 file and 00:00:01
    // to the 2026-12-06 file, one line each.
    void flushAcrossMidnightWritesEachSampleToItsOwnDay()
    {
        LogStore store(root);
        const WorkSample late = foregroundSample(localTime(u"2026-12-05 23:59:58"_s));
        const WorkSample early = foregroundSample(localTime(u"2026-12-06 00:00:01"_s));
        store.append(late);
        store.append(early);
        QCOMPARE(store.flush(), std::nullopt);
        QVERIFY(store.pending().isEmpty());
        QCOMPARE(readFile(store.logPath(u"2026-12-05"_s)), lineOf(late));
        QCOMPARE(readFile(store.logPath(u"2026-12-06"_s)), lineOf(early));
        // A day file created by the store is readable by its owner only.
        QCOMPARE(posixMode(store.logPath(u"2026-12-06"_s)), 0600);
        // Flushing empties pending() but keeps both samples in samples(), even though they belong
        // to different days.
        QCOMPARE(store.samples().size(), 2);
    }

    // A crash in the middle of a write can leave the file ending inside a
    // line. The next flush ends that line before its own, so the fragment
    // keeps its bytes on a line of its own and no new line is glued onto it.
    void flushAfterATornTailStartsOnANewLine_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("tailLoads");

        const WorkSample cut = foregroundSample(localTime(u"2026-12-05 10:00:01"_s));
        // The first 30 bytes of a record cannot be decoded, so load skips the fragment.
        QTest::newRow("cut inside a record") << lineOf(cut).left(30) << false;
        // Only the line feed is missing, so once the next flush ends the line, the record loads
        // whole.
        QTest::newRow("a record without its line feed") << lineOf(cut).chopped(1) << true;
        QTest::newRow("whole lines only") << QByteArray() << false;
    }

    void flushAfterATornTailStartsOnANewLine()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, tailLoads);

        LogStore store(root);
        const QString path = store.logPath(u"2026-12-05"_s);
        const WorkSample first = foregroundSample(localTime(u"2026-12-05 10:00:00"_s));
        const QByteArray existing = lineOf(first) + tail;
        writeFile(path, existing);

        const WorkSample next = foregroundSample(localTime(u"2026-12-05 10:00:05"_s));
        store.append(next);
        QCOMPARE(store.flush(), std::nullopt);
        // A line feed is inserted only when the file does not already end on one. With whole lines
        // the file grows by exactly the new line.
        QCOMPARE(readFile(path), existing + (tail.isEmpty() ? "" : "\n") + lineOf(next));

        // The expected list is first, then the cut record only when it decodes, then next.
        store.load(u"2026-12-05"_s);
        SampleList loaded{first};
        if (tailLoads)
            loaded.append(foregroundSample(localTime(u"2026-12-05 10:00:01"_s)));
        loaded.append(next);
        QCOMPARE(store.samples(), loaded);
    }

    void emptyBufferTouchesNoFile()
    {
        LogStore store(root);
        // With nothing buffered, flush returns no error and creates no file, not even the day
        // file.
        QCOMPARE(store.flush(), std::nullopt);
        QVERIFY(QDir(root).isEmpty());
    }

    void failedFlushKeepsSamplesAndWritesThemOnceLater()
    {
        // The folder is missing (deleted under the running recorder, say).
        QDir(root).removeRecursively();
        LogStore store(root);
        const WorkSample a = foregroundSample(localTime(u"2026-12-05 10:00:00"_s));
        const WorkSample b = foregroundSample(localTime(u"2026-12-05 10:00:01"_s));
        store.append(a);
        store.append(b);
        // The message carries the system's description of the failed open, followed by the advice
        // to export.
        QCOMPARE(store.flush(), u"Log write failed: No such file or directory. Export before quitting."_s);
        // Both samples stay buffered after the failure.
        QCOMPARE(store.pending().size(), 2);

        QVERIFY(QDir().mkpath(root));
        QCOMPARE(store.flush(), std::nullopt);
        // Once the folder exists again, each sample is written exactly once and in order.
        QCOMPARE(readFile(store.logPath(u"2026-12-05"_s)), lineOf(a) + lineOf(b));
        QVERIFY(store.pending().isEmpty());
    }

    void groupWrittenBeforeAFailureIsNotWrittenAgain()
    {
        LogStore store(root);
        const WorkSample yesterday = foregroundSample(localTime(u"2026-12-05 23:59:59"_s));
        const WorkSample today = foregroundSample(localTime(u"2026-12-06 00:00:00"_s));
        store.append(yesterday);
        store.append(today);
        // A folder where today's file should be makes that one group fail.
        QDir().mkpath(store.logPath(u"2026-12-06"_s));
        // flush reports a failure even though the 2026-12-05 group was written.
        QVERIFY(store.flush().has_value());
        // Only the group that failed stays pending; the group already written leaves the buffer.
        QCOMPARE(store.pending(), SampleList{today});

        QDir(store.logPath(u"2026-12-06"_s)).removeRecursively();
        QCOMPARE(store.flush(), std::nullopt);
        // Yesterday's file holds one line, not two, after the second flush.
        QCOMPARE(readFile(store.logPath(u"2026-12-05"_s)), lineOf(yesterday));
        QCOMPARE(readFile(store.logPath(u"2026-12-06"_s)), lineOf(today));
    }

    void loadOfAMissingFileGivesAnEmptyDay()
    {
        LogStore store(root);
        store.append(foregroundSample(localTime(u"2026-12-05 10:00:00"_s)));
        // load replaces samples() with the requested day. A missing file yields an empty day and
        // drops the sample that was appended in memory.
        store.load(u"2026-12-07"_s);
        QVERIFY(store.samples().isEmpty());
    }

    void pruneJudgesByModificationDateAlone()
    {
        LogStore store(root);
        const QDateTime now = localTime(u"2026-12-05 12:00:00"_s);
        // The cutoff lies between these two ages: entries 31 days old are removed, and the one 29
        // days old stays.
        const QDateTime old = now.addDays(-31);
        for (const QString &name : {u"2026-11-04.jsonl"_s, u"2026-11-04-file-events.jsonl"_s, u"2026-11-04-report.md"_s, u".hidden"_s})
            touch(root + u'/' + name, old);
        QDir().mkpath(root + u"/old-folder"_s);
        touch(root + u"/old-folder/inner"_s, old);
        // The folder is stamped after its inner file, because creating inner would reset the
        // folder's time.
        setModified(root + u"/old-folder"_s, old);
        // The day in the name is far older than any cutoff; only the modification time keeps this
        // file.
        touch(root + u"/2026-01-01.jsonl"_s, now.addDays(-29)); // old name, recent content

        store.prune(now);
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"2026-01-01.jsonl"_s});
    }

    void pruneRemovesALinkButNotWhatItPointsTo()
    {
        LogStore store(root);
        const QString outside = home.file(u"outside"_s);
        QDir().mkpath(outside);
        writeFile(outside + u"/keep.txt"_s, "keep");
        QVERIFY(QFile::link(outside, root + u"/link"_s));
        // The link's own time is set to 1000 seconds after the epoch, while its target keeps a
        // fresh time.
        setModified(root + u"/link"_s, QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));

        store.prune(localTime(u"2026-12-05 12:00:00"_s));
        // exists() follows the link, so a dangling link would also report false; isSymLink()
        // checks that the link itself is gone.
        QVERIFY(!QFileInfo::exists(root + u"/link"_s) && !QFileInfo(root + u"/link"_s).isSymLink());
        QCOMPARE(readFile(outside + u"/keep.txt"_s), QByteArray("keep"));
    }
};

QTEST_GUILESS_MAIN(TestLogStore)
#include "TestLogStore.moc"
