/*
 * Builds the staff pairing form and runs pairing through the server client. The address field
 * writes straight into the server client and follows its changes back. The login, password and
 * name fields and the consent box re-judge the connect button on every change, and the server's
 * status and paired signals repaint the status line. A click sets the busy flag and calls
 * pairStaff. On the answer the password is cleared and the busy flag dropped, and the recorder's
 * staff setup is finished only when pairing succeeded.
 */
#include "ui/StaffPairGate.h"

#include "recording/Tracker.h"
#include "server/StudioServer.h"
#include "ui/CentredColumn.h"
#include "ui/PasswordField.h"
#include "ui/ProminentButton.h"
#include "ui/TextStyle.h"
#include "ui/Tone.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A line edit owned by parent, carrying an object name and placeholder text; the caller places it
// in a layout.
QLineEdit *field(const QString &placeholder, const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    return edit;
}

// A word-wrapping label in the given text style and tone; here it is used once, for the recording
// notice.
QLabel *wrappingLabel(const QString &text, TextStyle style, Tone tone, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    setTextStyle(label, style);
    setTone(label, tone);
    return label;
}

} // namespace

// Widgets are made and wired first, then laid out in one centred column; the two render calls at
// the end give the status line and the button their first state, since no signal has fired yet.
StaffPairGate::StaffPairGate(Tracker &tracker, StudioServer &server, const QString &computerName, QWidget *parent)
    : QWidget(parent), m_tracker(tracker), m_server(server)
{
    setObjectName(u"staffPairGate"_s);

    auto *eyebrow = new QLabel(u"CORVANE STUDIO / STAFF MAC"_s, this);
    setTextStyle(eyebrow, TextStyle::Caption, true);
    setTone(eyebrow, Tone::Blue);
    auto *title = new QLabel(u"Connect your Mac"_s, this);
    setTextStyle(title, TextStyle::LargeTitle);
    auto *explanation = new QLabel(u"Use the staff login ID and password created by the studio admin. This Mac will "
                                   "appear under your name in the admin dashboard after pairing and syncing."_s,
                                   this);
    explanation->setWordWrap(true);
    setTone(explanation, Tone::Secondary);

    // The address is the server client's own: what is typed applies to the
    // next request at once, and only a successful pairing stores it.
    m_address = field(u"Secure server address"_s, u"staffServerAddress"_s, this);
    m_address->setText(m_server.serverURL());
    connect(m_address, &QLineEdit::textEdited, &m_server, &StudioServer::setServerURL);
    // Keeps the field in step when the URL changes elsewhere; the comparison skips setText while
    // the user's own typing caused the change, which would otherwise move the cursor to the end on
    // each keystroke.
    connect(&m_server, &StudioServer::serverURLChanged, this, [this] {
        if (m_address->text() != m_server.serverURL())
            m_address->setText(m_server.serverURL());
    });

    m_email = field(u"Staff login ID (email)"_s, u"staffLogin"_s, this);
    m_password = new PasswordField(u"Staff password"_s, u"staffPassword"_s, this);
    m_pcName = field(u"This Mac's name"_s, u"staffPcName"_s, this);
    // An empty computer name falls back to a default label, so the field starts filled.
    m_pcName->setText(computerName.isEmpty() ? u"Office Mac"_s : computerName);
    m_consent = new QCheckBox(u"I have been informed and agree to this Mac recording studio work activity."_s, this);
    m_consent->setObjectName(u"staffConsent"_s);
    // textChanged, unlike textEdited, also fires on changes made in code, such as the password
    // being cleared after an answer, so the button follows those too.
    for (QLineEdit *edit : {m_email, m_password->edit(), m_pcName})
        connect(edit, &QLineEdit::textChanged, this, &StaffPairGate::renderConnectButton);
    connect(m_consent, &QCheckBox::toggled, this, &StaffPairGate::renderConnectButton);

    auto *notice = wrappingLabel(u"Foreground app time, exposed window/document details and idle status are "
                                 "recorded. No typed content or screenshots. The local log queues offline and "
                                 "uploads to the studio server after pairing."_s,
                                 TextStyle::Caption, Tone::Secondary, this);

    m_status = new QLabel(this);
    m_status->setObjectName(u"staffStatus"_s);
    m_status->setWordWrap(true);
    setTextStyle(m_status, TextStyle::Caption);
    // Both signals lead to the same render, because the line takes its text from status() and its
    // tone from staffPaired().
    connect(&m_server, &StudioServer::statusChanged, this, &StaffPairGate::renderStatus);
    connect(&m_server, &StudioServer::staffPairedChanged, this, &StaffPairGate::renderStatus);

    auto *backButton = new QPushButton(u"Back to admin setup"_s, this);
    backButton->setObjectName(u"staffBack"_s);
    backButton->setMinimumHeight(32); // level with the main button beside it
    connect(backButton, &QPushButton::clicked, this, &StaffPairGate::back);
    m_connect = new ProminentButton(this);
    m_connect->setObjectName(u"staffConnect"_s);
    connect(m_connect, &QPushButton::clicked, this, &StaffPairGate::connectStaffMac);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(backButton);
    buttons->addWidget(m_connect);
    buttons->addStretch(1);

    QVBoxLayout *layout = addCentredColumn(this);
    layout->addWidget(eyebrow);
    layout->addWidget(title);
    layout->addWidget(explanation);
    layout->addSpacing(6);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_address, m_email, m_password, m_pcName, m_consent})
        layout->addWidget(widget);
    layout->addWidget(notice);
    layout->addWidget(m_status);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    renderStatus();
    renderConnectButton();
}

void StaffPairGate::renderStatus()
{
    m_status->setText(m_server.status());
    // An empty status hides the line so it leaves no gap in the column.
    m_status->setVisible(!m_server.status().isEmpty());
    // Green only once paired; any other status, progress and errors alike, shows in orange.
    setTone(m_status, m_server.staffPaired() ? Tone::Green : Tone::Orange);
}

void StaffPairGate::renderConnectButton()
{
    m_connect->setText(m_busy ? u"Connecting\u2026"_s : u"Connect this staff Mac"_s);
    // Blank-only texts count as typed: the server is the judge of them.
    const bool complete = !m_email->text().isEmpty() && !m_password->edit()->text().isEmpty()
        && !m_pcName->text().isEmpty() && m_consent->isChecked();
    // While busy the button stays disabled whatever the fields hold, so a second pairing cannot
    // start before the first answers.
    m_connect->setEnabled(!m_busy && complete);
}

void StaffPairGate::connectStaffMac()
{
    // Applies the button's own rule again: nothing starts unless the form is complete and no
    // pairing is pending.
    if (!m_connect->isEnabled())
        return;
    setBusy(true);
    // Pairing switches the window to the staff dashboard, which may take this
    // screen away before the answer is back; the recorder's setup must still
    // follow a successful pairing.
    QPointer<StaffPairGate> screen(this);
    QPointer<Tracker> tracker(&m_tracker);
    // The continuation captures guarded pointers, never this or the references; each becomes null
    // if its object was deleted meanwhile, and then its step is skipped.
    m_server.pairStaff(m_email->text(), m_password->edit()->text(), m_pcName->text()).then([screen, tracker](bool paired) {
        if (screen) {
            // Cleared after every answer, success or failure; through textChanged this also
            // disables the button, so after a failure the password must be typed again.
            screen->m_password->edit()->clear();
            screen->setBusy(false);
        }
        if (paired && tracker)
            tracker->finishStaffSetup();
    });
}

// The only place the busy flag changes, so the button's text and enabled state always follow it.
void StaffPairGate::setBusy(bool busy)
{
    m_busy = busy;
    renderConnectButton();
}
