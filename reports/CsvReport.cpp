#include "reports/CsvReport.h"

#include "recording/IsoTime.h"
#include "reports/DisplayMemo.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Reports {
namespace {

// Appends the escaped cell; a day holds a million cells, so each goes straight
// into the text without a string of its own.
void appendCell(QString &out, QStringView value)
{
    out += u'"';
    // Line breaks turn into spaces, which never need the guard, so the first
    // character can be judged before they are replaced.
    if (!value.isEmpty()) {
        const QChar first = value.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t')
            out += u'\'';
    }
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'"' && c != u'\r' && c != u'\n')
            continue;
        out += value.sliced(from, i - from);
        out += c == u'"' ? QStringView(u"\"\"") : QStringView(u" ");
        from = i + 1;
    }
    out += value.sliced(from);
    out += u'"';
}

// Fixed notation at its shortest round-trip length can run to a few hundred
// digits for extreme magnitudes; durations never come near that.
using NumberBuffer = std::array<char, 400>;

QLatin1StringView numberText(double value, NumberBuffer &buffer)
{
    char *end = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 2, value, std::chars_format::fixed).ptr;
    if (std::isfinite(value) && std::find(buffer.data(), end, '.') == end) {
        *end++ = '.';
        *end++ = '0';
    }
    return QLatin1StringView(buffer.data(), end - buffer.data());
}

// Times and numbers, which are plain ASCII.
void appendCell(QString &out, QLatin1StringView value)
{
    QVarLengthArray<char16_t, 64> wide(value.size());
    std::transform(value.begin(), value.end(), wide.begin(), [](char c) { return char16_t(uchar(c)); });
    appendCell(out, QStringView(wide.data(), wide.size()));
}

} // namespace

QString csvCell(const QString &value)
{
    QString cell;
    appendCell(cell, value);
    return cell;
}

QString csvNumber(double value)
{
    NumberBuffer buffer;
    return QString(numberText(value, buffer));
}

QString csv(const SampleList &samples)
{
    QString text = u"time,seconds,app,bundle,window_title,document_reported_by_app,assigned_project,state,"
                   "mouse_sample_seconds,accessibility,staff_label,app_context\n"_s;
    DisplayMemo memo;
    NumberBuffer number;
    QByteArray time;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const WorkSample &s = samples[i];
        if (i > 0)
            text += u'\n';
        time.clear();
        IsoTime::append(time, s.at);
        appendCell(text, QLatin1StringView(time));
        text += u',';
        appendCell(text, numberText(s.seconds, number));
        text += u',';
        appendCell(text, s.app);
        text += u',';
        appendCell(text, s.bundle);
        text += u',';
        appendCell(text, memo.display(s.title));
        text += u',';
        appendCell(text, memo.display(s.document));
        text += u',';
        appendCell(text, s.assignedProject);
        text += u',';
        appendCell(text, s.state);
        text += u',';
        appendCell(text, numberText(s.mouseSeconds, number));
        text += u',';
        appendCell(text, s.accessibility ? u"true" : u"false");
        text += u',';
        appendCell(text, s.staffName ? QStringView(*s.staffName) : QStringView());
        text += u',';
        appendCell(text, s.appContext ? QStringView(*s.appContext) : QStringView());
    }
    return text;
}

} // namespace Reports
