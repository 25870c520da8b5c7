#pragma once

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

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLabel *m_summary;
    QLabel *m_staff;
    QLabel *m_activity; // the app in front and its state
    QLabel *m_recording;
    QWidget *m_noDevice;
    QLabel *m_noDeviceHint;
};
