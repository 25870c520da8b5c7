#include "recording/AppContextProbe.h"

#include "platform/ProcessRunner.h"
#include "recording/UserCharacters.h"

#include <QSet>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace AppContextProbe {

QStringList finalCutLibraries(const QString &lsofOutput)
{
    static const QString extension = u".fcpbundle"_s;
    QSet<QString> libraries;
    for (QStringView line : QStringView(lsofOutput).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u'n'))
            continue;
        const QStringView name = line.mid(1);
        if (!name.startsWith(u'/'))
            continue;
        const qsizetype at = name.indexOf(extension, 0, Qt::CaseInsensitive);
        if (at >= 0)
            libraries.insert(name.left(at + extension.size()).toString());
    }
    QStringList sorted(libraries.begin(), libraries.end());
    sorted.sort();
    return sorted;
}

QStringList openFinalCutLibraries(qint64 pid, const platform::ProcessRunner &runner)
{
    const platform::ProcessResult result = runner.run(u"lsof"_s, {u"-Fn"_s, u"-p"_s, QString::number(pid)});
    if (!result.launched || result.exitStatus != 0)
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(result.output);
    if (utf8.hasError())
        return {};
    return finalCutLibraries(text);
}

QString contextText(const QStringList &libraries)
{
    QString text;
    if (libraries.size() == 1)
        text = u"Open FCP library (inferred from process files; active project unverified): "_s + libraries.first();
    else if (libraries.size() > 1)
        text = u"Open FCP libraries (active project unverified): "_s + libraries.mid(0, 3).join(u" | "_s);
    return firstUserCharacters(text, 2000);
}

} // namespace AppContextProbe
