#pragma once

#include "ui/ListRow.h"

#include <QAbstractItemView>
#include <QStringList>

// What every row of a list shows in one role, top to bottom.
inline QStringList column(const QAbstractItemView *list, int role = RowRole::Title)
{
    QStringList values;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        values.append(list->model()->index(row, 0).data(role).toString());
    return values;
}
