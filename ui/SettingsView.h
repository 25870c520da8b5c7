#pragma once

#include "ui/DashboardContext.h"

#include <QWidget>

class Card;
class DeferredRefresh;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The admin's settings in one scrolling page: admin access, the recording
// switch and idle threshold, permissions and launch at login, the work
// folder, reports and the excluded apps. It keeps no copy of any setting:
// every control writes straight into the recorder or the account, and each
// change is saved at once.
class SettingsView final : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsView(DashboardContext context, QWidget *parent = nullptr);

private:
    // A permission the recorder needs, shown alike for each.
    struct Permission
    {
        QLabel *icon;
        QLabel *state;
        QPushButton *button;
    };

    QWidget *header();
    Card *adminAccessCard();
    Card *recordingCard();
    Card *permissionsCard();
    Card *workFolderCard();
    Card *reportsCard();
    Permission permissionRow(QVBoxLayout *layout, const QString &title, const QString &buttonText,
                             const QString &name);

    void render();
    void renderPermission(const Permission &permission, bool allowed);
    void disableLogin();
    void openPasswordChange();
    void excludedEdited();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLabel *m_statusIcon;
    QLabel *m_status;
    QLabel *m_previewBanner;
    QLabel *m_email;
    QCheckBox *m_requirePassword;
    QLabel *m_recordingState;
    QPushButton *m_recordToggle;
    QComboBox *m_idleThreshold;
    QLabel *m_consent;
    Permission m_windowDetails;
    Permission m_inputTiming;
    QLabel *m_loginStatus;
    QPushButton *m_loginEnable;
    QPushButton *m_loginDisable;
    QLabel *m_folder;
    QLabel *m_folderStatus;
    QPushButton *m_chooseFolder;
    QPushButton *m_removeFolder;
    QPushButton *m_export;
    QPushButton *m_openLogs;
    QPlainTextEdit *m_excluded;
    QLabel *m_error;
};
