#pragma once

#include <QColor>
#include <QString>

// How an application is drawn wherever the screens list it.
struct AppLook
{
    QColor colour;
    QString symbol;
};

// The colours and symbols that let the admin tell apps and states apart at a
// glance, the same in every list, session row and timeline bin.
namespace ActivityLook {

// By substring of the lower-cased name; the first family that matches wins.
AppLook app(const QString &name);
// The colour of a state word in a session row.
QColor state(const QString &state);
// The colour of a timeline bin with this label (an app name or a state word;
// "none" for a bin without samples).
QColor timelineBin(const QString &label);

} // namespace ActivityLook
