#pragma once

#include "server/RemoteDevice.h"

#include <QWidget>

class QPushButton;

// One registered Mac in the team overview: pressing it shows what the Mac
// uploaded today; a staff Mac also has its Pause or Record request button.
class RemoteDeviceRow final : public QWidget
{
    Q_OBJECT

public:
    RemoteDeviceRow(const RemoteDevice &device, bool online, QWidget *parent = nullptr);

Q_SIGNALS:
    void selected(qint64 deviceID);
    // The recording the admin asks this Mac for.
    void recordingRequested(qint64 deviceID, bool enabled);
};
