#include "platform/linux/QtProcessRunner.h"
#include "recording/AppContextProbe.h"
#include "tests/recording/TrackerRig.h"
#include "tests/support/SampleMaker.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TestFinalCutLibraries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void libraryContextFromLsofFields_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("context");
        QTest::newRow("files inside one library") << u"p4312\nfcwd\nn/\nn/Users/a/Movies/Wedding.fcpbundle/Main/x.flexolibrary\n"
                                                     "n/Users/a/Movies/Wedding.fcpbundle/Other/y\n"_s
                                                  << u"Open FCP library (inferred from process files; active project unverified): "
                                                     "/Users/a/Movies/Wedding.fcpbundle"_s;
        QTest::newRow("mixed-case extension") << u"n/m/Promo.FCPBundle/x\n"_s
                                              << u"Open FCP library (inferred from process files; active project unverified): /m/Promo.FCPBundle"_s;
        QTest::newRow("four libraries, first three sorted") << u"n/d.fcpbundle\nn/b.fcpbundle/x\nn/c.fcpbundle\nn/a.fcpbundle\n"_s
                                                           << u"Open FCP libraries (active project unverified): /a.fcpbundle | /b.fcpbundle | /c.fcpbundle"_s;
        QTest::newRow("relative names and other fields ignored") << u"nrelative.fcpbundle\nf/x.fcpbundle\nn\n"_s << QString();
        const QString longPath = u"/"_s + QString(2100, u'a') + u".fcpbundle"_s;
        QTest::newRow("cut at 2,000 characters") << u"n"_s + longPath + u"\n"_s
                                                 << QString(u"Open FCP library (inferred from process files; active project unverified): "_s + longPath).left(2000);
    }
    void libraryContextFromLsofFields()
    {
        QFETCH(QString, output);
        QTEST(AppContextProbe::contextText(AppContextProbe::finalCutLibraries(output)), "context");
    }

    void realLsofSeesALibraryThisProcessHoldsOpen()
    {
        ScratchHome home;
        const QString library = home.file(u"Wedding.fcpbundle"_s);
        QDir().mkpath(library + u"/Main"_s);
        QFile held(library + u"/Main/CurrentVersion.flexolibrary"_s);
        QVERIFY(held.open(QIODevice::WriteOnly));
        const platform::linux_desktop::QtProcessRunner runner;
        QCOMPARE(AppContextProbe::openFinalCutLibraries(::getpid(), runner), QStringList{library});
    }

    void inspectionsAreThrottledAndFailuresClearTheContext()
    {
        TrackerRig rig(localTime(u"2026-12-05 09:00:00"_s));
        rig.fake.processRunner.result = {true, 0, "p42\nn/m/Wedding.fcpbundle/x\n"};
        Tracker &t = rig.start();
        const QDateTime start = rig.fake.clock.now();
        t.inspectFinalCutLibrary(42, start);
        QTRY_VERIFY(!t.fcpLibraryContext().isEmpty());
        QCOMPARE(rig.fake.processRunner.lastArguments, (QStringList{u"-Fn"_s, u"-p"_s, u"42"_s}));

        t.inspectFinalCutLibrary(42, start.addSecs(29));
        rig.fake.processRunner.result = {true, 1, "n/m/Other.fcpbundle\n"};
        t.inspectFinalCutLibrary(42, start.addSecs(30));
        QTRY_VERIFY(t.fcpLibraryContext().isEmpty());
        QCOMPARE(rig.fake.processRunner.runs.load(), 2);
    }

    void finalCutSamplesCarryTheContext()
    {
        TrackerRig rig(localTime(u"2026-12-05 09:00:00"_s));
        rig.fake.processRunner.result = {true, 0, "n/m/Wedding.fcpbundle/x\n"};
        Tracker &t = rig.start();
        rig.tickAfter(1); // starts the inspection
        QTRY_VERIFY(!t.fcpLibraryContext().isEmpty());
        rig.tickAfter(1);
        QCOMPARE(t.samples().constLast().appContext, t.fcpLibraryContext());
        rig.front(u"com.apple.Safari"_s, u"Safari"_s);
        rig.tickAfter(1);
        QVERIFY(!t.samples().constLast().appContext);
    }
};

QTEST_GUILESS_MAIN(TestFinalCutLibraries)
#include "TestFinalCutLibraries.moc"
