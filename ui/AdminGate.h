#pragma once

#include <QPointer>
#include <QWidget>

class AdminAccount;
class PasswordField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class StaffPairGate;
class StudioServer;
class SymbolLabel;
class Tracker;

// The screen in front of the admin dashboard: the one-time setup form on a new
// computer, the unlock form once an admin exists. From the setup form the user
// may switch to the staff sign-in screen and come back to the form as it was.
// Recording carries on behind it.
class AdminGate final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdminGate)

public:
    // `computerName` is the name the staff sign-in screen proposes for this computer.
    AdminGate(AdminAccount &account, Tracker &tracker, StudioServer &server, const QString &computerName,
              QWidget *parent = nullptr);

    bool staffMode() const { return !m_staff.isNull(); }

private:
    QWidget *buildForm();
    void render();
    void renderStatus();
    void renderMessage();
    void submit();
    void setStaffMode(bool staffMode);

    AdminAccount &m_account;
    Tracker &m_tracker;
    StudioServer &m_server;
    const QString m_computerName;

    QStackedLayout *m_pages;
    QWidget *m_form;
    QPointer<StaffPairGate> m_staff; // only while the staff screen shows

    QLabel *m_title;
    QLabel *m_explanation;
    QLabel *m_demoBanner;
    SymbolLabel *m_status;
    QLineEdit *m_email;
    PasswordField *m_password;
    QLineEdit *m_confirm;
    QCheckBox *m_notice;
    QLabel *m_privacy;
    QPushButton *m_mainButton;
    QLabel *m_message;
    QPushButton *m_staffButton;
};
