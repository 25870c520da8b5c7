/*
 * Shows a modal dialog with three masked fields and passes them to AdminAccount::changePassword on
 * Save. Success closes the dialog as accepted; failure clears the fields, shows the account's
 * message in red and returns focus to the first field. Cancel rejects without touching the
 * account.
 */
#include "ui/PasswordChangeSheet.h"

#include "access/AdminAccount.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PasswordChangeSheet::PasswordChangeSheet(AdminAccount &account, QWidget *parent)
    : QDialog(parent), m_account(account)
{
    setObjectName(u"passwordSheet"_s);
    setWindowTitle(u"Change admin password"_s);
    setModal(true);
    setMinimumWidth(420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(Text::label(Text::Style::Heading, u"Change admin password"_s, this));
    layout->addWidget(Text::label(Text::Style::Caption,
                                  u"Enter the current password, then a new password of at least 12 characters."_s, this));

    // Each call appends its field to the layout, so the call order below fixes the on-screen
    // order.
    auto field = [&](const QString &name, const QString &placeholder) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setPlaceholderText(placeholder);
        edit->setEchoMode(QLineEdit::Password);
        layout->addWidget(edit);
        return edit;
    };
    m_current = field(u"passwordSheet.current"_s, u"Current password"_s);
    m_next = field(u"passwordSheet.new"_s, u"New password"_s);
    m_confirm = field(u"passwordSheet.confirm"_s, u"Confirm new password"_s);

    auto *reveal = new QCheckBox(u"Show passwords"_s, this);
    reveal->setObjectName(u"passwordSheet.reveal"_s);
    layout->addWidget(reveal);

    m_message = Text::label(Text::Style::Caption, {}, this);
    m_message->setObjectName(u"passwordSheet.message"_s);
    Text::setTone(m_message, Text::Tone::Red);
    // Hidden until this sheet's own attempt: the account's message may still
    // hold an older outcome (the success of the last change, a sign-in).
    m_message->hide();
    layout->addWidget(m_message);

    auto *cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName(u"passwordSheet.cancel"_s);
    auto *save = new QPushButton(u"Save new password"_s, this);
    save->setObjectName(u"passwordSheet.save"_s);
    save->setProperty("prominent", true);
    // As the default button, Save is triggered by Return in any field.
    save->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // The checkbox unmasks or masks all three fields at once.
    connect(reveal, &QCheckBox::toggled, this, &PasswordChangeSheet::setRevealed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &PasswordChangeSheet::save);
}

void PasswordChangeSheet::save()
{
    // The account decides; the sheet reads only the bool and, on failure, the account's message.
    const bool changed = m_account.changePassword(m_current->text(), m_next->text(), m_confirm->text());
    // Fields are emptied before the outcome is looked at, so neither success nor failure leaves a
    // password in them.
    for (QLineEdit *field : {m_current, m_next, m_confirm})
        field->clear();
    if (changed) {
        accept();
        return;
    }
    showMessage();
    // Focus returns to the first field, since all three are now empty and must be typed again.
    m_current->setFocus();
}

void PasswordChangeSheet::setRevealed(bool revealed)
{
    for (QLineEdit *field : {m_current, m_next, m_confirm})
        field->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
}

void PasswordChangeSheet::showMessage()
{
    m_message->setText(m_account.message());
    // An empty message keeps the label hidden instead of showing a blank red line.
    m_message->setVisible(!m_account.message().isEmpty());
}
