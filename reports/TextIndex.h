#pragma once

#include <QHash>
#include <QStringList>

// Numbers for texts, handed out in order of first appearance. Samples come
// in runs that repeat the app, state or label of the one before, so the text
// asked for last is recognised without hashing it again.
class TextIndex
{
public:
    // The number of the text, which is added when it is new.
    qsizetype add(const QString &text);
    // The number of the text, or -1 when it has not been added.
    qsizetype find(const QString &text) const;
    const QStringList &texts() const { return m_texts; }
    void clear();

private:
    QHash<QString, qsizetype> m_numbers;
    QStringList m_texts;
    qsizetype m_last = -1;
};
