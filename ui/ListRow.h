#pragma once

#include <QColor>
#include <QString>

// One row of the screens' lists: a title with an optional coloured tag, a
// value at the right, up to two caption lines below, and an optional leading
// symbol in a tinted badge.
struct ListRow
{
    QString title;
    QString value;
    QString caption;
    QString detail; // a second caption line
    QString symbol;
    QColor colour; // of the symbol and its badge
    QString tag;   // e.g. a session's state, drawn in tagColour after the title
    QColor tagColour;
    bool highlighted = false; // the row whose detail is open

    bool operator==(const ListRow &) const = default;
};

// The item roles through which list models hand a ListRow to the row
// delegate (and tests read what a row shows).
namespace RowRole {
enum : int {
    Title = Qt::DisplayRole,
    Value = Qt::UserRole + 1,
    Caption,
    Detail,
    Symbol,
    Colour,
    Tag,
    TagColour,
    Highlighted,
};
} // namespace RowRole
