/*
 * Builds the fixed-width left column: names at the top, one checkable button per page in an
 * exclusive group, and the admin's email, sign-in note and Log out button at the bottom. A page
 * button writes its title to DashboardState; the state's pageChanged, like the account's email and
 * password-on-open signals, goes to m_refresh, built with render() as its callback. render()
 * checks the button of the current page and rewrites the account labels, so the checked button
 * also follows page changes made elsewhere.
 */
#include "ui/DashboardSidebar.h"

#include "access/AdminAccount.h"
#include "ui/DashboardState.h"
#include "ui/DeferredRefresh.h"
#include "ui/GuardedActions.h"
#include "ui/Palette.h"
#include "ui/Symbols.h"
#include "ui/Text.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString DashboardSidebar::studioName()
{
    return u"Photo & Film Studio"_s;
}

DashboardSidebar::DashboardSidebar(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    setObjectName(u"sidebar"_s);
    // Needed for the style sheet's white #sidebar background to be painted on this plain QWidget.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(224);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 20, 14, 16);
    layout->setSpacing(2);
    layout->addWidget(Text::label(Text::Style::Heading, u"Corvane Studio"_s, this));
    layout->addWidget(Text::label(Text::Style::Caption, studioName(), this));
    layout->addSpacing(18);

    // The order here is the order of the buttons from top to bottom; the titles are the Page::
    // names, which also key m_pages.
    const std::pair<QString, QString> pages[] = {
        {Page::dashboard, u"house.fill"_s},           {Page::computers, u"desktopcomputer"_s},
        {Page::activityReports, u"chart.bar.fill"_s}, {Page::projects, u"folder.fill"_s},
        {Page::applications, u"square.grid.2x2.fill"_s}, {Page::fileActivity, u"doc.fill"_s},
        {Page::teamOverview, u"person.2.fill"_s},     {Page::settings, u"gearshape.fill"_s},
    };
    // QButtonGroup is exclusive by default, so checking one page button unchecks the previous one.
    auto *group = new QButtonGroup(this);
    for (const auto &[title, symbol] : pages) {
        auto *button = new QToolButton(this);
        button->setObjectName(u"sidebar."_s + title);
        button->setProperty("sidebarPage", true);
        button->setText(title);
        button->setIcon(Symbols::icon(symbol, Palette::blue()));
        button->setIconSize({16, 16});
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button);
        layout->addWidget(button);
        m_pages.insert(title, button);
        // The title is copied into the lambda because the pages array and its bindings go away
        // when the constructor returns.
        connect(button, &QToolButton::clicked, &m_context.state,
                [this, title = title] { m_context.state.setPage(title); });
    }
    layout->addStretch();

    auto *account = new QHBoxLayout;
    auto *crown = new QLabel(this);
    crown->setPixmap(Symbols::icon(u"crown.fill"_s, Palette::orange()).pixmap(16, 16));
    account->addWidget(crown);
    account->addWidget(Text::label(Text::Style::Eyebrow, u"Admin account"_s, this), 1);
    layout->addLayout(account);
    m_email = Text::label(Text::Style::Body, {}, this);
    m_email->setObjectName(u"sidebar.email"_s);
    layout->addWidget(m_email);
    m_signInNote = Text::label(Text::Style::Caption, {}, this);
    m_signInNote->setObjectName(u"sidebar.signInNote"_s);
    layout->addWidget(m_signInNote);
    layout->addSpacing(8);
    auto *logOut = new QPushButton(u"Log out"_s, this);
    logOut->setObjectName(u"sidebar.logOut"_s);
    layout->addWidget(logOut);

    AdminAccount &admin = m_context.account;
    // The account is the connection's context object, so the connection ends when either the
    // button or the account is destroyed.
    connect(logOut, &QPushButton::clicked, &admin, [&admin] { GuardedActions::logOut(admin); });
    connect(&m_context.state, &DashboardState::pageChanged, m_refresh, &DeferredRefresh::request);
    for (auto changed : {&AdminAccount::emailChanged, &AdminAccount::requirePasswordOnOpenChanged})
        connect(&admin, changed, m_refresh, &DeferredRefresh::request);
}

void DashboardSidebar::render()
{
    // A page with no button leaves the current check as it is.
    if (QToolButton *current = m_pages.value(m_context.state.page()))
        current->setChecked(true);
    const AdminAccount &account = m_context.account;
    m_email->setText(account.email());
    m_signInNote->setText(account.requirePasswordOnOpen() ? u"Password required on next open"_s
                                                          : u"Stays signed in on this Mac"_s);
}
