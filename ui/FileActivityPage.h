#pragma once

#include "ui/DashboardContext.h"

#include <QWidget>

class DeferredRefresh;
class QLabel;

// The folder the admin authorised for observation and how its listing goes.
class FileActivityPage final : public QWidget
{
    Q_OBJECT

public:
    explicit FileActivityPage(DashboardContext context, QWidget *parent = nullptr);

private:
    void render();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLabel *m_folder;
    QLabel *m_status;
};
