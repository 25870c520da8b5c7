#pragma once

#include <QWidget>

class AppTimeList;
class MetricTile;
class QLabel;
class QPushButton;
class StudioServer;
class SymbolLabel;
class Tracker;

// What a staff member sees on their own computer once it is paired: only
// this computer's activity today, the connection, the two permissions the
// recorder needs, and an export of their own report. No other staff, no
// other computers, no admin controls.
class StaffDashboard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffDashboard)

public:
    StaffDashboard(Tracker &tracker, StudioServer &server, QWidget *parent = nullptr);

private:
    QWidget *buildHeader();
    QWidget *buildConnection();
    void renderActivity();
    void renderRecording();
    void renderServer();
    void renderPermissions();

    Tracker &m_tracker;
    StudioServer &m_server;

    QLabel *m_account;
    SymbolLabel *m_recording;
    MetricTile *m_appTime;
    MetricTile *m_appsUsed;
    MetricTile *m_serverState;
    AppTimeList *m_apps;
    QLabel *m_connectionStatus;
    QLabel *m_windowDetails;
    QLabel *m_inputTiming;
    QPushButton *m_allowAccessibility;
    QPushButton *m_allowInput;
};
