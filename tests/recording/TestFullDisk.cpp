// What the recorder does when its disk is full or refuses writes: every file
// it writes is on a real tmpfs that the test fills (or makes read-only) and
// then frees again.
#include "platform/linux/XdgAutostart.h"
#include "recording/WatchdogUnits.h"
#include "recording/WorkSampleLine.h"
#include "reports/CsvReport.h"
#include "reports/MarkdownReport.h"
#include "tests/recording/TrackerRig.h"
#include "tests/support/SampleMaker.h"
#include "tests/support/TinyDisk.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime morning = localTime(u"2026-12-05 09:00:00"_s);
const QString noSpace = u"No space left on device"_s;
const QString eventsFull = u"File-event write failed: No space left on device"_s;
const QString exportFull = u"Export failed: No space left on device"_s;
const QString countStatus = u" files; sampled every 60s. Changes do not prove foreground use."_s;
constexpr qint64 diskBytes = 256 * 1024;

// Each line of a day log as the recorder reads it. A line the reader would
// skip (a torn tail, a broken record) shows as a record in the state
// "unreadable", so that comparing with what was recorded catches it.
SampleList recordsIn(const QByteArray &bytes)
{
    WorkSampleLine::Reader reader;
    WorkSample unreadable;
    unreadable.state = u"unreadable"_s;
    SampleList records;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            records.append(unreadable);
            break;
        }
        records.append(reader.decode(std::string_view(bytes.constData() + start, size_t(end - start))).value_or(unreadable));
        start = end + 1;
    }
    return records;
}

// The file-event records by line; a torn or broken line shows as an empty object.
QList<QJsonObject> eventsIn(const QByteArray &bytes)
{
    QList<QJsonObject> events;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        const QByteArray line = end < 0 ? QByteArray() : bytes.mid(start, end - start);
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        events.append(event.size() == 4 ? event : QJsonObject());
        if (end < 0)
            break;
        start = end + 1;
    }
    return events;
}

QString logFailed(const QString &description)
{
    return u"Log write failed: "_s + description + u". Export before quitting."_s;
}

QString reportFailed(const QString &description)
{
    return u"Daily report failed: "_s + description;
}

// What the program left in a folder, the test's filler aside.
QStringList namesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    names.removeOne(u".filler"_s);
    return names;
}

void setModified(const QString &path, qint64 secondsSinceEpoch)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch), QFileDevice::FileModificationTime));
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

public:
    explicit TestFullDisk(QString privateMounts) : m_privateMounts(std::move(privateMounts)) {}

private:
    QString m_privateMounts;

    // Collects every error text the recorder shows, in order.
    static void collectErrors(Tracker &t, QStringList &texts)
    {
        QObject::connect(&t, &Tracker::errorChanged, &t, [&t, &texts] { texts.append(t.error()); });
    }

    // The two ways a disk refuses writes, with the system's description of each.
    static void refusals()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("description");
        QTest::newRow("full") << false << noSpace;
        QTest::newRow("read-only") << true << u"Read-only file system"_s;
    }

    static void refuse(TinyDisk &disk, bool readOnly) { readOnly ? disk.refuseWrites() : disk.fill(); }
    static void recover(TinyDisk &disk, bool readOnly) { readOnly ? disk.allowWrites() : disk.release(); }

    static void ticks(TrackerRig &rig, int count)
    {
        for (int i = 0; i < count; ++i)
            rig.tickAfter(1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without its own mounts this test cannot make a disk full, and a
        // skip would let that go unnoticed: the machine lacks what it needs.
        if (!m_privateMounts.isEmpty())
            QFAIL(qPrintable(u"no private tmpfs for the full-disk tests: "_s + m_privateMounts));
    }

    void failedFlushKeepsTheBufferAndLeavesNoPartLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("new day file") << QByteArray();
        // The file ends inside a page, so the first part of the write still
        // fits there and the rest does not.
        QTest::newRow("file ending mid-page") << QByteArray("{\"torn\":");
    }

    void failedFlushKeepsTheBufferAndLeavesNoPartLine()
    {
        QFETCH(QByteArray, before);
        ScratchHome home;
        TinyDisk disk(home.file(u"logs"_s), diskBytes);
        QVERIFY2(disk.failure().isEmpty(), qPrintable(disk.failure()));
        LogStore store(home.file(u"logs"_s));
        const QString file = store.logPath(u"2026-12-05"_s);
        if (!before.isEmpty())
            writeFile(file, before);

        disk.fill();
        SampleList written;
        for (int i = 0; i < 40; ++i) { // more than a page of lines
            written.append(foregroundSample(morning.addSecs(i)));
            store.append(written.constLast());
        }
        QCOMPARE(store.flush(), logFailed(noSpace));
        QCOMPARE(readFile(file), before);
        QCOMPARE(store.pending(), written);

        disk.release();
        QCOMPARE(store.flush(), std::nullopt);
        QVERIFY(store.pending().isEmpty());
        // The torn line found there is ended first; the records follow whole.
        const QByteArray ended = before.isEmpty() ? before : before + '\n';
        QVERIFY(readFile(file).startsWith(ended));
        QCOMPARE(recordsIn(readFile(file).mid(ended.size())), written);
    }

    void recordingThroughARefusingMidnightLosesNothing_data() { refusals(); }
    void recordingThroughARefusingMidnightLosesNothing()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, description);
        TrackerRig rig(localTime(u"2026-12-05 23:59:50"_s));
        TinyDisk disk(rig.fake.paths.logFolder(), diskBytes);
        QVERIFY2(disk.failure().isEmpty(), qPrintable(disk.failure()));
        Tracker &t = rig.start();
        QStringList texts;
        collectErrors(t, texts);

        refuse(disk, readOnly);
        ticks(rig, 20); // 23:59:51 to 00:00:10; every flush fails, the rollover's too
        QCOMPARE(texts, (QStringList{logFailed(description), reportFailed(description), logFailed(description)}));
        QCOMPARE(t.pending().size(), 20);
        QCOMPARE(rig.dayFile(u"2026-12-05"_s), QByteArray());
        QCOMPARE(rig.dayFile(u"2026-12-06"_s), QByteArray());

        recover(disk, readOnly);
        ticks(rig, 5);
        QVERIFY(t.pending().isEmpty());
        const SampleList finished = recordsIn(rig.dayFile(u"2026-12-05"_s));
        QCOMPARE(finished.size(), 9);
        QCOMPARE(finished.constLast().at, localTime(u"2026-12-05 23:59:59"_s));
        QCOMPARE(recordsIn(rig.dayFile(u"2026-12-06"_s)), t.samples());
        QCOMPARE(t.samples().size(), 16);
        // The warning stays up after the disk recovers: the user is told to
        // export, and a quiet recovery would hide that it happened.
        QCOMPARE(t.error(), logFailed(description));
    }

    void dailyReportOnARefusingDiskKeepsTheLastWholeVersion_data() { refusals(); }
    void dailyReportOnARefusingDiskKeepsTheLastWholeVersion()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, description);
        TrackerRig rig(morning);
        TinyDisk disk(rig.fake.paths.logFolder(), diskBytes);
        QVERIFY2(disk.failure().isEmpty(), qPrintable(disk.failure()));
        Tracker &t = rig.start();
        QStringList texts;
        collectErrors(t, texts);
        const QString report = rig.fake.paths.logFolder() + u"/2026-12-05-report.md"_s;
        ticks(rig, 60);
        const QByteArray earlier = readFile(report);
        QVERIFY(earlier.startsWith("# Corvane Studio\n"));

        refuse(disk, readOnly);
        ticks(rig, 60);
        // Qt checks an existing report before it writes, and words that refusal itself.
        const QString refused = readOnly ? u"Existing file "_s + report + u" is not writable"_s : description;
        QCOMPARE(texts, (QStringList{logFailed(description), reportFailed(refused)}));
        QCOMPARE(readFile(report), earlier);
        QCOMPARE(namesIn(rig.fake.paths.logFolder()),
                 (QStringList{u"2026-12-05-report.md"_s, u"2026-12-05.jsonl"_s}));

        recover(disk, readOnly);
        ticks(rig, 60);
        QCOMPARE(readFile(report), Reports::markdown(t.samples(), u"Studio Test Machine"_s).toUtf8());
        QCOMPARE(posixMode(report), 0600);
        QCOMPARE(recordsIn(rig.dayFile(u"2026-12-05"_s)), t.samples());
    }

    void fileEventsOnAFullDiskAreLostNotRepeated()
    {
        TrackerRig rig(morning);
        TinyDisk disk(rig.fake.paths.logFolder(), diskBytes);
        QVERIFY2(disk.failure().isEmpty(), qPrintable(disk.failure()));
        const QString folder = rig.home.file(u"work"_s);
        QDir().mkpath(folder);
        for (const QString &name : {u"a"_s, u"b"_s, u"c"_s})
            writeFile(folder + u'/' + name, "");
        rig.fake.settings.setValue(u"watchFolder"_s, folder);
        Tracker &t = rig.start();
        QTRY_COMPARE(t.folderStatus(), u"3"_s + countStatus); // the baseline
        const QString log = rig.fake.paths.logFolder() + u"/2026-12-05-file-events.jsonl"_s;

        disk.fill();
        setModified(folder + u"/a"_s, 1000);
        t.scanFolder();
        QTRY_COMPARE(t.error(), eventsFull);
        QCOMPARE(readFile(log), QByteArray());
        QCOMPARE(posixMode(log), 0600);

        disk.release();
        setModified(folder + u"/b"_s, 1000);
        t.scanFolder();
        QTRY_COMPARE(eventsIn(readFile(log)).size(), 1);
        const QByteArray first = readFile(log);

        // The log now ends inside a page; a batch larger than the rest of it
        // fails part way and must not leave that part behind.
        disk.fill();
        for (int i = 0; i < 40; ++i)
            writeFile(folder + u"/new-%1"_s.arg(i), "");
        t.scanFolder();
        QTRY_COMPARE(t.folderStatus(), u"43"_s + countStatus);
        QCOMPARE(readFile(log), first);

        disk.release();
        setModified(folder + u"/c"_s, 1000);
        t.scanFolder();
        QTRY_COMPARE(eventsIn(readFile(log)).size(), 2);
        const QList<QJsonObject> events = eventsIn(readFile(log));
        QCOMPARE(events[0][u"path"_s].toString(), folder + u"/b"_s);
        QCOMPARE(events[1][u"path"_s].toString(), folder + u"/c"_s);
        QCOMPARE(events[1][u"event"_s].toString(), u"modified"_s);
        QCOMPARE(t.error(), eventsFull);
    }

    void exportToAFullDiskLeavesNoHalfFiles()
    {
        TrackerRig rig(morning);
        const QString exports = rig.home.file(u"exports"_s);
        TinyDisk disk(exports, 64 * 1024);
        QVERIFY2(disk.failure().isEmpty(), qPrintable(disk.failure()));
        Tracker &t = rig.start();
        rig.setUpAdmin();
        ticks(rig, 10);
        // A folder log of several pages, larger than the room left below.
        QByteArray events;
        for (int i = 0; i < 200; ++i)
            events += "{\"at\":\"2026-12-05T08:00:00Z\",\"event\":\"created\",\"path\":\"\\/work\\/f" + QByteArray::number(i)
                + "\",\"attribution\":\"folder observation only; actor unknown\"}\n";
        writeFile(rig.fake.paths.logFolder() + u"/2026-12-05-file-events.jsonl"_s, events);
        const QString markdown = exports + u"/report.md"_s;

        disk.fill();
        rig.fake.panels.nextSaveFile = markdown;
        t.exportReport();
        QCOMPARE(t.error(), exportFull);
        QVERIFY(namesIn(exports).isEmpty());

        disk.fill(2 * 4096); // room for the two texts, not for the folder log
        rig.fake.panels.nextSaveFile = markdown;
        t.exportReport();
        // The copy's text carries Qt's own words before the system's.
        QVERIFY2(t.error().startsWith(u"Export failed: "_s) && t.error().endsWith(noSpace),
                 qPrintable(t.error()));
        QCOMPARE(namesIn(exports), (QStringList{u"report.csv"_s, u"report.md"_s}));
        QCOMPARE(readFile(markdown), Reports::markdown(t.samples(), u"Studio Test Machine"_s).toUtf8());
        QCOMPARE(readFile(exports + u"/report.csv"_s), Reports::csv(t.samples()).toUtf8());
        QVERIFY(rig.fake.panels.revealed.isEmpty());

        disk.release();
        rig.fake.panels.nextSaveFile = markdown;
        t.exportReport();
        QCOMPARE(readFile(exports + u"/report.file-events.jsonl"_s), events);
        QCOMPARE(rig.fake.panels.revealed, QStringList{markdown});
    }

    void watchdogUnitsOnAFullDiskStayAsTheyWere()
    {
        TrackerRig rig(morning);
        const QString units = rig.fake.serviceManager.unitFolder();
        TinyDisk disk(units, 64 * 1024);
        QVERIFY2(disk.failure().isEmpty(), qPrintable(disk.failure()));
        rig.start(); // recording at start-up writes the units
        const QByteArray timer = readFile(units + u'/' + WatchdogUnits::timerName());
        const QByteArray service = readFile(units + u'/' + WatchdogUnits::serviceName());
        QCOMPARE(timer, WatchdogUnits::timer());

        disk.fill();
        Tracker &t = rig.launch(); // and rewrites them at every launch
        QCOMPARE(t.error(), u"Automatic restart: "_s + noSpace);
        QCOMPARE(readFile(units + u'/' + WatchdogUnits::timerName()), timer);
        QCOMPARE(readFile(units + u'/' + WatchdogUnits::serviceName()), service);
    }

    void autostartEntryOnAFullDiskIsNotRegistered()
    {
        ScratchHome home;
        const QString folder = home.file(u"autostart"_s);
        TinyDisk disk(folder, 64 * 1024);
        QVERIFY2(disk.failure().isEmpty(), qPrintable(disk.failure()));
        platform::linux_desktop::XdgAutostart autostart(folder + u"/recorder.desktop"_s, u"/usr/local/bin/quillmere"_s,
                                                        true);
        disk.fill();
        QCOMPARE(autostart.registerApp(), std::optional(noSpace));
        QCOMPARE(autostart.status(), platform::LoginItems::Status::NotRegistered);

        disk.release();
        QCOMPARE(autostart.registerApp(), std::nullopt);
        QCOMPARE(autostart.status(), platform::LoginItems::Status::Enabled);
    }
};

int main(int argc, char **argv)
{
    // Before QCoreApplication or anything else can start a thread.
    QString privateMounts = TinyDisk::enterPrivateMounts();
    QCoreApplication app(argc, argv);
    TestFullDisk test(std::move(privateMounts));
    return QTest::qExec(&test, argc, argv);
}

#include "TestFullDisk.moc"
