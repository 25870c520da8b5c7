#pragma once

#include <QWidget>

class PasswordField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StudioServer;
class Tracker;

// The sign-in screen of a staff member's computer: the studio server's
// address, the staff login the admin created, this computer's name and the
// user's consent, ending in pairing and the recorder's staff setup. Every
// outcome shows in the server client's status line, never in a dialog.
class StaffPairGate final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffPairGate)

public:
    // `computerName` fills the name field; "Office Mac" when it is empty.
    StaffPairGate(Tracker &tracker, StudioServer &server, const QString &computerName, QWidget *parent = nullptr);

    bool busy() const { return m_busy; }

Q_SIGNALS:
    // The user wants the admin setup form again.
    void back();

private:
    void renderStatus();
    void renderConnectButton();
    void connectStaffMac();
    void setBusy(bool busy);

    Tracker &m_tracker;
    StudioServer &m_server;
    bool m_busy = false;

    QLineEdit *m_address;
    QLineEdit *m_email;
    PasswordField *m_password;
    QLineEdit *m_pcName;
    QCheckBox *m_consent;
    QLabel *m_status;
    QPushButton *m_connect;
};
