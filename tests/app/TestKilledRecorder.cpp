#include "recording/WorkSampleLine.h"
#include "tests/support/ProgramInScratchHome.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

// The real recorder killed outright at random moments and started again, many
// times over. SIGKILL stands for everything that ends a process without a
// word: a power cut, the kernel out of memory, a hung desktop's "force quit".
// Every copy's lines must read back whole and account for its time exactly,
// nothing glued together or written twice, and each kill may cost no more
// than the samples still waiting for their flush.
//
// QUILLMERE_CRASH_SEED repeats a run (the seed is printed at the start);
// QUILLMERE_CRASH_KILLS sets how many kills it makes.
class TestKilledRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultKills = 30;
    // Each copy lives a random time up to this before it is killed: from
    // still starting up to past its first flushes.
    static constexpr int longestLifeMs = 8000;

    static int killsAsked()
    {
        bool ok = false;
        const int kills = qEnvironmentVariableIntValue("QUILLMERE_CRASH_KILLS", &ok);
        return ok && kills > 0 ? kills : defaultKills;
    }

private:
    // The recorder writes what it holds every five ticks of its one-second
    // timer, so a kill may cost the samples of the last five seconds. A line
    // names its moment in whole seconds, so the last line written may stand
    // for a moment up to a second later than it says; and a timer tick may
    // come a little late (Qt's coarse timers by up to 5 %, a busy machine
    // more).
    static constexpr qint64 flushMs = 5000;
    static constexpr qint64 secondMs = 1000;
    static constexpr qint64 lateTimerMs = 500;
    static constexpr qint64 lossAllowedMs = flushMs + secondMs + lateTimerMs;
    // A restart after no more than this unobserved writes no gap sample.
    static constexpr qint64 unloggedRestartMs = 5000;

    // One line of a day log: where it starts and ends in its file (the end is
    // its line feed, or the end of the file for a last line without one) and
    // what it holds.
    struct Line
    {
        QString file;
        qint64 start = 0;
        qint64 end = 0;
        QByteArray bytes;
        std::optional<WorkSample> sample;

        QString where() const { return u"%1 at byte %2: "_s.arg(QFileInfo(file).fileName()).arg(start); }
    };

    // A torn write the test makes after a kill: what a power cut leaves when
    // it comes in the middle of a write, which SIGKILL alone hardly ever does.
    struct Tear
    {
        QString file;
        qint64 start = 0;
        QByteArray kept;
    };

    std::unique_ptr<ProgramInScratchHome> program;
    quint32 seed = 0;
    int kills = 0;

    QStringList dayLogs() const
    {
        static const QRegularExpression dayLog(u"^\\d{4}-\\d{2}-\\d{2}\\.jsonl$"_s);
        QStringList logs;
        const QDir folder(program->dayFolder());
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
            if (dayLog.match(name).hasMatch())
                logs.append(folder.filePath(name));
        }
        return logs;
    }

    // Every line of every day log, days in order.
    QList<Line> readLines() const
    {
        WorkSampleLine::Reader reader;
        QList<Line> lines;
        for (const QString &log : dayLogs()) {
            const QByteArray bytes = readFile(log);
            qint64 start = 0;
            while (start < bytes.size()) {
                qint64 end = bytes.indexOf('\n', start);
                if (end < 0)
                    end = bytes.size();
                Line line{log, start, end, bytes.mid(start, end - start), {}};
                line.sample = reader.decode(std::string_view(line.bytes.constData(), size_t(line.bytes.size())));
                lines.append(line);
                start = end + 1;
            }
        }
        return lines;
    }

    // Whether a line lies past where its file ended before the last copy started.
    static bool writtenSince(const Line &line, const std::map<QString, qint64> &before)
    {
        const auto known = before.find(line.file);
        return known == before.end() || line.start >= known->second;
    }

    static std::map<QString, qint64> sizes(const QStringList &logs)
    {
        std::map<QString, qint64> sized;
        for (const QString &log : logs)
            sized[log] = QFileInfo(log).size();
        return sized;
    }

    // The moment the last recorder started: it makes the log folder private
    // at every start, which stamps the folder's change time. Files created in
    // the folder stamp it too, but only a recorder that writes creates any.
    QDateTime recorderStarted() const
    {
        return QFileInfo(program->dayFolder()).fileTime(QFileDevice::FileMetadataChangeTime).toUTC();
    }

    // The lines one copy wrote must account for its time exactly. Its ticks
    // follow each other, each sample covering the `seconds` since the one
    // before, so from the first sample's moment on every later moment is
    // known to the millisecond and must fall into the whole second its line
    // names. That holds even for two ticks in one second (a timer firing a
    // little early), while a sample written twice or a line lost in between
    // breaks it. A copy that found more than five seconds unobserved before
    // it starts with a gap sample, which ends exactly where the copy started.
    // Returns the fault, empty when there is none.
    static QString faultInRun(const QList<Line> &lines, const std::map<QString, qint64> &before, const QDateTime &started)
    {
        const Line *loaded = nullptr; // the last sample the copy found in its day's file
        qint64 earliest = 0; // the window the moment of the last sample lies in
        qint64 latest = 0;
        bool first = true;
        for (const Line &line : lines) {
            if (!line.sample)
                continue;
            if (!writtenSince(line, before)) {
                loaded = &line;
                continue;
            }
            const WorkSample &sample = *line.sample;
            const qint64 at = sample.at.toMSecsSinceEpoch();
            const qint64 covered = qRound64(sample.seconds * 1000);
            if (first && loaded && loaded->file != line.file)
                loaded = nullptr;
            if (first && sample.state == u"unobserved-gap"_s) {
                if (!loaded)
                    return line.where() + u"a gap with no sample before it in its day"_s;
                const qint64 start = loaded->sample->at.toMSecsSinceEpoch() + covered;
                if (covered <= unloggedRestartMs || start < started.toMSecsSinceEpoch() || start - at >= secondMs || start < at)
                    return line.where() + u"a gap of %1 ms that does not end when this copy started"_s.arg(covered);
                earliest = latest = start;
            } else if (first) {
                if (loaded && at - covered - loaded->sample->at.toMSecsSinceEpoch() > unloggedRestartMs)
                    return line.where() + u"more than five seconds unobserved before it, and no gap sample"_s;
                earliest = at;
                latest = at + secondMs - 1;
            } else {
                earliest = std::max(earliest + covered, at);
                latest = std::min(latest + covered, at + secondMs - 1);
                if (earliest > latest)
                    return line.where() + u"a sample that does not follow the one before it: written twice, or one lost"_s;
            }
            first = false;
        }
        return {};
    }

    QString context(int kill) const { return u"kill %1 of %2, seed %3: "_s.arg(kill).arg(kills).arg(seed); }

private Q_SLOTS:
    void initTestCase()
    {
        bool seeded = false;
        seed = quint32(qEnvironmentVariableIntValue("QUILLMERE_CRASH_SEED", &seeded));
        if (!seeded)
            seed = QRandomGenerator::system()->generate() & 0x7fffffff;
        kills = killsAsked();
        qInfo("QUILLMERE_CRASH_SEED=%u QUILLMERE_CRASH_KILLS=%d", seed, kills);
        program = std::make_unique<ProgramInScratchHome>(QStringLiteral(QUILLMERE_BINARY));
        program->setUpRecording();
    }
    void cleanupTestCase() { program.reset(); }

    void dayLogsSurviveKillsAtRandomMoments()
    {
        QRandomGenerator random(seed);
        const QDateTime began = QDateTime::currentDateTimeUtc();
        // Where each file ended after each kill: the only places a torn line may end.
        std::set<std::pair<QString, qint64>> killEnds;
        std::map<QString, qint64> before;
        QList<Tear> tears;
        qint64 worstLossMs = 0;
        int killedStarting = 0;
        int locksLeftEmpty = 0;

        for (int kill = 1; kill <= kills; ++kill) {
            const QDateTime started = QDateTime::currentDateTimeUtc();
            QProcess &copy = program->start();
            const int lifeMs = int(random.bounded(longestLifeMs + 1));
            QVERIFY2(!copy.waitForFinished(lifeMs),
                     qPrintable(context(kill) + u"the copy left by itself, exit code %1, before it was killed; "
                                                u"a copy that does not run records nothing"_s.arg(copy.exitCode())));
            const QDateTime killed = QDateTime::currentDateTimeUtc();
            ::kill(pid_t(copy.processId()), SIGKILL);
            QVERIFY(copy.waitForFinished());

            const QList<Line> lines = readLines();
            const QString fault = faultInRun(lines, before, started);
            QVERIFY2(fault.isEmpty(), qPrintable(context(kill) + fault));

            // The loss counts from the last line this copy wrote or, when it
            // wrote none, from the moment its recorder began; a copy killed
            // before that recorded nothing and lost nothing.
            QDateTime from;
            for (const Line &line : lines) {
                if (line.sample && writtenSince(line, before))
                    from = line.sample->at;
            }
            if (!from.isValid()) {
                const QDateTime recorder = recorderStarted();
                killedStarting += recorder < started ? 1 : 0;
                from = recorder < started ? killed : recorder;
            }
            const qint64 lossMs = from.msecsTo(killed);
            worstLossMs = std::max(worstLossMs, lossMs);
            QVERIFY2(lossMs <= lossAllowedMs,
                     qPrintable(context(kill) + u"%1 ms of recording lost, after %2 ms of life"_s.arg(lossMs).arg(lifeMs)));

            // Now and then the kill lands while the copy writes its lock and
            // leaves it naming no one (SIGKILL alone hits that moment hardly
            // ever).
            if (random.bounded(8) == 0 && QFile::exists(program->lockFile())) {
                QVERIFY(QFile::resize(program->lockFile(), 0));
                ++locksLeftEmpty;
            }
            // Now and then the kill lands mid-write and leaves part of a line.
            const QStringList logs = dayLogs();
            if (random.bounded(2) == 0 && !logs.isEmpty()) {
                const QString log = logs.last();
                const QByteArray bytes = readFile(log);
                const qint64 lineStart = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
                const qint64 lineSize = bytes.size() - lineStart;
                if (bytes.endsWith('\n') && lineSize >= 2) {
                    const qint64 kept = 1 + random.bounded(lineSize - 1);
                    QVERIFY(QFile::resize(log, lineStart + kept));
                    tears.append({log, lineStart, bytes.mid(lineStart, kept)});
                }
            }
            before = sizes(logs);
            for (const auto &[log, size] : before)
                killEnds.insert({log, size});
        }

        // Every line reads back whole, except the parts that torn writes
        // left. Each of those ends where a file ended after a kill, on a line
        // of its own (the next copy ended it before appending), and is the
        // beginning of one record with nothing glued onto it.
        const QList<Line> lines = readLines();
        QVERIFY2(!lines.isEmpty(), "nothing was recorded");
        int tornByKills = 0;
        int tornByTest = 0;
        static const QByteArray recordStart = "{\"at\":\"";
        for (const Line &line : lines) {
            QVERIFY2(!line.bytes.isEmpty(), qPrintable(line.where() + u"a blank line"_s));
            if (line.sample)
                continue;
            const bool beginsRecord = line.bytes.startsWith(recordStart) || recordStart.startsWith(line.bytes);
            QVERIFY2(beginsRecord && line.bytes.indexOf("{\"at\"", 1) < 0,
                     qPrintable(line.where() + u"an unreadable line that is not a torn record: "_s + QString::fromUtf8(line.bytes)));
            QVERIFY2(killEnds.contains({line.file, line.end}),
                     qPrintable(line.where() + u"a torn line that does not end where a kill left the file"_s));
            const bool made = std::any_of(tears.cbegin(), tears.cend(),
                                          [&](const Tear &t) { return t.file == line.file && t.start == line.start; });
            ++(made ? tornByTest : tornByKills);
        }
        // A torn part keeps its bytes: readers skip it, nothing rewrites it.
        for (const Tear &tear : tears)
            QCOMPARE(readFile(tear.file).mid(tear.start, tear.kept.size()), tear.kept);

        qInfo("%d kills in %lld s; worst loss %.3f s; torn lines: %d left by kills, %d made by the test; "
              "%d locks left naming no one; %d copies killed before their recorder began; %lld lines",
              kills, began.secsTo(QDateTime::currentDateTimeUtc()), double(worstLossMs) / 1000, tornByKills,
              tornByTest, locksLeftEmpty, killedStarting, qlonglong(lines.size()));
    }
};

int main(int argc, char *argv[])
{
    // Qt Test ends a test function after five minutes unless told otherwise;
    // the limit follows the kills asked for, each allowed its longest life and
    // time to start and stop.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(60'000 + qint64(TestKilledRecorder::killsAsked()) * (TestKilledRecorder::longestLifeMs + 5000)));
    QCoreApplication app(argc, argv);
    TestKilledRecorder test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestKilledRecorder.moc"
