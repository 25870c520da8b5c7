/*
 * Shows this Mac's staff, front app and recording state in one box, then one box per device the
 * studio server lists, plus a placeholder box when it lists none. The constructor builds the fixed
 * widgets and routes each relevant change signal of the tracker and the server to m_refresh, which
 * it built with render() as its callback. render() rewrites every label from the current tracker
 * and server state, and renderDevices() rebuilds the device boxes only when the list or an online
 * state differs from what is already shown.
 */
#include "ui/ComputersPanel.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "recording/Tracker.h"
#include "server/StudioServer.h"
#include "ui/DeferredRefresh.h"
#include "ui/Palette.h"
#include "ui/Symbols.h"
#include "ui/Text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A small bordered box inside a card, headed by a symbol and a name.
QFrame *machineBox(const QString &symbol, QLabel *name, QWidget *parent)
{
    // Returns a box whose layout is a QVBoxLayout holding the heading row; callers add detail
    // lines below it through box->layout(), and the constructor's static_cast relies on that
    // layout type.
    auto *box = new QFrame(parent);
    box->setProperty("machine", true);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    auto *heading = new QHBoxLayout;
    auto *icon = new QLabel(box);
    icon->setPixmap(Symbols::icon(symbol, Palette::blue()).pixmap(18, 18));
    heading->addWidget(icon);
    // The name label arrives without a parent, so the box adopts it here.
    name->setParent(box);
    heading->addWidget(name, 1);
    layout->addLayout(heading);
    return box;
}

} // namespace

ComputersPanel::ComputersPanel(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_summary = Text::label(Text::Style::Subtitle, {}, this);
    m_summary->setObjectName(u"computers.summary"_s);
    layout->addWidget(m_summary);

    QFrame *thisMac = machineBox(u"desktopcomputer"_s, Text::label(Text::Style::Strong, u"This Mac"_s), this);
    auto *details = static_cast<QVBoxLayout *>(thisMac->layout());
    m_staff = Text::label(Text::Style::Body, {}, thisMac);
    m_staff->setObjectName(u"computers.thisMac.staff"_s);
    m_activity = Text::label(Text::Style::Caption, {}, thisMac);
    m_activity->setObjectName(u"computers.thisMac.activity"_s);
    m_recording = Text::label(Text::Style::Body, {}, thisMac);
    m_recording->setObjectName(u"computers.thisMac.recording"_s);
    for (QLabel *label : {m_staff, m_activity, m_recording})
        details->addWidget(label);
    layout->addWidget(thisMac);

    m_devices = new QVBoxLayout;
    m_devices->setSpacing(10);
    layout->addLayout(m_devices);

    m_noDevice = machineBox(u"plus.circle"_s, Text::label(Text::Style::Strong, u"No staff Mac paired"_s), this);
    m_noDeviceHint = Text::label(Text::Style::Caption, u"Connect server in Team Overview"_s, m_noDevice);
    m_noDeviceHint->setObjectName(u"computers.noDeviceHint"_s);
    m_noDevice->layout()->addWidget(m_noDeviceHint);
    layout->addWidget(m_noDevice);

    Tracker &tracker = m_context.tracker;
    for (auto changed : {&Tracker::staffNameChanged, &Tracker::currentAppChanged, &Tracker::currentStateChanged,
                         &Tracker::runningChanged})
        connect(&tracker, changed, m_refresh, &DeferredRefresh::request);
    for (auto changed : {&StudioServer::devicesChanged, &StudioServer::adminConnectedChanged})
        connect(&m_context.server, changed, m_refresh, &DeferredRefresh::request);
}

void ComputersPanel::render()
{
    const Tracker &tracker = m_context.tracker;
    const StudioServer &server = m_context.server;
    // Counts only devices that carry a staff id; with three devices of which two have one, the
    // summary reads "1 local 2 staff Macs paired".
    const auto staffMacs = std::count_if(server.devices().cbegin(), server.devices().cend(),
                                         [](const RemoteDevice &d) { return d.staffId.has_value(); });
    m_summary->setText(u"1 local "_s + QString::number(staffMacs) + u" staff Macs paired"_s);
    m_staff->setText(u"Staff: "_s + (tracker.staffName().isEmpty() ? u"Unassigned"_s : tracker.staffName()));
    m_activity->setText(tracker.currentApp() + u" · "_s + tracker.currentState());
    m_recording->setText(tracker.running() ? u"● Recording"_s : u"● Paused"_s);
    Text::setTone(m_recording, tracker.running() ? Text::Tone::Green : Text::Tone::Orange);

    renderDevices();
    // The placeholder shows only while the server lists no device at all, and its hint depends on
    // whether the admin is connected to the server.
    m_noDevice->setVisible(server.devices().isEmpty());
    m_noDeviceHint->setText(server.adminConnected() ? u"Install and sign in on a staff Mac"_s
                                                    : u"Connect server in Team Overview"_s);
}

void ComputersPanel::renderDevices()
{
    const QDateTime now = m_context.platform.clock.now();
    // Pairs each device with its online state at this moment, so a device that goes offline with
    // time counts as changed even when its data did not change.
    QList<std::pair<RemoteDevice, bool>> shown;
    for (const RemoteDevice &device : m_context.server.devices())
        shown.append({device, device.isOnline(now)});
    // Equal lists leave the existing boxes untouched rather than deleting and recreating every
    // widget on each refresh.
    if (shown == m_shownDevices)
        return;
    m_shownDevices = shown;
    // Empties the layout from the front; takeAt returns null once nothing is left, and deleting
    // the null widget of a non-widget item does nothing.
    while (QLayoutItem *item = m_devices->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto &[device, online] : shown) {
        QFrame *box = machineBox(u"desktopcomputer"_s, Text::label(Text::Style::Strong, device.name), this);
        box->setObjectName(u"computers.device"_s);
        if (!device.staffName.isEmpty())
            box->layout()->addWidget(Text::label(Text::Style::Caption, u"Staff: "_s + device.staffName, box));
        QLabel *state = Text::label(Text::Style::Body, online ? u"● Online"_s : u"● Offline"_s, box);
        state->setObjectName(u"computers.device.online"_s);
        Text::setTone(state, online ? Text::Tone::Green : Text::Tone::Muted);
        box->layout()->addWidget(state);
        m_devices->addWidget(box);
    }
}
