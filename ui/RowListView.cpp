/*
 * A list view whose height follows its row count up to a cap. sizeHint adds up the heights of the
 * rows that fit, and each model signal that changes the count asks the layout to read that height
 * again.
 */
#include "ui/RowListView.h"

#include "ui/RowDelegate.h"

RowListView::RowListView(QAbstractItemModel *model, int visibleRows, QWidget *parent)
    : QListView(parent), m_visibleRows(visibleRows)
{
    setItemDelegate(new RowDelegate(this));
    setModel(model);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // dataChanged is not connected here, so the height is recomputed only when rows come or go.
    connect(model, &QAbstractItemModel::modelReset, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::rowsInserted, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QWidget::updateGeometry);
}

QSize RowListView::sizeHint() const
{
    return {QListView::sizeHint().width(), rowsHeight() + 2 * frameWidth()};
}

int RowListView::rowsHeight() const
{
    // With 3 rows and a cap of 5 the height covers 3 rows; with 12 rows it covers 5 and the rest
    // scroll.
    const int rows = std::min(model()->rowCount(), m_visibleRows);
    int height = 0;
    for (int row = 0; row < rows; ++row)
        height += sizeHintForRow(row);
    return height;
}
