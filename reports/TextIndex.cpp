/*
 * Numbers texts in order of first appearance, with a hash from text to number and a list from
 * number to text.
 */
#include "reports/TextIndex.h"

qsizetype TextIndex::add(const QString &text)
{
    // m_last is -1 before the first add and after clear, which skips this check.
    if (m_last >= 0 && m_texts[m_last] == text)
        return m_last;
    auto it = m_numbers.constFind(text);
    if (it == m_numbers.constEnd()) {
        it = m_numbers.insert(text, m_texts.size());
        m_texts.append(text);
    }
    m_last = *it;
    return m_last;
}

qsizetype TextIndex::find(const QString &text) const
{
    return m_numbers.value(text, -1);
}

void TextIndex::clear()
{
    m_numbers.clear();
    m_texts.clear();
    m_last = -1;
}
