/*
 * Every setter goes through assign(), which stores the new value and emits its change signal only
 * when the value differs, so repeated identical calls emit nothing.
 */
#include "ui/DashboardState.h"

namespace {

void assign(DashboardState *state, QString &member, const QString &value, void (DashboardState::*changed)())
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(state->*changed)();
}

} // namespace

void DashboardState::setPage(const QString &page)
{
    assign(this, m_page, page, &DashboardState::pageChanged);
}

void DashboardState::setSearchText(const QString &text)
{
    assign(this, m_searchText, text, &DashboardState::searchTextChanged);
}

void DashboardState::setAppSearch(const QString &text)
{
    assign(this, m_appSearch, text, &DashboardState::appSearchChanged);
}

void DashboardState::setSelectedApp(const QString &app)
{
    assign(this, m_selectedApp, app, &DashboardState::selectedAppChanged);
}

QString DashboardState::appQuery() const
{
    // For example, with "ph" in the app search, the Applications page filters by "ph", while any
    // other page uses the top-bar search.
    return m_page == Page::applications && !m_appSearch.isEmpty() ? m_appSearch : m_searchText;
}
