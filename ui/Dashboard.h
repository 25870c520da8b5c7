#pragma once

#include "ui/DashboardContext.h"
#include "ui/DashboardState.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QStackedWidget;

// The admin's window on an unlocked studio Mac: a sidebar of eight pages, the
// top bar, and the current page. It reads everything from the recorder, the
// admin account and the studio server, and re-renders what is on screen as
// they change; the only state of its own is what the admin chose to look at.
class Dashboard final : public QWidget
{
    Q_OBJECT

public:
    Dashboard(Tracker &tracker, AdminAccount &account, StudioServer &server, platform::Platform &platform,
              QWidget *parent = nullptr);

    // One of the page titles of Page::.
    void showPage(const QString &title);
    const QString &page() const { return m_state.page(); }

private:
    void addPage(const QString &title, const QString &heading, const QString &subtitle, QWidget *page);
    void pageChanged();

    DashboardState m_state;
    DashboardContext m_context;
    QLabel *m_heading;
    QLabel *m_subtitle;
    QWidget *m_headingBlock;
    QStackedWidget *m_pages;
    struct Heading
    {
        QString title;
        QString subtitle;
        QWidget *page;
    };
    QHash<QString, Heading> m_headings;
};
