#pragma once

#include <QHash>
#include <QString>

// ContextPrivacy::display remembered per raw text. A day repeats the same few
// window titles and documents tens of thousands of times, so the filter need
// not run again for each of them.
class DisplayMemo
{
public:
    QString display(const QString &raw);
    void clear();

private:
    QHash<QString, QString> m_forms;
    // The last text asked for, held so that its buffer stays alive: the
    // reader of day logs hands out one shared buffer per distinct text, so a
    // repeat is usually recognised by its address without hashing it.
    QString m_lastRaw;
    QString m_lastForm;
};
