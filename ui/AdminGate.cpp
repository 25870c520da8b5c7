/*
 * Puts the admin gate in front of the dashboard: a stacked layout whose first page is the setup or
 * unlock form, with an optional second page for staff sign-in. buildForm creates every form widget
 * once. render rewrites the title, the explanation, the button text and which setup-only widgets
 * show, depending on whether the account is configured. renderStatus follows the tracker's running
 * state, and renderMessage follows the account message. Account and tracker signals drive these
 * three methods. submit sends the typed fields to the account and finishes tracker setup after a
 * successful creation. setStaffMode creates the staff screen on demand and destroys it on the way
 * back.
 */
#include "ui/AdminGate.h"

#include "access/AdminAccount.h"
#include "ui/CentredColumn.h"
#include "recording/Tracker.h"
#include "ui/PasswordField.h"
#include "ui/ProminentButton.h"
#include "ui/StaffPairGate.h"
#include "ui/SymbolLabel.h"
#include "ui/TextStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Returns a word-wrapped label with an object name, the shape shared by the title, explanation,
// banner, privacy text, message and footnote.
QLabel *wrappingLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// m_pages is created with this as its widget, so it becomes the gate's layout. The form, added
// first, is the page shown until setStaffMode switches.
AdminGate::AdminGate(AdminAccount &account, Tracker &tracker, StudioServer &server, const QString &computerName,
                     QWidget *parent)
    : QWidget(parent), m_account(account), m_tracker(tracker), m_server(server), m_computerName(computerName),
      m_pages(new QStackedLayout(this))
{
    setObjectName(u"adminGate"_s);
    m_form = buildForm();
    m_pages->addWidget(m_form);

    // The form starts from the stored address (or the demonstration one) and
    // is the user's from then on.
    m_email->setText(m_account.email());

    // A change in configuration re-runs the whole render, because setup and unlock differ in
    // title, button text and visible fields.
    connect(&m_account, &AdminAccount::configuredChanged, this, &AdminGate::render);
    connect(&m_account, &AdminAccount::messageChanged, this, &AdminGate::renderMessage);
    // Keeps the checkbox in step when the account's flag changes elsewhere; the opposite
    // direction, box to account, is connected in buildForm.
    connect(&m_account, &AdminAccount::authorisedNoticeChanged, this,
            [this] { m_notice->setChecked(m_account.authorisedNotice()); });
    connect(&m_tracker, &Tracker::runningChanged, this, &AdminGate::renderStatus);
    // The title, explanation and button text stay empty until this first render.
    render();
}

QWidget *AdminGate::buildForm()
{
    auto *form = new QWidget(this);
    form->setObjectName(u"adminGateForm"_s);

    auto *brand = new SymbolLabel(form);
    brand->setObjectName(u"gateBrand"_s);
    setTextStyle(brand, TextStyle::Headline);
    brand->setContent(Symbol::Waveform, u"CORVANE STUDIO / v0.2"_s, Tone::Teal);

    m_title = wrappingLabel(u"gateTitle"_s, form);
    setTextStyle(m_title, TextStyle::LargeTitle);
    m_explanation = wrappingLabel(u"gateExplanation"_s, form);
    setTone(m_explanation, Tone::Secondary);

    m_demoBanner = wrappingLabel(u"gateDemoBanner"_s, form);
    setTextStyle(m_demoBanner, TextStyle::Caption);
    setTone(m_demoBanner, Tone::Orange);
    // The banner carries the demonstration credentials from AdminAccount's constants, and render
    // shows it only while the account is in preview.
    m_demoBanner->setText(u"DEMO ONLY - synthetic activity, no collection or Keychain writes.\nEmail: "_s
                          + AdminAccount::demoEmail + u"  |  Password: "_s + AdminAccount::demoPassword);
    m_demoBanner->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_status = new SymbolLabel(form);
    m_status->setObjectName(u"gateStatus"_s);

    m_email = new QLineEdit(form);
    m_email->setObjectName(u"gateEmail"_s);
    m_email->setPlaceholderText(u"Admin email"_s);
    m_password = new PasswordField(u"Password (12+ characters for setup)"_s, u"gatePassword"_s, form);
    m_confirm = new QLineEdit(form);
    m_confirm->setObjectName(u"gateConfirm"_s);
    m_confirm->setPlaceholderText(u"Confirm password"_s);
    m_confirm->setEchoMode(QLineEdit::Password);

    m_notice = new QCheckBox(u"The Mac user has been informed and I am authorised to record office activity."_s, form);
    m_notice->setObjectName(u"gateNotice"_s);
    // The box starts from the account's stored flag, and every toggle is written back to the
    // account at once.
    m_notice->setChecked(m_account.authorisedNotice());
    connect(m_notice, &QCheckBox::toggled, &m_account, &AdminAccount::setAuthorisedNotice);

    m_privacy = wrappingLabel(u"gatePrivacy"_s, form);
    setTextStyle(m_privacy, TextStyle::Caption);
    setTone(m_privacy, Tone::Secondary);
    m_privacy->setText(u"Recorded: foreground apps, exposed window/document metadata, mouse timing and idle states. "
                       "No typed content or screenshots. Local retention: 30 days."_s);

    // Ampersands in button texts mark shortcut letters; "&&" shows one.
    m_mainButton = new ProminentButton(form);
    m_mainButton->setObjectName(u"gateMainButton"_s);
    connect(m_mainButton, &QPushButton::clicked, this, &AdminGate::submit);
    // Return in any field does what the main button does.
    for (QLineEdit *field : {m_email, m_password->edit(), m_confirm})
        connect(field, &QLineEdit::returnPressed, m_mainButton, &QPushButton::click);

    m_message = wrappingLabel(u"gateMessage"_s, form);
    setTone(m_message, Tone::Red);

    // This button only shows in setup mode, because render hides it once an admin exists.
    m_staffButton = new QPushButton(u"This is a staff Mac \u00b7 sign in with staff ID"_s, form);
    m_staffButton->setObjectName(u"gateStaffButton"_s);
    m_staffButton->setFlat(true);
    setTone(m_staffButton, Tone::Blue);
    connect(m_staffButton, &QPushButton::clicked, this, [this] { setStaffMode(true); });

    auto *footnote = wrappingLabel(u"gateFootnote"_s, form);
    setTextStyle(footnote, TextStyle::Caption);
    setTone(footnote, Tone::Secondary);
    footnote->setText(u"This Mac can be set up as an admin Mac or paired with a staff account after the secure studio "
                      "server is online. macOS administrators can still force-quit or uninstall apps."_s);

    // The order of the addWidget calls is the top-to-bottom order of the form.
    QVBoxLayout *layout = addCentredColumn(form);
    layout->addWidget(brand);
    layout->addWidget(m_title);
    layout->addWidget(m_explanation);
    layout->addWidget(m_demoBanner);
    layout->addWidget(m_status);
    layout->addSpacing(6);
    layout->addWidget(m_email);
    layout->addWidget(m_password);
    layout->addWidget(m_confirm);
    layout->addWidget(m_notice);
    layout->addWidget(m_privacy);
    layout->addSpacing(6);
    layout->addWidget(m_mainButton, 0, Qt::AlignLeft);
    layout->addWidget(m_message);
    layout->addWidget(m_staffButton, 0, Qt::AlignLeft);
    layout->addSpacing(6);
    layout->addWidget(footnote);
    return form;
}

void AdminGate::render()
{
    // Whether an admin exists selects every text below, as well as which of the two forms is
    // shown.
    const bool setUp = m_account.configured();
    m_title->setText(setUp ? u"Admin access"_s : u"Set up this office Mac"_s);
    m_explanation->setText(setUp ? u"Enter the admin password to open the dashboard. Recording continues while this "
                                   "window is locked."_s
                                 : u"One-time setup starts visible background recording and requests launch at login. "
                                   "Inform the Mac user before enabling recording."_s);
    m_demoBanner->setVisible(m_account.preview());
    // Confirm, notice, privacy text and staff button belong only to first-time setup. Email and
    // password stay visible in both modes.
    for (QWidget *setupOnly : std::initializer_list<QWidget *>{m_confirm, m_notice, m_privacy, m_staffButton})
        setupOnly->setVisible(!setUp);
    m_mainButton->setText(setUp ? u"Unlock admin dashboard"_s : u"Create admin && enable recording"_s);
    // Status and message are refreshed as well, so a full render leaves nothing stale.
    renderStatus();
    renderMessage();
}

void AdminGate::renderStatus()
{
    if (m_tracker.running())
        m_status->setContent(Symbol::RecordCircle, u"Background recording is enabled"_s, Tone::Green);
    else
        m_status->setContent(Symbol::PauseCircle, u"Recording is not enabled"_s, Tone::Orange);
}

void AdminGate::renderMessage()
{
    m_message->setText(m_account.message());
    // An empty message hides the label, so no blank red line remains.
    m_message->setVisible(!m_account.message().isEmpty());
}

void AdminGate::submit()
{
    // Whether an admin exists decides between unlock and create. Unlock's outcome reaches the
    // screen through the account's signals, not through a return value here.
    if (m_account.configured()) {
        m_account.unlock(m_email->text(), m_password->edit()->text());
    } else if (m_account.create(m_email->text(), m_password->edit()->text(), m_confirm->text())) {
        // Tracker setup is finished only when create returns true, so a rejected setup leaves
        // recording as it was.
        m_tracker.finishSetup();
    }
    // Passwords never stay in the form after an attempt; the address does.
    m_password->edit()->clear();
    m_confirm->clear();
}

void AdminGate::setStaffMode(bool staffMode)
{
    // A request for the mode already shown returns early, so a second click never builds a second
    // staff screen.
    if (staffMode == this->staffMode())
        return;
    if (staffMode) {
        // A new sign-in screen each time: leaving it forgets what was typed there.
        m_staff = new StaffPairGate(m_tracker, m_server, m_computerName, this);
        // The back signal leads to setStaffMode(false), which tears this screen down again.
        connect(m_staff, &StaffPairGate::back, this, [this] { setStaffMode(false); });
        m_pages->addWidget(m_staff);
        m_pages->setCurrentWidget(m_staff);
    } else {
        // The gate switches to the form before removing the staff page, so the stacked layout
        // never has to pick another current page. deleteLater postpones destruction until control
        // returns to the event loop, because this call runs inside the staff screen's own back
        // signal.
        m_pages->setCurrentWidget(m_form);
        m_pages->removeWidget(m_staff);
        m_staff->deleteLater();
        // The QPointer would clear only on actual deletion, which deleteLater postpones, so it is
        // reset by hand for staffMode to read false at once.
        m_staff = nullptr;
    }
}
