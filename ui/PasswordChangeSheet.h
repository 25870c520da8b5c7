#pragma once

#include <QDialog>

class AdminAccount;
class QCheckBox;
class QLabel;
class QLineEdit;

// The modal sheet that changes the local admin password. A failed change
// keeps it open with the reason; every attempt empties the three fields, so
// no password stays on screen.
class PasswordChangeSheet final : public QDialog
{
    Q_OBJECT

public:
    explicit PasswordChangeSheet(AdminAccount &account, QWidget *parent = nullptr);

private:
    void save();
    void setRevealed(bool revealed);
    void showMessage();

    AdminAccount &m_account;
    QLineEdit *m_current;
    QLineEdit *m_next;
    QLineEdit *m_confirm;
    QLabel *m_message;
};
