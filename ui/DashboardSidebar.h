#pragma once

#include "ui/DashboardContext.h"

#include <QHash>
#include <QWidget>

class DeferredRefresh;
class QLabel;
class QToolButton;

// The dashboard's left column: the product and studio name, one button per
// page, and the admin's account with the way out.
class DashboardSidebar final : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardSidebar(DashboardContext context, QWidget *parent = nullptr);

    // The studio's name under the product's: this installation's own.
    static QString studioName();

private:
    void render();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QHash<QString, QToolButton *> m_pages;
    QLabel *m_email;
    QLabel *m_signInNote;
};
