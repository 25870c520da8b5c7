#pragma once

#include "reports/AppTotals.h"

#include <QWidget>

#include <vector>

class QFrame;
class QLabel;
class QVBoxLayout;

// Today's applications, one row each with the observed time on the right and
// a divider between rows, or a line saying there are none yet. Rows are kept
// and relabelled as the totals change, so a refresh every second with a
// settled list of apps touches only the texts that moved.
class AppTimeList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppTimeList)

public:
    explicit AppTimeList(QWidget *parent = nullptr);

    void setTotals(const QList<AppTotal> &totals);

private:
    struct Row
    {
        QWidget *line;
        QFrame *divider; // above the row; hidden on the first one
        QLabel *name;
        QLabel *observed;
    };
    Row &row(qsizetype index);

    QVBoxLayout *m_rows;
    QLabel *m_empty;
    std::vector<Row> m_pool;
};
