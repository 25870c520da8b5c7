/*
 * Builds the staff member's own dashboard as a scrolling page: a header, three metric tiles, the
 * day's app list, a connection and permissions section, and action buttons. Members keep the
 * widgets that change, and four render methods each redraw one part from Tracker or StudioServer.
 * Activity redraws on samplesChanged, recording on runningChanged, permissions on either
 * permission signal, and server details on the server's email, pairing or status changes. The
 * constructor calls all four once so the page starts filled.
 */
#include "ui/StaffDashboard.h"

#include "recording/Tracker.h"
#include "reports/Reports.h"
#include "server/StudioServer.h"
#include "ui/AppTimeList.h"
#include "ui/MetricTile.h"
#include "ui/Symbol.h"
#include "ui/SymbolLabel.h"
#include "ui/TextStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Every label from this helper wraps its text and takes its style, and optionally bold, from
// setTextStyle.
QLabel *label(const QString &text, TextStyle style, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    setTextStyle(label, style, bold);
    return label;
}

} // namespace

StaffDashboard::StaffDashboard(Tracker &tracker, StudioServer &server, QWidget *parent)
    : QWidget(parent), m_tracker(tracker), m_server(server)
{
    setObjectName(u"staffDashboard"_s);

    // A long day of apps scrolls; the header and tiles scroll with it.
    auto *page = new QWidget;
    // The page has no parent yet; setWidget below hands it to the scroll area.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(12);
    layout->addWidget(buildHeader());
    layout->addSpacing(8);
    layout->addWidget(label(u"Your activity on this Mac"_s, TextStyle::LargeTitle, page));
    layout->addWidget(label(u"Only this Mac's activity is shown here. Other staff computers are available to the "
                            "studio admin only."_s,
                            TextStyle::Subheadline, page));

    m_appTime = new MetricTile(u"App time today"_s, u"staffTotalTime"_s, page);
    m_appsUsed = new MetricTile(u"Apps used"_s, u"staffAppsUsed"_s, page);
    m_serverState = new MetricTile(u"Server"_s, u"staffServerState"_s, page);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    // Each tile has stretch 1, so the three tiles share the width evenly.
    for (MetricTile *tile : {m_appTime, m_appsUsed, m_serverState})
        tiles->addWidget(tile, 1);
    layout->addLayout(tiles);

    layout->addSpacing(8);
    layout->addWidget(label(u"Today's apps"_s, TextStyle::Headline, page));
    m_apps = new AppTimeList(page);
    layout->addWidget(m_apps);
    layout->addSpacing(8);
    layout->addWidget(buildConnection());

    m_allowAccessibility = new QPushButton(u"Allow Accessibility"_s, page);
    m_allowAccessibility->setObjectName(u"staffAllowAccessibility"_s);
    m_allowInput = new QPushButton(u"Allow input timing"_s, page);
    m_allowInput->setObjectName(u"staffAllowInput"_s);
    auto *exportButton = new QPushButton(u"Export my report"_s, page);
    exportButton->setObjectName(u"staffExport"_s);
    // The permission buttons ask the tracker for access. renderPermissions hides each one once its
    // permission is allowed.
    connect(m_allowAccessibility, &QPushButton::clicked, &m_tracker, &Tracker::requestAX);
    connect(m_allowInput, &QPushButton::clicked, &m_tracker, &Tracker::requestInput);
    connect(exportButton, &QPushButton::clicked, &m_tracker, &Tracker::exportReport);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_allowAccessibility, m_allowInput, exportButton})
        buttons->addWidget(button);
    // The stretch keeps the buttons together at the left.
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The final stretch keeps the content at the top when the viewport is taller than the page
    // needs.
    layout->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setWidget(page);
    // widgetResizable resizes the page to fill the viewport and scrolls only when the page's
    // minimum height is larger.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(&m_tracker, &Tracker::samplesChanged, this, &StaffDashboard::renderActivity);
    connect(&m_tracker, &Tracker::runningChanged, this, &StaffDashboard::renderRecording);
    connect(&m_tracker, &Tracker::hasAXChanged, this, &StaffDashboard::renderPermissions);
    connect(&m_tracker, &Tracker::inputAllowedChanged, this, &StaffDashboard::renderPermissions);
    for (auto changed : {&StudioServer::staffEmailChanged, &StudioServer::staffPairedChanged,
                         &StudioServer::statusChanged})
        connect(&m_server, changed, this, &StaffDashboard::renderServer);
    // These first renders fill in the values that the connections above keep current from then on.
    renderActivity();
    renderRecording();
    renderServer();
    renderPermissions();
}

QWidget *StaffDashboard::buildHeader()
{
    // Created without a parent; adding it to the page's layout in the constructor reparents it.
    auto *header = new QWidget;
    auto *icon = new QLabel(header);
    icon->setPixmap(symbolPixmap(Symbol::Waveform, 40, toneColour(Tone::Teal), devicePixelRatioF()));
    auto *name = label(u"Corvane Studio"_s, TextStyle::Title, header, true);
    // Empty until renderServer writes the account line.
    m_account = label(QString(), TextStyle::Caption, header);
    m_account->setObjectName(u"staffAccount"_s);
    setTone(m_account, Tone::Secondary);
    // Filled by renderRecording with the recording state.
    m_recording = new SymbolLabel(header);
    m_recording->setObjectName(u"staffRecording"_s);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(name);
    titles->addWidget(m_account);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(icon);
    layout->addLayout(titles, 1);
    layout->addWidget(m_recording, 0, Qt::AlignRight | Qt::AlignVCenter);
    return header;
}

QWidget *StaffDashboard::buildConnection()
{
    auto *section = new QWidget;
    m_connectionStatus = label(QString(), TextStyle::Caption, section);
    m_connectionStatus->setObjectName(u"staffConnectionStatus"_s);
    setTone(m_connectionStatus, Tone::Secondary);
    m_windowDetails = new QLabel(section);
    m_windowDetails->setObjectName(u"staffWindowDetails"_s);
    m_inputTiming = new QLabel(section);
    m_inputTiming->setObjectName(u"staffInputTiming"_s);
    // Column 0 stretches, so the state labels in column 1 sit at the right edge.
    auto *permissions = new QGridLayout;
    permissions->setColumnStretch(0, 1);
    permissions->addWidget(new QLabel(u"Window details"_s, section), 0, 0);
    permissions->addWidget(m_windowDetails, 0, 1, Qt::AlignRight);
    permissions->addWidget(new QLabel(u"Input timing"_s, section), 1, 0);
    permissions->addWidget(m_inputTiming, 1, 1, Qt::AlignRight);
    auto *managed = label(u"Recording and server pairing are managed by the studio admin. You cannot see other staff "
                          "or change the admin password here."_s,
                          TextStyle::Caption, section);
    setTone(managed, Tone::Secondary);

    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(label(u"Connection & permissions"_s, TextStyle::Headline, section));
    layout->addWidget(m_connectionStatus);
    layout->addLayout(permissions);
    layout->addWidget(managed);
    return section;
}

void StaffDashboard::renderActivity()
{
    // App time is the sum of each app's observed value: apps with 1200 and 600 give 1800,
    // formatted by Reports::duration. Apps used is the number of totals.
    const QList<AppTotal> &totals = m_tracker.figures().appTotals();
    double observed = 0;
    for (const AppTotal &total : totals)
        observed += total.observed;
    m_appTime->setValue(Reports::duration(observed));
    m_appsUsed->setValue(QString::number(totals.size()));
    // The list receives the same totals that the tiles were computed from.
    m_apps->setTotals(totals);
}

void StaffDashboard::renderRecording()
{
    if (m_tracker.running())
        m_recording->setContent(Symbol::CircleFill, u"Recording"_s, Tone::Green);
    else
        m_recording->setContent(Symbol::CircleFill, u"Paused"_s, Tone::Orange);
}

void StaffDashboard::renderServer()
{
    // The account line always starts with My Mac, even while the staff email is empty.
    m_account->setText(u"My Mac \u00b7 "_s + m_server.staffEmail());
    // The tile reads Paired or Offline from the pairing flag alone, whatever the status text says.
    m_serverState->setValue(m_server.staffPaired() ? u"Paired"_s : u"Offline"_s);
    m_connectionStatus->setText(m_server.status());
    // The status line is hidden while the server has no status text.
    m_connectionStatus->setVisible(!m_server.status().isEmpty());
}

void StaffDashboard::renderPermissions()
{
    // One loop handles both permission labels: Allowed in green or Needed in orange.
    for (auto [label, allowed] : {std::pair{m_windowDetails, m_tracker.hasAX()},
                                  std::pair{m_inputTiming, m_tracker.inputAllowed()}}) {
        label->setText(allowed ? u"Allowed"_s : u"Needed"_s);
        setTone(label, allowed ? Tone::Green : Tone::Orange);
    }
    // Each request button shows only while its permission is missing.
    m_allowAccessibility->setVisible(!m_tracker.hasAX());
    m_allowInput->setVisible(!m_tracker.inputAllowed());
}
