#pragma once

#include "ui/DashboardContext.h"

#include <QTimer>
#include <QWidget>

class DeferredRefresh;
class QLabel;
class QLineEdit;

// The bar above every page: the search over apps, who is signed in, whether
// this Mac records, and the date and time.
class DashboardTopBar final : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardTopBar(DashboardContext context, QWidget *parent = nullptr);

private:
    void render();
    void showTime();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLineEdit *m_search;
    QLabel *m_recordingIcon;
    QLabel *m_recording;
    QLabel *m_clock;
    QTimer m_minute;
};
