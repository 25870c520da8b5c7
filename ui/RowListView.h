#pragma once

#include <QListView>

// A list of rows inside a page. It grows with its rows up to `visibleRows`
// and scrolls beyond, so short lists sit in the page without a scroll bar of
// their own and long ones (a day's sessions) stay one compact block.
class RowListView final : public QListView
{
    Q_OBJECT

public:
    RowListView(QAbstractItemModel *model, int visibleRows, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int rowsHeight() const;
    const int m_visibleRows;
};
