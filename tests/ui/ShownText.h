#pragma once

#include <QString>

// What a button or menu entry with this text shows: "&&" is an ampersand, a
// single "&" only underlines the shortcut letter after it.
inline QString shownText(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}
