#pragma once

#include "ui/ListRow.h"

#include <QAbstractListModel>
#include <QList>

// A list of prepared rows. Setting the same number of rows again announces
// only the rows that changed, so a list that re-renders every second keeps
// its scroll position and repaints little.
class RowListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<ListRow> rows);
    const QList<ListRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The roles of a ListRow, for any model that shows rows.
    static QVariant rowData(const ListRow &row, int role);

private:
    QList<ListRow> m_rows;
};
