#include "recording/UserCharacters.h"

#include <QTextBoundaryFinder>

QString firstUserCharacters(const QString &text, qsizetype limit)
{
    // A character is at least one code unit, so a short text needs no count.
    if (text.size() <= limit)
        return text;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    while (characters < limit && boundaries.toNextBoundary() != -1)
        ++characters;
    return characters < limit ? text : text.left(boundaries.position());
}

qsizetype userCharacterCount(const QString &text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    while (boundaries.toNextBoundary() != -1)
        ++characters;
    return characters;
}
