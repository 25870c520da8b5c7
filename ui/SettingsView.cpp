/*
 * Builds the admin settings page from a header and five cards. Each card builder creates its
 * controls, stores the ones render needs in members, and wires clicks straight to Tracker,
 * AdminAccount or the platform panels. Change signals from the tracker and the account only
 * request a refresh through DeferredRefresh. render then rewrites every label, check state,
 * visibility and enabled flag from their current values. In preview mode the recording, login,
 * folder, export and log buttons are disabled. The button and row helpers below are shared by all
 * cards.
 */
#include "ui/SettingsView.h"

#include "access/AdminAccount.h"
#include "platform/Panels.h"
#include "platform/Platform.h"
#include "recording/Tracker.h"
#include "ui/Card.h"
#include "ui/DeferredRefresh.h"
#include "ui/GuardedActions.h"
#include "ui/Palette.h"
#include "ui/PasswordChangeSheet.h"
#include "ui/Symbols.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The prominent flag is stored as a dynamic property, which style sheets can match with a property
// selector; the object name identifies the button.
QPushButton *button(const QString &text, const QString &name, QWidget *parent, bool prominent = false)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setProperty("prominent", prominent);
    return b;
}

// Lays the widgets side by side. The trailing stretch keeps them at their natural width on the
// left rather than spread across the row. The layout has no parent until the caller adds it.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets, bool trailingStretch = true)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    if (trailingStretch)
        layout->addStretch();
    return layout;
}

} // namespace

SettingsView::SettingsView(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    setObjectName(u"settings"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(header());
    // render shows this banner only while the tracker is in preview.
    m_previewBanner = Text::label(Text::Style::Banner, u"PREVIEW MODE · fictional activity"_s, this);
    m_previewBanner->setObjectName(u"settings.previewBanner"_s);
    layout->addWidget(m_previewBanner);
    layout->addWidget(adminAccessCard());
    layout->addWidget(recordingCard());
    layout->addWidget(permissionsCard());
    layout->addWidget(workFolderCard());
    layout->addWidget(reportsCard());
    // Starts empty. render fills it with the tracker's error and hides it when that text is empty.
    // It is selectable so the message can be copied.
    m_error = Text::label(Text::Style::Caption, {}, this);
    m_error->setObjectName(u"settings.error"_s);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Text::setTone(m_error, Text::Tone::Red);
    layout->addWidget(m_error);
    layout->addStretch();

    Tracker &tracker = m_context.tracker;
    // Each listed tracker signal requests a render. Preview has no signal here, so a change in it
    // shows only at the next render that something else triggers.
    for (auto changed : {&Tracker::runningChanged, &Tracker::consentChanged, &Tracker::hasAXChanged,
                         &Tracker::inputAllowedChanged, &Tracker::idleThresholdChanged, &Tracker::excludedChanged,
                         &Tracker::loginStatusChanged, &Tracker::watchFolderChanged, &Tracker::folderStatusChanged,
                         &Tracker::errorChanged})
        connect(&tracker, changed, m_refresh, &DeferredRefresh::request);
    // The email and the require-password flag are the two account values that render reads.
    for (auto changed : {&AdminAccount::emailChanged, &AdminAccount::requirePasswordOnOpenChanged})
        connect(&m_context.account, changed, m_refresh, &DeferredRefresh::request);
}

QWidget *SettingsView::header()
{
    auto *header = new QWidget(this);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(Text::label(Text::Style::Eyebrow, u"SETTINGS"_s, header));
    titles->addWidget(Text::label(Text::Style::Title, u"Studio controls"_s, header));
    titles->addWidget(
        Text::label(Text::Style::Subtitle, u"Manage access, recording and this Mac in one place."_s, header));
    layout->addLayout(titles, 1);
    // render fills the icon and the text from the tracker's running state.
    m_statusIcon = new QLabel(header);
    m_status = Text::label(Text::Style::Body, {}, header);
    m_status->setObjectName(u"settings.status"_s);
    layout->addWidget(m_statusIcon, 0, Qt::AlignTop);
    layout->addWidget(m_status, 0, Qt::AlignTop);
    return header;
}

Card *SettingsView::adminAccessCard()
{
    auto *card = new Card(u"Admin access"_s, u"lock.shield"_s, this);
    m_email = Text::label(Text::Style::Strong, {}, card);
    m_email->setObjectName(u"settings.email"_s);
    card->body()->addWidget(m_email);
    // The checkbox writes to the account when clicked; render sets its checked state back from the
    // account.
    m_requirePassword = new QCheckBox(u"Require admin password when the app starts"_s, card);
    m_requirePassword->setObjectName(u"settings.requirePassword"_s);
    card->body()->addWidget(m_requirePassword);
    card->body()->addWidget(Text::label(Text::Style::Caption,
                                        u"Minimizing or hiding keeps you signed in. A new launch requires the "
                                        "password. Recording continues behind the locked dashboard."_s,
                                        card));
    QPushButton *change = button(u"Change admin password"_s, u"settings.changePassword"_s, card);
    QPushButton *logOut = button(u"Log out"_s, u"settings.logOut"_s, card);
    card->body()->addLayout(row({change, logOut}));
    card->body()->addWidget(Text::label(Text::Style::Caption,
                                        u"Forgotten-password recovery needs the future secure server. Staff cannot "
                                        "change the admin password."_s,
                                        card));

    AdminAccount &account = m_context.account;
    // clicked is used rather than toggled because setChecked in render emits toggled but not
    // clicked. Rendering therefore never writes the value back to the account.
    connect(m_requirePassword, &QCheckBox::clicked, &account, &AdminAccount::setRequirePasswordOnOpen);
    connect(change, &QPushButton::clicked, this, &SettingsView::openPasswordChange);
    // The account is the connection's context, so the connection ends if the account object is
    // destroyed first.
    connect(logOut, &QPushButton::clicked, &account, [&account] { GuardedActions::logOut(account); });
    return card;
}

Card *SettingsView::recordingCard()
{
    auto *card = new Card(u"Recording"_s, u"record.circle"_s, this);
    m_recordingState = Text::label(Text::Style::Strong, {}, card);
    m_recordingState->setObjectName(u"settings.recordingState"_s);
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_recordingState);
    texts->addWidget(Text::label(Text::Style::Caption,
                                 u"App in front, available window details, and active or idle time."_s, card));
    // Starts without text. render switches it between Pause and Start and enables it only when
    // there is consent and the tracker is not in preview.
    m_recordToggle = button({}, u"settings.recordToggle"_s, card, true);
    auto *top = new QHBoxLayout;
    top->addLayout(texts, 1);
    top->addWidget(m_recordToggle, 0, Qt::AlignVCenter);
    card->body()->addLayout(top);
    card->body()->addWidget(Text::divider(card));

    m_idleThreshold = new QComboBox(card);
    m_idleThreshold->setObjectName(u"settings.idleThreshold"_s);
    m_idleThreshold->setAccessibleName(u"Idle threshold"_s);
    // Item data holds the threshold in seconds as a double. render finds the current item with
    // findData against tracker.idleThreshold().
    m_idleThreshold->addItem(u"1 minute"_s, 60.0);
    m_idleThreshold->addItem(u"2 minutes"_s, 120.0);
    m_idleThreshold->addItem(u"5 minutes"_s, 300.0);
    card->body()->addLayout(row({Text::label(Text::Style::Body, u"Mark idle after"_s, card), m_idleThreshold}));
    m_consent = Text::label(Text::Style::Caption, {}, card);
    m_consent->setObjectName(u"settings.consent"_s);
    card->body()->addWidget(m_consent);

    connect(m_recordToggle, &QPushButton::clicked, this, [this] {
        // The toggle passes the tracker, the account and a description of the action to
        // GuardedActions, rather than switching the tracker itself.
        GuardedActions::toggleRecording(m_context.tracker, m_context.account, u"pause recording"_s);
    });
    // activated fires only on a user choice, not when render calls setCurrentIndex, so rendering
    // never writes a threshold back to the tracker.
    connect(m_idleThreshold, &QComboBox::activated, this, [this](int index) {
        // The new threshold is saved right after it is set.
        m_context.tracker.setIdleThreshold(m_idleThreshold->itemData(index).toDouble());
        m_context.tracker.saveSettings();
    });
    return card;
}

SettingsView::Permission SettingsView::permissionRow(QVBoxLayout *layout, const QString &title,
                                                     const QString &buttonText, const QString &name)
{
    // The icon, state and button are parented to the widget that holds the given layout. They are
    // returned together so render can update the row later.
    auto *parent = layout->parentWidget();
    Permission permission{new QLabel(parent), Text::label(Text::Style::Body, {}, parent),
                          button(buttonText, name, parent)};
    // The state label's name comes from the button's: settings.allowAccessibility gives
    // settings.allowAccessibilityState.
    permission.state->setObjectName(name + u"State"_s);
    auto *line = new QHBoxLayout;
    // The title takes all the stretch, which pushes the icon, state and button to the right edge.
    line->addWidget(Text::label(Text::Style::Body, title, parent), 1);
    line->addWidget(permission.icon);
    line->addWidget(permission.state);
    line->addWidget(permission.button);
    layout->addLayout(line);
    return permission;
}

Card *SettingsView::permissionsCard()
{
    auto *card = new Card(u"Permissions & automatic start"_s, u"checkmark.shield"_s, this);
    m_windowDetails = permissionRow(card->body(), u"Window details"_s, u"Allow Accessibility"_s,
                                    u"settings.allowAccessibility"_s);
    m_inputTiming = permissionRow(card->body(), u"Input timing"_s, u"Allow input timing"_s, u"settings.allowInput"_s);
    card->body()->addWidget(Text::divider(card));
    card->body()->addWidget(Text::label(Text::Style::Caption,
                                        u"If the recorder stops unexpectedly while you are signed in, its recovery "
                                        "check normally reopens it within about one minute. Mac shutdown is not "
                                        "delayed."_s,
                                        card));
    QPushButton *refresh = button(u"Refresh permission status"_s, u"settings.refreshPermissions"_s, card);
    card->body()->addLayout(row({refresh}));
    auto *login = new QVBoxLayout;
    login->addWidget(Text::label(Text::Style::Body, u"Start after Mac login"_s, card));
    m_loginStatus = Text::label(Text::Style::Caption, {}, card);
    m_loginStatus->setObjectName(u"settings.loginStatus"_s);
    login->addWidget(m_loginStatus);
    m_loginEnable = button(u"Enable"_s, u"settings.loginEnable"_s, card);
    m_loginDisable = button(u"Disable"_s, u"settings.loginDisable"_s, card);
    auto *loginRow = new QHBoxLayout;
    loginRow->addLayout(login, 1);
    loginRow->addWidget(m_loginEnable);
    loginRow->addWidget(m_loginDisable);
    card->body()->addLayout(loginRow);

    Tracker &tracker = m_context.tracker;
    // The permission buttons call the tracker's request slots directly. renderPermission hides
    // each button once its permission is allowed.
    connect(m_windowDetails.button, &QPushButton::clicked, &tracker, &Tracker::requestAX);
    connect(m_inputTiming.button, &QPushButton::clicked, &tracker, &Tracker::requestInput);
    // Refresh asks the tracker for its permission and login state again. Any change signal that
    // results reaches render through the constructor's connections.
    connect(refresh, &QPushButton::clicked, &tracker, [&tracker] {
        tracker.permissions();
        tracker.updateLogin();
    });
    // Enabling launch at login acts at once, while disabling goes through disableLogin and its
    // admin confirmation.
    connect(m_loginEnable, &QPushButton::clicked, &tracker, [&tracker] { tracker.login(true); });
    connect(m_loginDisable, &QPushButton::clicked, this, &SettingsView::disableLogin);
    return card;
}

Card *SettingsView::workFolderCard()
{
    auto *card = new Card(u"Work folder"_s, u"folder"_s, this);
    m_folder = Text::label(Text::Style::Body, {}, card);
    m_folder->setObjectName(u"settings.folder"_s);
    // Without wrapping, a long path stays on one line; it is selectable so it can be copied.
    m_folder->setWordWrap(false);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    card->body()->addWidget(m_folder);
    m_folderStatus = Text::label(Text::Style::Caption, {}, card);
    m_folderStatus->setObjectName(u"settings.folderStatus"_s);
    card->body()->addWidget(m_folderStatus);
    card->body()->addWidget(Text::label(Text::Style::Caption,
                                        u"Folder changes are separate from app sessions. A changed file does not "
                                        "prove who edited it or that work is complete."_s,
                                        card));
    m_chooseFolder = button(u"Choose folder"_s, u"settings.chooseFolder"_s, card);
    m_removeFolder = button(u"Remove"_s, u"settings.removeFolder"_s, card);
    card->body()->addLayout(row({m_chooseFolder, m_removeFolder}));

    Tracker &tracker = m_context.tracker;
    // Choosing and removing the folder are tracker slots. The folder label, the status and the
    // visibility of the Remove button follow when render runs.
    connect(m_chooseFolder, &QPushButton::clicked, &tracker, &Tracker::chooseFolder);
    connect(m_removeFolder, &QPushButton::clicked, &tracker, &Tracker::removeFolder);
    return card;
}

Card *SettingsView::reportsCard()
{
    auto *card = new Card(u"Reports & privacy"_s, u"doc.text"_s, this);
    card->body()->addWidget(Text::label(Text::Style::Caption,
                                        u"After the admin connects this Mac to the studio server, recorded app "
                                        "activity also syncs there. Local logs are kept for 30 days. ChatGPT and "
                                        "email delivery are not connected; typed content and screenshots are not "
                                        "recorded."_s,
                                        card));
    m_export = button(u"Export today's report"_s, u"settings.export"_s, card, true);
    m_openLogs = button(u"Open local logs"_s, u"settings.openLogs"_s, card);
    card->body()->addLayout(row({m_export, m_openLogs}));

    // A checkable tool button serves as a disclosure: its checked state decides whether the
    // exclusions editor shows and which way the arrow points.
    auto *disclosure = new QToolButton(card);
    disclosure->setObjectName(u"settings.advancedExclusions"_s);
    disclosure->setProperty("disclosure", true);
    disclosure->setText(u"Advanced app exclusions"_s);
    disclosure->setCheckable(true);
    disclosure->setArrowType(Qt::RightArrow);
    disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    card->body()->addWidget(disclosure);
    auto *advanced = new QWidget(card);
    auto *advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->setContentsMargins(0, 0, 0, 0);
    advancedLayout->addWidget(Text::label(
        Text::Style::Caption, u"One app bundle ID per line. Excluded apps keep only an excluded duration."_s, advanced));
    m_excluded = new QPlainTextEdit(advanced);
    m_excluded->setObjectName(u"settings.exclusions"_s);
    m_excluded->setFixedHeight(80);
    advancedLayout->addWidget(m_excluded);
    // The exclusions editor stays hidden until the disclosure is first checked.
    advanced->hide();
    card->body()->addWidget(advanced);

    Tracker &tracker = m_context.tracker;
    connect(m_export, &QPushButton::clicked, &tracker, &Tracker::exportReport);
    // Reveals the tracker's root folder through the platform's panels.
    connect(m_openLogs, &QPushButton::clicked, this, [this] { m_context.platform.panels.reveal(m_context.tracker.root()); });
    connect(disclosure, &QToolButton::toggled, advanced, [disclosure, advanced](bool open) {
        disclosure->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        advanced->setVisible(open);
    });
    // textChanged fires on every edit, so each keystroke sets and saves the exclusions. render
    // blocks this signal when it rewrites the text itself.
    connect(m_excluded, &QPlainTextEdit::textChanged, this, &SettingsView::excludedEdited);
    return card;
}

void SettingsView::render()
{
    const Tracker &tracker = m_context.tracker;
    const AdminAccount &account = m_context.account;
    const bool preview = tracker.preview();

    // A 14-pixel circle, green while recording and orange while paused, sits next to the matching
    // status word.
    m_statusIcon->setPixmap(
        Symbols::icon(u"circle.fill"_s, tracker.running() ? Palette::green() : Palette::orange()).pixmap(14, 14));
    m_status->setText(tracker.running() ? u"Recording"_s : u"Paused"_s);
    Text::setTone(m_status, tracker.running() ? Text::Tone::Green : Text::Tone::Orange);
    m_previewBanner->setVisible(preview);

    m_email->setText(account.email());
    m_requirePassword->setChecked(account.requirePasswordOnOpen());

    m_recordingState->setText(tracker.running() ? u"Activity recording is on"_s : u"Activity recording is paused"_s);
    m_recordToggle->setText(tracker.running() ? u"Pause recording"_s : u"Start recording"_s);
    // The toggle needs consent and stays off in preview, whatever the running state.
    m_recordToggle->setEnabled(tracker.consent() && !preview);
    // A threshold other than the three offered shows as no choice.
    m_idleThreshold->setCurrentIndex(m_idleThreshold->findData(tracker.idleThreshold()));
    m_consent->setText(u"Mac user informed and recording authorised: "_s
                       + (tracker.consent() ? u"Yes"_s : u"No"_s));

    renderPermission(m_windowDetails, tracker.hasAX());
    renderPermission(m_inputTiming, tracker.inputAllowed());
    m_loginStatus->setText(tracker.loginStatus());
    m_loginEnable->setEnabled(!preview);
    m_loginDisable->setEnabled(!preview);

    // An empty folder path shows placeholder text, and the Remove button is hidden until a folder
    // is set.
    m_folder->setText(tracker.watchFolder().isEmpty() ? u"No folder selected"_s : tracker.watchFolder());
    m_folderStatus->setText(tracker.folderStatus());
    m_chooseFolder->setEnabled(!preview);
    m_removeFolder->setVisible(!tracker.watchFolder().isEmpty());
    m_removeFolder->setEnabled(!preview);

    m_export->setEnabled(!preview);
    m_openLogs->setEnabled(!preview);
    // Rewritten only when the recorder's list differs, so typing keeps its cursor.
    if (m_excluded->toPlainText() != tracker.excluded()) {
        // The blocker keeps setPlainText from reaching excludedEdited, which would otherwise set
        // and save the same text straight back.
        const QSignalBlocker quiet(m_excluded);
        m_excluded->setPlainText(tracker.excluded());
    }

    m_error->setText(tracker.error());
    // The error line takes space only while the tracker reports an error.
    m_error->setVisible(!tracker.error().isEmpty());
}

void SettingsView::renderPermission(const Permission &permission, bool allowed)
{
    // An allowed permission shows a green check; a missing one shows an orange exclamation mark at
    // 16 pixels.
    permission.icon->setPixmap(Symbols::icon(allowed ? u"checkmark.circle.fill"_s : u"exclamationmark.circle.fill"_s,
                                             allowed ? Palette::green() : Palette::orange())
                                   .pixmap(16, 16));
    permission.state->setText(allowed ? u"Allowed"_s : u"Needed"_s);
    Text::setTone(permission.state, allowed ? Text::Tone::Green : Text::Tone::Orange);
    // Once a permission is allowed, its request button hides, leaving only the icon and the state
    // text.
    permission.button->setVisible(!allowed);
}

void SettingsView::disableLogin()
{
    // Launch at login is turned off only if the account confirms the admin action; otherwise
    // nothing changes.
    if (m_context.account.confirmAdminAction(u"disable launch at login"_s))
        m_context.tracker.login(false);
}

void SettingsView::openPasswordChange()
{
    // The sheet is parented to this view and deleted when it closes, so each click builds a fresh
    // sheet for the account.
    auto *sheet = new PasswordChangeSheet(m_context.account, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void SettingsView::excludedEdited()
{
    Tracker &tracker = m_context.tracker;
    // The whole editor text is passed as the exclusions and saved at once; this method runs for
    // every edit.
    tracker.setExcluded(m_excluded->toPlainText());
    tracker.saveSettings();
}
