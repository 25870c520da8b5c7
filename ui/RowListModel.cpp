/*
 * Keeps a list of prepared ListRow values and serves their fields by role. setRows resets views
 * only when the count changes; otherwise it signals one range, from the first to the last
 * differing row.
 */
#include "ui/RowListModel.h"

void RowListModel::setRows(QList<ListRow> rows)
{
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    qsizetype first = 0;
    while (first < rows.size() && rows[first] == m_rows[first])
        ++first;
    if (first == rows.size())
        return;
    qsizetype last = rows.size() - 1;
    // A difference exists at or after first, so this scan cannot run past it. Old a,b,c,d against
    // new a,x,c,y gives first 1 and last 3, so row 2 is announced too.
    while (rows[last] == m_rows[last])
        --last;
    m_rows = std::move(rows);
    Q_EMIT dataChanged(index(int(first)), index(int(last)));
}

int RowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    return rowData(m_rows[index.row()], role);
}

QVariant RowListModel::rowData(const ListRow &row, int role)
{
    switch (role) {
    case RowRole::Title: return row.title;
    case RowRole::Value: return row.value;
    case RowRole::Caption: return row.caption;
    case RowRole::Detail: return row.detail;
    case RowRole::Symbol: return row.symbol;
    case RowRole::Colour: return row.colour;
    case RowRole::Tag: return row.tag;
    case RowRole::TagColour: return row.tagColour;
    case RowRole::Highlighted: return row.highlighted;
    default: return {};
    }
}
