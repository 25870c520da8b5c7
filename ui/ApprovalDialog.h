#pragma once

#include "access/ApprovalPrompt.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The admin's approval before a guarded action: the question, an e-mail field
// filled in with the admin's address, a masked password field, Confirm and
// Cancel. Notices that only need acknowledging appear as message boxes named
// "approvalAlert"; they are modal but do not hold up the caller, who has
// already refused the action when one appears.
class ApprovalDialog final : public QDialog, public ApprovalPrompt
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApprovalDialog)

public:
    explicit ApprovalDialog(QWidget *parent = nullptr);

    Answer ask(const QString &messageText, const QString &informativeText, const QString &email) override;
    void alert(const QString &messageText, const QString &informativeText) override;

    // For tests: the next question is answered by typing these into the
    // dialog's own fields and pressing the button, without waiting for a user.
    void presetNextAnswer(const Answer &answer) { m_preset = answer; }

private:
    QLabel *m_message;
    QLabel *m_informative;
    QLineEdit *m_email;
    QLineEdit *m_password;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
    std::optional<Answer> m_preset;
};
