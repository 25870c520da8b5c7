#include "app/ReportCommand.h"

#include "recording/WorkSampleLine.h"
#include "reports/CsvReport.h"
#include "reports/MarkdownReport.h"

#include <QFile>

#include <optional>

using namespace Qt::StringLiterals;

namespace ReportCommand {
namespace {

enum class Format { Markdown, Csv };

struct Request
{
    Format format;
    QString path;
    QString device;
};

std::optional<Request> parse(const QStringList &arguments, const QString &defaultDevice)
{
    std::optional<Format> format;
    QString path;
    std::optional<QString> device;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if ((word == u"--markdown"_s || word == u"--csv"_s) && !format && hasValue) {
            format = word == u"--csv"_s ? Format::Csv : Format::Markdown;
            path = arguments[++i];
        } else if (word == u"--device"_s && !device && hasValue) {
            device = arguments[++i];
        } else {
            return std::nullopt;
        }
    }
    if (!format)
        return std::nullopt;
    return Request{*format, path, device.value_or(defaultDevice)};
}

bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    return device.write(bytes) == bytes.size();
}

void fail(QIODevice &err, const QString &line)
{
    writeAll(err, (u"quillmere report: "_s + line + u'\n').toUtf8());
}

// Reads every readable sample of the file; returns the reason when the file
// cannot be read as a day log.
std::optional<QString> readDay(const QString &path, SampleList &samples)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"cannot read "_s + path + u": "_s + file.errorString();
    WorkSampleLine::Reader reader;
    const qint64 size = file.size();
    if (const uchar *mapped = size > 0 ? file.map(0, size) : nullptr) {
        samples = reader.decodeAll(std::string_view(reinterpret_cast<const char *>(mapped), size_t(size)));
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return u"cannot read "_s + path + u": "_s + file.errorString();
        samples = reader.decodeAll(std::string_view(bytes.constData(), size_t(bytes.size())));
    }
    // A file without a single readable line is no day log (a wrong file, a
    // log that never got its first line): an empty report would pass it off
    // as a day without activity.
    if (samples.isEmpty())
        return path + u" holds no readable samples"_s;
    return std::nullopt;
}

} // namespace

int run(const QStringList &arguments, const QString &defaultDevice, QIODevice &out, QIODevice &err)
{
    const std::optional<Request> request = parse(arguments, defaultDevice);
    if (!request) {
        writeAll(err, "usage: quillmere report --markdown|--csv FILE.jsonl [--device NAME]\n");
        return 2;
    }
    SampleList samples;
    if (const std::optional<QString> failure = readDay(request->path, samples)) {
        fail(err, *failure);
        return 1;
    }
    const QString text = request->format == Format::Csv ? Reports::csv(samples)
                                                        : Reports::markdown(samples, request->device);
    if (!writeAll(out, text.toUtf8())) {
        fail(err, u"cannot write the report: "_s + out.errorString());
        return 1;
    }
    return 0;
}

} // namespace ReportCommand
