#include "ui/CentredColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int columnWidth = 520;

} // namespace

QVBoxLayout *addCentredColumn(QWidget *page)
{
    // A fixed width lets wrapped texts ask for the height they need; a column
    // sized by its contents would cut them off.
    auto *column = new QWidget(page);
    column->setFixedWidth(columnWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(column);
    row->addStretch(1);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(32, 24, 32, 24);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    return layout;
}
