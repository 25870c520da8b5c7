#pragma once

#include <QByteArray>

// JSON written with single quotes, which read better inside C++ strings:
// json("{'rounds':1}") is {"rounds":1}.
inline QByteArray json(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}
