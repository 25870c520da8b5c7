/*
 * Caches the privacy filter's display form of each non-empty text. A text that shares the last
 * one's buffer and size is answered before any hashing.
 */
#include "reports/DisplayMemo.h"

#include "recording/ContextPrivacy.h"

QString DisplayMemo::display(const QString &raw)
{
    if (raw.isEmpty())
        return {};
    if (raw.constData() == m_lastRaw.constData() && raw.size() == m_lastRaw.size())
        return m_lastForm;
    auto it = m_forms.constFind(raw);
    if (it == m_forms.constEnd())
        it = m_forms.insert(raw, ContextPrivacy::display(raw));
    m_lastRaw = raw;
    m_lastForm = it.value();
    return m_lastForm;
}

void DisplayMemo::clear()
{
    m_forms.clear();
    m_lastRaw.clear();
    m_lastForm.clear();
}
