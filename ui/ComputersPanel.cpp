#include "ui/ComputersPanel.h"

#include "recording/Tracker.h"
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
    auto *box = new QFrame(parent);
    box->setObjectName(u"machine"_s);
    box->setStyleSheet(u"QFrame#machine { background: #F8FAFE; border: 1px solid #E3E8F1; border-radius: 10px; }"_s);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    auto *heading = new QHBoxLayout;
    auto *icon = new QLabel(box);
    icon->setPixmap(Symbols::icon(symbol, Palette::blue()).pixmap(18, 18));
    heading->addWidget(icon);
    name->setParent(box);
    name->setStyleSheet(u"font-weight: 600;"_s);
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

    QFrame *thisMac = machineBox(u"desktopcomputer"_s, Text::label(Text::Style::Body, u"This Mac"_s), this);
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

    m_noDevice = machineBox(u"plus.circle"_s, Text::label(Text::Style::Body, u"No staff Mac paired"_s), this);
    m_noDeviceHint = Text::label(Text::Style::Caption, u"Connect server in Team Overview"_s, m_noDevice);
    m_noDeviceHint->setObjectName(u"computers.noDeviceHint"_s);
    m_noDevice->layout()->addWidget(m_noDeviceHint);
    layout->addWidget(m_noDevice);

    Tracker &tracker = m_context.tracker;
    for (auto changed : {&Tracker::staffNameChanged, &Tracker::currentAppChanged, &Tracker::currentStateChanged,
                         &Tracker::runningChanged})
        connect(&tracker, changed, m_refresh, &DeferredRefresh::request);
}

void ComputersPanel::render()
{
    const Tracker &tracker = m_context.tracker;
    m_summary->setText(u"1 local "_s + QString::number(0) + u" staff Macs paired"_s);
    m_staff->setText(u"Staff: "_s + (tracker.staffName().isEmpty() ? u"Unassigned"_s : tracker.staffName()));
    m_activity->setText(tracker.currentApp() + u" · "_s + tracker.currentState());
    m_recording->setText(tracker.running() ? u"● Recording"_s : u"● Paused"_s);
    Text::setTone(m_recording, tracker.running() ? Text::Tone::Green : Text::Tone::Orange);
}
