/*
 * Builds one device row: a flat button whose face shows the Mac's icon, name, staff name,
 * requested recording state and online state. A staff Mac also gets a second button that asks for
 * the opposite recording state. Both buttons only emit signals carrying the device id, and the
 * caller acts on them.
 */
#include "ui/RemoteDeviceRow.h"

#include "ui/Palette.h"
#include "ui/Symbols.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RemoteDeviceRow::RemoteDeviceRow(const RemoteDevice &device, bool online, QWidget *parent) : QWidget(parent)
{
    // The object name carries the device id; device 7 gives remote.device.7, so each row is
    // distinct while its children share fixed names.
    setObjectName(u"remote.device."_s + QString::number(device.id));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // A plain button whose face is the Mac's details.
    auto *select = new QPushButton(this);
    select->setObjectName(u"remote.device.select"_s);
    select->setFlat(true);
    select->setCursor(Qt::PointingHandCursor);
    select->setAccessibleName(device.name);
    select->setProperty("deviceRow", true);
    auto *face = new QHBoxLayout(select);
    face->setContentsMargins(12, 8, 12, 8);
    auto *icon = new QLabel(select);
    icon->setPixmap(Symbols::icon(u"desktopcomputer"_s, Palette::blue()).pixmap(18, 18));
    face->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(Text::label(Text::Style::Strong, device.name, select));
    texts->addWidget(Text::label(Text::Style::Caption, device.staffName, select));
    // A desiredRecording of 1 reads as a recording request; any other value reads as a pause
    // request.
    QLabel *request = Text::label(
        Text::Style::Caption, device.desiredRecording == 1 ? u"Recording requested"_s : u"Pause requested"_s, select);
    request->setObjectName(u"remote.device.request"_s);
    texts->addWidget(request);
    face->addLayout(texts, 1);
    QLabel *state = Text::label(Text::Style::Body, online ? u"Online"_s : u"Offline"_s, select);
    state->setObjectName(u"remote.device.online"_s);
    Text::setTone(state, online ? Text::Tone::Green : Text::Tone::Muted);
    face->addWidget(state);
    // The labels let clicks pass through to the button beneath them, so pressing anywhere on the
    // face selects the Mac.
    for (QLabel *label : select->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A button's own size knows only its text; this one is as tall as its face.
    select->setMinimumHeight(face->sizeHint().height());
    layout->addWidget(select, 1);
    connect(select, &QPushButton::clicked, this, [this, id = device.id] { Q_EMIT selected(id); });

    // Only a staff Mac follows the studio's recording requests.
    if (device.staffId) {
        // pause is true when recording is requested, so the button offers the opposite: it shows
        // Pause and emits enabled false, or shows Record and emits enabled true.
        const bool pause = device.desiredRecording == 1;
        auto *toggle = new QPushButton(pause ? u"Pause"_s : u"Record"_s, this);
        toggle->setObjectName(u"remote.device.recording"_s);
        layout->addWidget(toggle, 0, Qt::AlignVCenter);
        connect(toggle, &QPushButton::clicked, this, [this, id = device.id, pause] {
            Q_EMIT recordingRequested(id, !pause);
        });
    }
}
