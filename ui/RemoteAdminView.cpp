/*
 * Builds the admin screen for the studio server: a sign-in form, a staff-account form, the staff
 * list, one row per paired Mac, and the chosen Mac's activity for today. Each server change signal
 * only requests the deferred refresh, whose callback is render; render rereads the server and sets
 * every widget's text, visibility and enablement. Typing in a field re-runs only renderButtons, so
 * device rows and lists are left alone. The two form actions set a busy flag, start an
 * asynchronous server call, and clear the flag in its continuation, each change re-rendering.
 */
#include "ui/RemoteAdminView.h"

#include "platform/Clock.h"
#include "recording/UserCharacters.h"
#include "server/StudioServer.h"
#include "ui/DeferredRefresh.h"
#include "ui/Palette.h"
#include "ui/RemoteActivity.h"
#include "ui/RemoteDeviceRow.h"
#include "ui/RowListModel.h"
#include "ui/RowListView.h"
#include "ui/Symbols.h"
#include "ui/Text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shown in the sign-in caption, and used as the admin email when the settings hold none.
const QString RemoteAdminView::onlineAdminEmail = u"owner@studio.corvane.example"_s;

namespace {

// How much of a Mac's day the overview lists.
constexpr qsizetype appsShown = 12;
constexpr qsizetype eventsShown = 15;
// A new staff member's initial password is at least this long.
constexpr qsizetype staffPasswordMinimum = 12;

// Creates a line edit with an object name and placeholder text under the given parent, so Qt
// deletes it together with that parent.
QLineEdit *field(const QString &name, const QString &placeholder, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    return edit;
}


} // namespace

// Widgets are added top to bottom in display order. signInForm and staffForm must run before the
// connections at the end, because those connections use fields that these two forms create.
RemoteAdminView::RemoteAdminView(StudioServer &server, const QSettings &settings, const platform::Clock &clock,
                                 QWidget *parent)
    : QWidget(parent), m_server(server), m_clock(clock), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    setObjectName(u"remoteAdmin"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(Text::label(Text::Style::Heading, u"Connected studio Macs"_s, this));
    m_status = Text::label(Text::Style::Caption, {}, this);
    m_status->setObjectName(u"remote.status"_s);
    layout->addWidget(m_status);

    layout->addWidget(signInForm());
    // A saved admin email takes precedence over the studio's online admin. This line must follow
    // signInForm, which creates m_adminEmail.
    m_adminEmail->setText(settings.value(u"studioServerAdminEmail"_s, onlineAdminEmail).toString());

    m_connected = new QWidget(this);
    auto *connected = new QHBoxLayout(m_connected);
    connected->setContentsMargins(0, 0, 0, 0);
    m_summary = Text::label(Text::Style::Body, {}, m_connected);
    m_summary->setObjectName(u"remote.summary"_s);
    auto *refresh = new QPushButton(u"Refresh"_s, m_connected);
    refresh->setObjectName(u"remote.refresh"_s);
    connected->addWidget(m_summary, 1);
    connected->addWidget(refresh);
    layout->addWidget(m_connected);

    layout->addWidget(Text::divider(this));
    layout->addWidget(staffForm());

    m_staffAccounts = new QWidget(this);
    auto *accounts = new QVBoxLayout(m_staffAccounts);
    accounts->setContentsMargins(0, 0, 0, 0);
    accounts->addWidget(Text::divider(m_staffAccounts));
    accounts->addWidget(Text::label(Text::Style::Strong, u"Staff accounts"_s, m_staffAccounts));
    m_staff = new RowListModel(this);
    auto *staffList = new RowListView(m_staff, 10'000, m_staffAccounts);
    staffList->setObjectName(u"remote.staff"_s);
    accounts->addWidget(staffList);
    layout->addWidget(m_staffAccounts);

    layout->addWidget(Text::divider(this));
    layout->addWidget(Text::label(Text::Style::Strong, u"Computers"_s, this));
    m_noDevices = Text::label(Text::Style::Caption, u"No staff Mac paired yet."_s, this);
    m_noDevices->setObjectName(u"remote.noDevices"_s);
    layout->addWidget(m_noDevices);
    // Device rows are added and removed at run time by renderDevices, so this inner layout is kept
    // as a member.
    m_devices = new QVBoxLayout;
    m_devices->setSpacing(6);
    layout->addLayout(m_devices);

    m_activity = new QWidget(this);
    auto *activity = new QVBoxLayout(m_activity);
    activity->setContentsMargins(0, 0, 0, 0);
    activity->addWidget(Text::divider(m_activity));
    m_activityHeading = Text::label(Text::Style::Strong, {}, m_activity);
    m_activityHeading->setObjectName(u"remote.activityHeading"_s);
    activity->addWidget(m_activityHeading);
    m_noActivity = Text::label(Text::Style::Caption, u"No synced activity received for this Mac today."_s, m_activity);
    m_noActivity->setObjectName(u"remote.noActivity"_s);
    activity->addWidget(m_noActivity);
    // Each list named, or the two read as one.
    m_appTotals = new RowListModel(this);
    m_appTotalList = new RowListView(m_appTotals, int(appsShown), m_activity);
    m_appTotalList->setObjectName(u"remote.appTotals"_s);
    m_events = new RowListModel(this);
    m_eventList = new RowListView(m_events, int(eventsShown), m_activity);
    m_eventList->setObjectName(u"remote.events"_s);
    // These eyebrow titles sit above each list; renderActivity hides them together with the lists
    // when there are no events.
    m_listTitles = {Text::label(Text::Style::Eyebrow, u"TIME PER APP"_s, m_activity),
                    Text::label(Text::Style::Eyebrow, u"FIRST EVENTS RECEIVED"_s, m_activity)};
    activity->addWidget(m_listTitles[0]);
    activity->addWidget(m_appTotalList);
    activity->addWidget(m_listTitles[1]);
    activity->addWidget(m_eventList);
    layout->addWidget(m_activity);

    // The buttons follow every letter at once: a quick Return must meet them current.
    for (QLineEdit *edit : {m_adminEmail, m_adminPassword, m_staffName, m_pcName, m_staffEmail, m_staffPassword})
        connect(edit, &QLineEdit::textChanged, this, &RemoteAdminView::renderButtons);
    // The server is the context object, so this connection ends if the server object is destroyed.
    connect(refresh, &QPushButton::clicked, &m_server, [this] { m_server.refresh(); });
    // Each of these seven server signals only calls request on m_refresh, whose callback is
    // render, rather than rendering inside the server's own emit.
    for (auto changed : {&StudioServer::statusChanged, &StudioServer::adminConnectedChanged,
                         &StudioServer::serverURLChanged, &StudioServer::staffChanged, &StudioServer::devicesChanged,
                         &StudioServer::eventsChanged, &StudioServer::selectedDeviceIDChanged})
        connect(&m_server, changed, m_refresh, &DeferredRefresh::request);
}

// Builds the sign-in group and stores its fields in members. The connect button gets its text and
// its enabled state only from renderButtons.
QWidget *RemoteAdminView::signInForm()
{
    m_signIn = new QWidget(this);
    auto *layout = new QVBoxLayout(m_signIn);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text::label(Text::Style::Caption,
                                  u"Connect the secure studio server to create staff accounts and see their Macs. No "
                                  "remote activity is shown until a Mac has paired and uploaded data."_s,
                                  m_signIn));
    m_address = field(u"remote.serverAddress"_s, u"Server address"_s, m_signIn);
    m_adminEmail = field(u"remote.adminEmail"_s, u"Server admin email"_s, m_signIn);
    m_adminPassword = field(u"remote.adminPassword"_s, u"Server admin password"_s, m_signIn);
    m_adminPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_address);
    layout->addWidget(m_adminEmail);
    layout->addWidget(Text::label(Text::Style::Caption,
                                  u"Online admin email: "_s + onlineAdminEmail
                                      + u" · This is separate from the local Mac unlock email."_s,
                                  m_signIn));
    layout->addWidget(m_adminPassword);
    m_connect = new QPushButton(m_signIn);
    m_connect->setObjectName(u"remote.connect"_s);
    m_connect->setProperty("prominent", true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_connect);
    buttons->addStretch();
    layout->addLayout(buttons);

    // textEdited fires only on user edits, not on setText, so render copying the server URL into
    // this field doesn't send it back to the server.
    connect(m_address, &QLineEdit::textEdited, &m_server, &StudioServer::setServerURL);
    // Return in the password field goes through connectServer, whose enabled check stops an
    // incomplete form from being sent.
    connect(m_adminPassword, &QLineEdit::returnPressed, this, &RemoteAdminView::connectServer);
    connect(m_connect, &QPushButton::clicked, this, &RemoteAdminView::connectServer);
    return m_signIn;
}

// Builds the add-staff group, with the password field and its reveal button sharing one row. The
// call to setRevealStaffPassword(false) at the end gives the reveal button its first icon and
// label.
QWidget *RemoteAdminView::staffForm()
{
    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text::label(Text::Style::Strong, u"Add Staff"_s, form));
    m_staffHint = Text::label(Text::Style::Caption, u"Connect the server to activate staff account creation."_s, form);
    layout->addWidget(m_staffHint);
    m_staffName = field(u"remote.staffName"_s, u"Staff name"_s, form);
    m_pcName = field(u"remote.pcName"_s, u"Assigned PC name"_s, form);
    m_staffEmail = field(u"remote.staffEmail"_s, u"Staff login ID (email)"_s, form);
    m_staffPassword = field(u"remote.staffPassword"_s, {}, form);
    m_staffPassword->setEchoMode(QLineEdit::Password);
    for (QLineEdit *edit : {m_staffName, m_pcName, m_staffEmail})
        layout->addWidget(edit);
    m_reveal = new QToolButton(form);
    m_reveal->setObjectName(u"remote.revealStaffPassword"_s);
    m_reveal->setAutoRaise(true);
    auto *password = new QHBoxLayout;
    password->addWidget(m_staffPassword, 1);
    password->addWidget(m_reveal);
    layout->addLayout(password);
    m_create = new QPushButton(form);
    m_create->setObjectName(u"remote.createStaff"_s);
    m_create->setProperty("prominent", true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_create);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_staffCaption = Text::label(Text::Style::Caption,
                                 u"The admin sets the initial password. Share it privately. The staff member downloads "
                                 "the app, chooses Staff Mac, and signs in with that ID and password."_s,
                                 form);
    layout->addWidget(m_staffCaption);

    connect(m_reveal, &QToolButton::clicked, this, [this] { setRevealStaffPassword(!m_revealStaffPassword); });
    connect(m_create, &QPushButton::clicked, this, &RemoteAdminView::createStaff);
    setRevealStaffPassword(false);
    return form;
}

void RemoteAdminView::connectServer()
{
    // The button's enabled state doubles as the guard. It is off while busy or while the email or
    // password is empty, so a quick Return can't start a second connection.
    if (!m_connect->isEnabled())
        return;
    setBusy(true);
    // The admin password is cleared once the call finishes, whatever its outcome; the continuation
    // is bound to this view.
    QCoro::connect(m_server.connectAdmin(m_adminEmail->text(), m_adminPassword->text()), this, [this] {
        m_adminPassword->clear();
        setBusy(false);
    });
}

void RemoteAdminView::createStaff()
{
    // Same guard as connectServer: m_create is enabled only when connected, not busy, with every
    // field filled and the password long enough.
    if (!m_create->isEnabled())
        return;
    setBusy(true);
    QCoro::connect(m_server.createStaff(m_staffName->text(), m_pcName->text(), m_staffEmail->text(),
                                        m_staffPassword->text()),
                   this, [this](bool created) {
                       // The initial password never stays in the form after an attempt.
                       m_staffPassword->clear();
                       // A failed creation keeps the details for correction.
                       if (created) {
                           for (QLineEdit *edit : {m_staffName, m_pcName, m_staffEmail})
                               edit->clear();
                       }
                       setBusy(false);
                   });
}

// Renders directly rather than through the deferred refresh, so the button labels change to
// Connecting… or Creating… as soon as the call starts.
void RemoteAdminView::setBusy(bool busy)
{
    m_busy = busy;
    render();
}

// Keeps the echo mode, icon, accessible name and tooltip in step; the tooltip copies the
// accessible name, so both say Show or Hide.
void RemoteAdminView::setRevealStaffPassword(bool reveal)
{
    m_revealStaffPassword = reveal;
    m_staffPassword->setEchoMode(reveal ? QLineEdit::Normal : QLineEdit::Password);
    m_reveal->setIcon(Symbols::icon(reveal ? u"eye.slash"_s : u"eye"_s, Palette::muted()));
    m_reveal->setAccessibleName(reveal ? u"Hide staff password"_s : u"Show staff password"_s);
    m_reveal->setToolTip(m_reveal->accessibleName());
}

// Rereads the whole server state in order: status and its tone, which form is shown, the summary
// counts, the staff form's enablement, the staff list, then devices and activity.
void RemoteAdminView::render()
{
    const bool connected = m_server.adminConnected();
    m_status->setText(m_server.status());
    Text::setTone(m_status, connected ? Text::Tone::Green : Text::Tone::Orange);

    m_signIn->setVisible(!connected);
    // Compared first because setText moves the cursor to the end and clears undo history, which
    // would disturb an admin typing the address.
    if (m_address->text() != m_server.serverURL())
        m_address->setText(m_server.serverURL());

    m_connected->setVisible(connected);
    // For example, 3 staff and 2 devices read "3 staff · 2 paired Macs".
    m_summary->setText(QString::number(m_server.staff().size()) + u" staff · "_s
                       + QString::number(m_server.devices().size()) + u" paired Macs"_s);

    // Until the admin is connected the form shows what it will ask for, and does nothing.
    m_staffHint->setVisible(!connected);
    m_staffCaption->setVisible(connected);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_staffName, m_pcName, m_staffEmail, m_staffPassword,
                                                            m_reveal})
        widget->setEnabled(connected);
    // The 12+ in the hint matches staffPasswordMinimum, which renderButtons enforces.
    m_staffPassword->setPlaceholderText(connected ? u"Initial staff password (12+ characters)"_s
                                                  : u"Initial staff password"_s);
    renderButtons();

    QList<ListRow> staff;
    for (const RemoteStaff &member : m_server.staff())
        staff.append(ListRow{.title = member.name, .caption = member.pcName, .detail = member.email});
    m_staff->setRows(std::move(staff));
    // The whole accounts block, its divider and heading included, shows only once the server lists
    // at least one staff member.
    m_staffAccounts->setVisible(!m_server.staff().isEmpty());

    renderDevices();
    renderActivity();
}

// Called from render and on every keystroke in the six fields. It sets only button text and
// enablement, so typing never rebuilds the lists.
void RemoteAdminView::renderButtons()
{
    const bool connected = m_server.adminConnected();
    m_connect->setText(m_busy ? u"Connecting…"_s : u"Connect server"_s);
    m_connect->setEnabled(!m_busy && !m_adminEmail->text().isEmpty() && !m_adminPassword->text().isEmpty());
    // Creating… appears only while connected, because busy then means a staff creation; while
    // disconnected, busy means connecting.
    m_create->setText(connected && m_busy ? u"Creating…"_s : u"Create staff account"_s);
    m_create->setEnabled(connected && !m_busy && !m_staffName->text().isEmpty() && !m_pcName->text().isEmpty()
                         && !m_staffEmail->text().isEmpty()
                         && userCharacterCount(m_staffPassword->text()) >= staffPasswordMinimum);
}

// Pairs each device with its online state at the clock's current time. A change in online state
// alone therefore rebuilds the rows the next time render runs.
void RemoteAdminView::renderDevices()
{
    const QDateTime now = m_clock.now();
    QList<std::pair<RemoteDevice, bool>> shown;
    for (const RemoteDevice &device : m_server.devices())
        shown.append({device, device.isOnline(now)});
    // Rebuilt only when a Mac changed, not at every letter typed in a form.
    if (shown == m_shownDevices)
        return;
    m_shownDevices = shown;
    // Later, not now: the row being replaced may be the one whose signal led here.
    while (QLayoutItem *item = m_devices->takeAt(0)) {
        // Every item holds a widget, since only rows are added below. Hiding the row makes it
        // vanish at once, while its deletion waits for the event loop; the layout item itself is
        // deleted immediately.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const auto &[device, online] : shown) {
        auto *row = new RemoteDeviceRow(device, online, this);
        // Each row carries its device id, so pressing it loads that Mac's activity. The server is
        // the context object of both connections.
        connect(row, &RemoteDeviceRow::selected, &m_server, [this](qint64 id) { m_server.loadActivity(id); });
        connect(row, &RemoteDeviceRow::recordingRequested, &m_server,
                [this](qint64 id, bool enabled) { m_server.setRecording(id, enabled); });
        m_devices->addWidget(row);
    }
    m_noDevices->setVisible(m_server.devices().isEmpty());
}

// Shows the activity block only when the selected id matches a listed device. With no selection,
// or a selected device that is no longer listed, the block hides and nothing else is updated.
void RemoteAdminView::renderActivity()
{
    const std::optional<qint64> selected = m_server.selectedDeviceID();
    const auto device = std::find_if(m_server.devices().cbegin(), m_server.devices().cend(),
                                     [&](const RemoteDevice &d) { return selected && d.id == *selected; });
    m_activity->setVisible(device != m_server.devices().cend());
    if (device == m_server.devices().cend())
        return;
    m_activityHeading->setText(device->name + u" · today's received activity"_s);
    // The two lists are capped at appsShown and eventsShown; a day with 20 apps lists the 12 with
    // the most time.
    const QList<RemoteEvent> &events = m_server.events();
    m_noActivity->setVisible(events.isEmpty());
    m_appTotals->setRows(RemoteActivity::appRows(events, appsShown));
    m_events->setRows(RemoteActivity::eventRows(events, eventsShown));
    // With no events, only the heading and the empty note remain. The casts give the initializer
    // list a single element type.
    for (QWidget *shown : {static_cast<QWidget *>(m_appTotalList), static_cast<QWidget *>(m_eventList),
                           static_cast<QWidget *>(m_listTitles[0]), static_cast<QWidget *>(m_listTitles[1])})
        shown->setVisible(!events.isEmpty());
}
