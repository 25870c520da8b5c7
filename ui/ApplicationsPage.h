#pragma once

#include "ui/DashboardContext.h"

#include <QWidget>

class Card;
class DeferredRefresh;
class QLabel;
class QLineEdit;
class RowListModel;
class RowListView;

// Every app of the day with its foreground time; its own search, the detail
// of one app's last activity, and the browser time.
class ApplicationsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ApplicationsPage(DashboardContext context, QWidget *parent = nullptr);

private:
    void render();
    void renderDetail();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLineEdit *m_search;
    RowListModel *m_rows;
    RowListView *m_list;
    QLabel *m_empty;
    Card *m_detail;
    QLabel *m_detailTitle;
    QLabel *m_lastSeen;
    QLabel *m_lastContext;
    QLabel *m_browserTime;
};
