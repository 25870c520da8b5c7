/*
 * Builds the reports page: two permission notices, a card of per-state times with the export
 * button and its error line, a session list, and a fixed card on what the tracker can identify.
 * Every widget is created once in the constructor, and the widgets that change are kept as
 * members. Tracker signals for samples, input permission, accessibility permission and errors all
 * go to the DeferredRefresh member, whose callback is render. render reads the tracker's current
 * figures and rewrites those widgets in place. The buttons forward straight to tracker slots, so
 * the page holds no recording state of its own.
 */
#include "ui/ActivityReportsPage.h"

#include "recording/Tracker.h"
#include "reports/Reports.h"
#include "ui/Card.h"
#include "ui/DeferredRefresh.h"
#include "ui/RowListView.h"
#include "ui/SessionListModel.h"
#include "ui/Text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// m_refresh is made in the initialiser list, so the connects at the end of the constructor already
// have a target; its callback captures this and calls render.
ActivityReportsPage::ActivityReportsPage(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    Tracker &tracker = m_context.tracker;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    // The text is fixed; render only shows or hides this label, showing it while the tracker
    // reports input as not allowed.
    m_inputNotice = Text::label(Text::Style::Notice,
                                u"App time is observed. Active and idle states are estimates from macOS input "
                                "timestamps while the Input Monitoring check fails."_s,
                                this);
    m_inputNotice->setObjectName(u"reports.inputNotice"_s);
    layout->addWidget(m_inputNotice);

    // The accessibility text and both buttons sit in one container, so render can hide all three
    // with a single setVisible call.
    m_accessibilityNotice = new QWidget(this);
    m_accessibilityNotice->setObjectName(u"reports.accessibilityNotice"_s);
    auto *accessibility = new QVBoxLayout(m_accessibilityNotice);
    accessibility->setContentsMargins(0, 0, 0, 0);
    accessibility->addWidget(Text::label(Text::Style::Notice,
                                         u"Window and document access is off for this app. Earlier sessions cannot "
                                         "gain missing details later. Enable Accessibility, then check a new session "
                                         "in the app you want to track."_s,
                                         m_accessibilityNotice));
    auto *request = new QPushButton(u"Request Accessibility access"_s, m_accessibilityNotice);
    request->setObjectName(u"reports.requestAccessibility"_s);
    auto *recheck = new QPushButton(u"Refresh permission status"_s, m_accessibilityNotice);
    recheck->setObjectName(u"reports.refreshPermissions"_s);
    auto *permissionButtons = new QHBoxLayout;
    permissionButtons->addWidget(request);
    permissionButtons->addWidget(recheck);
    permissionButtons->addStretch();
    accessibility->addLayout(permissionButtons);
    layout->addWidget(m_accessibilityNotice);

    auto *measured = new Card(u"Today’s measured time"_s, u"clock.fill"_s, this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    // Each pair is a caption and a state word. The state word is both the key into m_metrics and
    // the argument render passes to DayFigures::stateTime. The five pairs fill grid columns 0 to 4
    // in array order, with the caption in row 0 and the value in row 1.
    const std::pair<QString, QString> metrics[] = {
        {u"Active verified"_s, SampleState::active},   {u"Idle verified"_s, SampleState::idle},
        {u"Active estimated"_s, SampleState::activeEstimated}, {u"Idle estimated"_s, SampleState::idleEstimated},
        {u"Locked"_s, SampleState::locked},
    };
    int column = 0;
    for (const auto &[title, state] : metrics) {
        // Value labels start empty, and render fills them. Each object name is "reports.metric."
        // followed by that column's state word.
        QLabel *value = Text::label(Text::Style::Value, {}, measured);
        value->setObjectName(u"reports.metric."_s + state);
        grid->addWidget(Text::label(Text::Style::Caption, title, measured), 0, column);
        grid->addWidget(value, 1, column++);
        // m_metrics is a QHash, so render visits labels in hash order rather than column order;
        // each label is still written through its own key.
        m_metrics.insert(state, value);
    }
    measured->body()->addLayout(grid);
    // Unobserved-gap time goes on this line rather than in the grid, and render gives it its own
    // sentence.
    m_gaps = Text::label(Text::Style::Caption, {}, measured);
    m_gaps->setObjectName(u"reports.gaps"_s);
    measured->body()->addWidget(m_gaps);
    auto *exportButton = new QPushButton(u"Export full Markdown and CSV"_s, measured);
    exportButton->setObjectName(u"reports.export"_s);
    exportButton->setProperty("prominent", true);
    auto *exportRow = new QHBoxLayout;
    exportRow->addWidget(exportButton);
    exportRow->addStretch();
    measured->body()->addLayout(exportRow);
    // An export that cannot run (no samples yet, a failed write) says why here.
    m_error = Text::label(Text::Style::Caption, {}, measured);
    m_error->setObjectName(u"reports.error"_s);
    Text::setTone(m_error, Text::Tone::Red);
    measured->body()->addWidget(m_error);
    layout->addWidget(measured);

    auto *sessions = new Card(u"App sessions · newest first"_s, u"square.grid.2x2.fill"_s, this);
    sessions->body()->addWidget(Text::label(Text::Style::Caption,
                                            u"Foreground app and time are measured. Document names appear only when "
                                            "macOS and the app expose them. A window title is a clue, not proof of a "
                                            "project or edit."_s,
                                            sessions));
    // The model is built from tracker.figures() here. render then calls refresh on it; the page
    // never replaces the model.
    m_sessions = new SessionListModel(tracker.figures(), this);
    m_sessionList = new RowListView(m_sessions, 12, sessions);
    m_sessionList->setObjectName(u"reports.sessions"_s);
    m_sessionList->setUniformItemSizes(true);
    // The list and this label share the card, and render shows exactly one of them.
    m_noSessions = Text::label(Text::Style::Subtitle, u"No samples recorded yet."_s, sessions);
    m_noSessions->setObjectName(u"reports.noSessions"_s);
    sessions->body()->addWidget(m_sessionList);
    sessions->body()->addWidget(m_noSessions);
    layout->addWidget(sessions);

    auto *identify = new Card(u"What the Mac can identify"_s, u"desktopcomputer"_s, this);
    identify->body()->addWidget(Text::label(
        Text::Style::Body,
        u"Final Cut Pro, Lightroom, FilterPixel and Photoshop: app in front, time, idle/lock state, and any exposed "
        "window/document title. The tracker cannot verify timeline edits, selected photos, culling decisions, layers, "
        "render completion or delivery."_s,
        identify));
    layout->addWidget(identify);
    layout->addStretch();

    // These buttons call tracker slots directly. Their outcome comes back only through the
    // tracker's change signals connected below.
    connect(request, &QPushButton::clicked, &tracker, &Tracker::requestAX);
    connect(recheck, &QPushButton::clicked, &tracker, &Tracker::permissions);
    connect(exportButton, &QPushButton::clicked, &tracker, &Tracker::exportReport);
    // Each of the four change signals asks m_refresh for a redraw rather than calling render
    // directly, so render runs through the DeferredRefresh callback.
    for (auto changed : {&Tracker::samplesChanged, &Tracker::inputAllowedChanged, &Tracker::hasAXChanged,
                         &Tracker::errorChanged})
        connect(&tracker, changed, m_refresh, &DeferredRefresh::request);
}

// Everything is read from the tracker on each call, so render can run any number of times and
// always leaves the page matching the tracker.
void ActivityReportsPage::render()
{
    const Tracker &tracker = m_context.tracker;
    const DayFigures &figures = tracker.figures();
    m_inputNotice->setVisible(!tracker.inputAllowed());
    m_accessibilityNotice->setVisible(!tracker.hasAX());
    // Each metric label gets the duration of its own state word, the key it was stored under in
    // the constructor.
    for (auto it = m_metrics.cbegin(); it != m_metrics.cend(); ++it)
        it.value()->setText(Reports::duration(figures.stateTime(it.key())));
    m_gaps->setText(u"Unobserved gaps: "_s + Reports::duration(figures.stateTime(SampleState::unobservedGap))
                    + u". Gaps are excluded from working time."_s);
    m_error->setText(tracker.error());
    // An empty error hides the red line, so a cleared error also removes it.
    m_error->setVisible(!tracker.error().isEmpty());
    // The model refreshes first, so rowCount reflects the current samples before the list or the
    // empty label is chosen.
    m_sessions->refresh();
    const bool any = m_sessions->rowCount() > 0;
    m_sessionList->setVisible(any);
    m_noSessions->setVisible(!any);
}
