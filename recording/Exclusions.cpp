#include "recording/Exclusions.h"

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

QStringView trimSpacesAndTabs(QStringView piece)
{
    qsizetype from = 0;
    qsizetype to = piece.size();
    while (from < to && (piece[from] == u' ' || piece[from] == u'\t'))
        ++from;
    while (to > from && (piece[to - 1] == u' ' || piece[to - 1] == u'\t'))
        --to;
    return piece.mid(from, to - from);
}

} // namespace

QSet<QString> parseExclusions(const QString &text)
{
    QSet<QString> identifiers;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i]))
            continue;
        if (i > start)
            identifiers.insert(trimSpacesAndTabs(QStringView(text).mid(start, i - start)).toString());
        start = i + 1;
    }
    return identifiers;
}
