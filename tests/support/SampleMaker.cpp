#include "tests/support/SampleMaker.h"

using namespace Qt::StringLiterals;

QDateTime localTime(const QString &text)
{
    QDateTime t = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    Q_ASSERT(t.isValid());
    return t.toUTC();
}

WorkSample foregroundSample(const QDateTime &at, const QString &app, const QString &state)
{
    WorkSample s;
    s.at = at;
    s.seconds = 1;
    s.app = app;
    s.bundle = u"com.apple.FinalCutApp"_s;
    s.title = u"Highlights v3"_s;
    s.document = u"file:///Users/a/Movies/Wedding.fcpbundle"_s;
    s.assignedProject = u"Wedding"_s;
    s.state = state;
    s.mouseSeconds = 1;
    s.accessibility = true;
    s.staffName = u"Alice"_s;
    return s;
}
