#pragma once

#include <QObject>
#include <QString>

// The dashboard's page titles, which also name its pages in code.
namespace Page {
inline const QString dashboard = QStringLiteral("Dashboard");
inline const QString computers = QStringLiteral("Computers");
inline const QString activityReports = QStringLiteral("Activity Reports");
inline const QString projects = QStringLiteral("Projects");
inline const QString applications = QStringLiteral("Applications");
inline const QString fileActivity = QStringLiteral("File Activity");
inline const QString teamOverview = QStringLiteral("Team Overview");
inline const QString settings = QStringLiteral("Settings");
} // namespace Page

// What the admin chose on the dashboard, as opposed to what was recorded:
// the page, the two searches and the app whose detail is open. It lives as
// long as the window.
class DashboardState final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const QString &page() const { return m_page; }
    const QString &searchText() const { return m_searchText; }
    const QString &appSearch() const { return m_appSearch; }
    const QString &selectedApp() const { return m_selectedApp; }

    void setPage(const QString &page);
    void setSearchText(const QString &text);
    void setAppSearch(const QString &text);
    void setSelectedApp(const QString &app);

    // The query that filters the app lists: the Applications page's own
    // search while that page is open and its search holds text, else the
    // top-bar search.
    QString appQuery() const;

Q_SIGNALS:
    void pageChanged();
    void searchTextChanged();
    void appSearchChanged();
    void selectedAppChanged();

private:
    QString m_page = Page::dashboard;
    QString m_searchText;
    QString m_appSearch;
    QString m_selectedApp;
};
