#include "reports/CsvReport.h"

#include "recording/IsoTime.h"
#include "reports/DisplayMemo.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Reports {

QString csvCell(const QString &value)
{
    QString cell = value;
    cell.replace(u'\r', u' ').replace(u'\n', u' ');
    if (!cell.isEmpty()) {
        const QChar first = cell.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t')
            cell.prepend(u'\'');
    }
    cell.replace(u'"', u"\"\""_s);
    return u'"' + cell + u'"';
}

QString csvNumber(double value)
{
    // Fixed notation at its shortest round-trip length can run to a few
    // hundred digits for extreme magnitudes; durations never come near that.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (std::isfinite(value) && !text.contains(u'.'))
        text += u".0"_s;
    return text;
}

QString csv(const SampleList &samples)
{
    QString text = u"time,seconds,app,bundle,window_title,document_reported_by_app,assigned_project,state,"
                   "mouse_sample_seconds,accessibility,staff_label,app_context\n"_s;
    DisplayMemo memo;
    const QString comma = u","_s;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const WorkSample &s = samples[i];
        if (i > 0)
            text += u'\n';
        text += csvCell(IsoTime::format(s.at)) + comma + csvCell(csvNumber(s.seconds)) + comma + csvCell(s.app)
            + comma + csvCell(s.bundle) + comma + csvCell(memo.display(s.title)) + comma
            + csvCell(memo.display(s.document)) + comma + csvCell(s.assignedProject) + comma + csvCell(s.state)
            + comma + csvCell(csvNumber(s.mouseSeconds)) + comma
            + csvCell(s.accessibility ? u"true"_s : u"false"_s) + comma + csvCell(s.staffName.value_or(QString()))
            + comma + csvCell(s.appContext.value_or(QString()));
    }
    return text;
}

} // namespace Reports
