#pragma once

#include "server/RemoteDevice.h"
#include "ui/DashboardContext.h"

#include <QWidget>

class DeferredRefresh;
class QLabel;
class QVBoxLayout;

// This Mac and the studio's other Macs, each on a card with its recording or
// online state: the Computers page, and the overview's "Live Computers".
class ComputersPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit ComputersPanel(DashboardContext context, QWidget *parent = nullptr);

private:
    void render();
    void renderDevices();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLabel *m_summary;
    QLabel *m_staff;
    QLabel *m_activity; // the app in front and its state
    QLabel *m_recording;
    QVBoxLayout *m_devices;
    QList<std::pair<RemoteDevice, bool>> m_shownDevices; // each Mac as its card shows it, with its online state
    QWidget *m_noDevice;
    QLabel *m_noDeviceHint;
};
