/*
 * Builds the applications page: a search field, a card with the selected app's last activity, the
 * list of today's apps, and a browser-time card. Search text and the selected app live in the
 * shared DashboardState, not in this page. The field writes edits into that state, list clicks set
 * the selection from a row's title, and state or tracker changes request a redraw through
 * m_refresh. render then filters the day's totals by the state's query, rebuilds the rows, picks
 * the empty message, fills the detail card and sums the browser time.
 */
#include "ui/ApplicationsPage.h"

#include "recording/Tracker.h"
#include "reports/Reports.h"
#include "ui/AppRows.h"
#include "ui/Card.h"
#include "ui/DashboardState.h"
#include "ui/DeferredRefresh.h"
#include "ui/RowListModel.h"
#include "ui/RowListView.h"
#include "ui/Text.h"
#include "ui/TimeText.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Apps whose time in front counts as browsing.
bool isBrowser(const QString &app)
{
    // The match ignores case and accepts any substring, so "Google Chrome" counts through
    // "chrome".
    const QString lower = app.toLower();
    for (const QString &browser : {u"chrome"_s, u"safari"_s, u"firefox"_s, u"edge"_s}) {
        if (lower.contains(browser))
            return true;
    }
    return false;
}

} // namespace

ApplicationsPage::ApplicationsPage(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    m_search = new QLineEdit(this);
    m_search->setObjectName(u"applications.search"_s);
    m_search->setPlaceholderText(u"Search an app to see its last activity"_s);
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);

    m_detail = new Card(u"Last activity"_s, u"clock.fill"_s, this);
    auto *detail = m_detail->body();
    m_detailTitle = Text::label(Text::Style::Heading, {}, m_detail);
    m_detailTitle->setObjectName(u"applications.detailApp"_s);
    m_lastSeen = Text::label(Text::Style::Body, {}, m_detail);
    m_lastSeen->setObjectName(u"applications.lastSeen"_s);
    m_lastContext = Text::label(Text::Style::Caption, {}, m_detail);
    m_lastContext->setObjectName(u"applications.lastContext"_s);
    m_lastContext->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detail->addWidget(m_detailTitle);
    detail->addWidget(m_lastSeen);
    detail->addWidget(m_lastContext);
    layout->addWidget(m_detail);

    auto *apps = new Card(u"Today's apps"_s, u"square.grid.2x2.fill"_s, this);
    m_rows = new RowListModel(this);
    m_list = new RowListView(m_rows, 10'000, apps);
    m_list->setObjectName(u"applications.list"_s);
    m_empty = Text::label(Text::Style::Subtitle, {}, apps);
    m_empty->setObjectName(u"applications.empty"_s);
    apps->body()->addWidget(m_list);
    apps->body()->addWidget(m_empty);
    layout->addWidget(apps);

    auto *browsing = new Card(u"Browsing Activity"_s, u"globe"_s, this);
    m_browserTime = Text::label(Text::Style::Body, {}, browsing);
    m_browserTime->setObjectName(u"applications.browserTime"_s);
    browsing->body()->addWidget(m_browserTime);
    browsing->body()->addWidget(Text::label(
        Text::Style::Caption,
        u"No page title or URL has been exposed. This app does not read browser history or page content."_s,
        browsing));
    browsing->body()->addWidget(Text::label(Text::Style::Caption,
                                            u"Reliable website tracking would require a separately approved browser "
                                            "extension. Private or excluded apps are not included."_s,
                                            browsing));
    layout->addWidget(browsing);
    layout->addStretch();

    DashboardState &state = m_context.state;
    // textEdited fires only for user edits, not for setText, so copying the state back into the
    // field below does not feed a new edit into the state.
    connect(m_search, &QLineEdit::textEdited, &state, &DashboardState::setAppSearch);
    connect(&state, &DashboardState::appSearchChanged, this, [this] {
        // Comparing first skips setText when the field already shows the text; QLineEdit::setText
        // would otherwise move the cursor to the end while the user types.
        if (m_search->text() != m_context.state.appSearch())
            m_search->setText(m_context.state.appSearch());
    });
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The Title role holds the app name, because AppRows sets each row's title to the total's
        // name.
        m_context.state.setSelectedApp(index.data(RowRole::Title).toString());
    });
    // Page changes request a redraw too, alongside changes in search and selection.
    for (auto changed : {&DashboardState::appSearchChanged, &DashboardState::searchTextChanged,
                         &DashboardState::selectedAppChanged, &DashboardState::pageChanged})
        connect(&state, changed, m_refresh, &DeferredRefresh::request);
    for (auto changed : {&Tracker::samplesChanged, &Tracker::inputAllowedChanged})
        connect(&m_context.tracker, changed, m_refresh, &DeferredRefresh::request);
}

void ApplicationsPage::render()
{
    const Tracker &tracker = m_context.tracker;
    const DayFigures &figures = tracker.figures();
    // The list shows only the totals that match the shared query, while the empty message and
    // browser time below look at all totals.
    const QList<AppTotal> visible = figures.visibleAppTotals(m_context.state.appQuery());
    m_rows->setRows(AppRows::rows(visible, tracker.inputAllowed(), m_context.state.selectedApp()));
    m_list->setVisible(!visible.isEmpty());
    m_empty->setVisible(visible.isEmpty());
    // A search that leaves nothing says so, rather than that nothing was recorded.
    m_empty->setText(figures.appTotals().isEmpty() ? u"No foreground app activity yet."_s
                                                   : u"No app matches this search."_s);
    renderDetail();

    // Browsers are foreground apps, so the per-app totals hold all of their
    // time in front; no sample of another state carries a browser's name.
    double browsing = 0;
    // Browser time sums all of the day's totals, not just the visible ones, so a search never
    // changes it. For example, Safari at 600 and Firefox at 300 give 900.
    for (const AppTotal &total : figures.appTotals()) {
        if (isBrowser(total.name))
            browsing += total.observed;
    }
    m_browserTime->setText(u"Browser foreground time: "_s + Reports::duration(browsing));
}

void ApplicationsPage::renderDetail()
{
    const QString &app = m_context.state.selectedApp();
    // An empty selection skips the lookup. An empty result from either path hides the whole card.
    const std::optional<AppLastSeen> seen = app.isEmpty() ? std::nullopt : m_context.tracker.figures().lastSeen(app);
    m_detail->setVisible(seen.has_value());
    if (!seen)
        return;
    m_detailTitle->setText(app);
    m_lastSeen->setText(u"Last seen "_s + TimeText::time(seen->at));
    // An app that exposes no window or document gets an explicit line saying so, rather than a
    // blank.
    m_lastContext->setText(seen->context.isEmpty() ? u"Window/document: not exposed by this app"_s
                                                   : u"Window/document: "_s + seen->context);
}
