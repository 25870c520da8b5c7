/*
 * Lets the admin assign or clear this Mac's project label, and lists per-label totals and observed
 * work contexts from the tracker. Assign and Clear write the label and save settings at once. The
 * lists and the current-label line refresh only through the tracker's samples and project signals,
 * which request a deferred render. Each list hides behind its own empty-state text when it has no
 * entries.
 */
#include "ui/ProjectsPage.h"

#include "recording/Tracker.h"
#include "recording/UserCharacters.h"
#include "ui/Card.h"
#include "ui/DeferredRefresh.h"
#include "ui/ProjectRows.h"
#include "ui/RowListModel.h"
#include "ui/RowListView.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The length passed to firstUserCharacters when a typed name becomes the project label.
constexpr qsizetype projectLimit = 120;

} // namespace

ProjectsPage::ProjectsPage(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *assignment = new Card(u"Project label"_s, u"folder.fill"_s, this);
    m_current = Text::label(Text::Style::Body, {}, assignment);
    m_current->setObjectName(u"projects.current"_s);
    auto *clear = new QPushButton(u"Clear assignment"_s, assignment);
    clear->setObjectName(u"projects.clear"_s);
    auto *currentRow = new QHBoxLayout;
    currentRow->addWidget(m_current, 1);
    currentRow->addWidget(clear);
    assignment->body()->addLayout(currentRow);
    m_entry = new QLineEdit(assignment);
    m_entry->setObjectName(u"projects.entry"_s);
    m_entry->setPlaceholderText(u"Project name for new activity"_s);
    auto *assign = new QPushButton(u"Assign"_s, assignment);
    assign->setObjectName(u"projects.assign"_s);
    assign->setProperty("prominent", true);
    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(m_entry, 1);
    entryRow->addWidget(assign);
    assignment->body()->addLayout(entryRow);
    assignment->body()->addWidget(Text::label(Text::Style::Caption,
                                              u"A project label is assigned by the admin. It does not verify an FCP "
                                              "timeline, Lightroom catalog, or completed work."_s,
                                              assignment));
    layout->addWidget(assignment);

    auto *labels = new Card(u"Project activity"_s, u"chart.bar.fill"_s, this);
    m_projects = new RowListModel(this);
    // With 10,000 as the rows shown before scrolling, the list grows with its labels instead of
    // scrolling inside the card.
    m_projectList = new RowListView(m_projects, 10'000, labels);
    m_projectList->setObjectName(u"projects.list"_s);
    m_noProjects = Text::label(
        Text::Style::Subtitle, u"No admin project label yet. Available app and window context appears below."_s, labels);
    m_noProjects->setObjectName(u"projects.empty"_s);
    labels->body()->addWidget(m_projectList);
    labels->body()->addWidget(m_noProjects);
    layout->addWidget(labels);

    auto *observed = new Card(u"Observed work context · not a verified project"_s, u"doc.text"_s, this);
    m_contexts = new RowListModel(this);
    // Contexts show 12 rows before the list scrolls.
    m_contextList = new RowListView(m_contexts, 12, observed);
    m_contextList->setObjectName(u"projects.contexts"_s);
    m_noContexts = Text::label(Text::Style::Subtitle,
                               u"No window or document context exposed yet. Accessibility permission and app support "
                               "are required."_s,
                               observed);
    m_noContexts->setObjectName(u"projects.noContexts"_s);
    observed->body()->addWidget(m_contextList);
    observed->body()->addWidget(m_noContexts);
    layout->addWidget(observed);
    layout->addStretch();

    connect(assign, &QPushButton::clicked, this, &ProjectsPage::assign);
    // Return in the entry assigns just as the button does.
    connect(m_entry, &QLineEdit::returnPressed, this, &ProjectsPage::assign);
    connect(clear, &QPushButton::clicked, this, &ProjectsPage::clear);
    for (auto changed : {&Tracker::samplesChanged, &Tracker::projectChanged})
        connect(&m_context.tracker, changed, m_refresh, &DeferredRefresh::request);
}

void ProjectsPage::assign()
{
    // Whitespace at both ends is dropped, so "  Spring ad  " becomes Spring ad before the length
    // cap. An entry of only spaces does nothing and is not cleared.
    const QString name = m_entry->text().trimmed();
    if (name.isEmpty())
        return;
    m_context.tracker.setProject(firstUserCharacters(name, projectLimit));
    // The label is saved straight away, not left for a later save.
    m_context.tracker.saveSettings();
    // The entry empties only after a name was assigned; the current-label line updates through
    // projectChanged.
    m_entry->clear();
}

void ProjectsPage::clear()
{
    // An empty label is what render() shows as Unassigned.
    m_context.tracker.setProject({});
    m_context.tracker.saveSettings();
}

void ProjectsPage::render()
{
    const Tracker &tracker = m_context.tracker;
    m_current->setText(u"Current project on this Mac: "_s
                       + (tracker.project().isEmpty() ? u"Unassigned"_s : tracker.project()));

    // Totals are per label, from the tracker's day figures.
    const QList<LabelTotal> projects = tracker.figures().projectTotals();
    m_projects->setRows(ProjectRows::rows(projects));
    m_projectList->setVisible(!projects.isEmpty());
    m_noProjects->setVisible(projects.isEmpty());

    // The latest to appear first: the admin looks for what was opened
    // recently, not this morning.
    const QStringList &contexts = tracker.figures().workContexts();
    QList<ListRow> rows;
    rows.reserve(contexts.size());
    // Walks the contexts backwards: [A, B, C] becomes rows C, B, A.
    for (auto it = contexts.crbegin(); it != contexts.crend(); ++it)
        rows.append(ListRow{.title = *it});
    m_contexts->setRows(std::move(rows));
    // Visibility follows the source list, which has the same length as the rows.
    m_contextList->setVisible(!contexts.isEmpty());
    m_noContexts->setVisible(contexts.isEmpty());
}
