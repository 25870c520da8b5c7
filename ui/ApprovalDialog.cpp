/*
 * A modal dialog that asks for the admin email and password and returns the pressed button with
 * both fields, plus a warning box that does not block. ask fills the texts, then either replays a
 * stored preset answer by filling the fields and clicking a button, or runs the dialog's own event
 * loop. In both cases the password field is cleared before ask returns. alert builds a new message
 * box on each call, and the box deletes itself when closed.
 */
#include "ui/ApprovalDialog.h"

#include "ui/TextStyle.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ApprovalDialog::ApprovalDialog(QWidget *parent)
    : QDialog(parent), m_message(new QLabel(this)), m_informative(new QLabel(this)), m_email(new QLineEdit(this)),
      m_password(new QLineEdit(this))
{
    setObjectName(u"approvalDialog"_s);
    setWindowTitle(u"Corvane Studio"_s);
    setModal(true);

    setTextStyle(m_message, TextStyle::Headline);
    m_informative->setWordWrap(true);

    m_email->setObjectName(u"approvalEmail"_s);
    m_email->setPlaceholderText(u"Admin email"_s);
    m_password->setObjectName(u"approvalPassword"_s);
    m_password->setPlaceholderText(u"Admin password"_s);
    m_password->setEchoMode(QLineEdit::Password);

    auto *fields = new QWidget(this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->setSpacing(8);
    fieldsLayout->addWidget(m_email);
    fieldsLayout->addWidget(m_password);
    fields->setFixedWidth(320);

    auto *buttons = new QDialogButtonBox(this);
    // The accept and reject roles send the two buttons through accepted and rejected to accept and
    // reject, which set the result that ask reads.
    m_confirm = buttons->addButton(u"Confirm"_s, QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(u"Cancel"_s, QDialogButtonBox::RejectRole);
    m_confirm->setObjectName(u"approvalConfirm"_s);
    m_cancel->setObjectName(u"approvalCancel"_s);
    // As the default button, Confirm is what Return presses.
    m_confirm->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(m_message);
    layout->addWidget(m_informative);
    layout->addWidget(fields);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ApprovalPrompt::Answer ApprovalDialog::ask(const QString &messageText, const QString &informativeText,
                                           const QString &email)
{
    m_message->setText(messageText);
    m_informative->setText(informativeText);
    m_email->setText(email);
    m_password->clear();
    // The address is usually right already; the password is what is asked for.
    m_password->setFocus();

    int result = QDialog::Rejected;
    // std::exchange takes the preset and clears it in one step, so a preset answers exactly one
    // question.
    if (std::optional<Answer> preset = std::exchange(m_preset, std::nullopt)) {
        m_email->setText(preset->email);
        m_password->setText(preset->password);
        (preset->button == Button::Confirm ? m_confirm : m_cancel)->click();
        result = this->result();
    } else {
        result = exec();
    }

    // The answer is read from the fields before the password is cleared; the email stays in the
    // field.
    Answer answer{result == QDialog::Accepted ? Button::Confirm : Button::Cancel, m_email->text(), m_password->text()};
    // The password never outlives the question.
    m_password->clear();
    return answer;
}

void ApprovalDialog::alert(const QString &messageText, const QString &informativeText)
{
    // The box is application-modal but opened with show rather than exec, so alert returns at
    // once. WA_DeleteOnClose frees the box once the user closes it.
    auto *box = new QMessageBox(QMessageBox::Warning, u"Corvane Studio"_s, messageText, QMessageBox::Ok, parentWidget());
    box->setObjectName(u"approvalAlert"_s);
    box->setInformativeText(informativeText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}
