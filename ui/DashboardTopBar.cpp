/*
 * Builds the bar above the pages: a search field, a bell, the Admin label, the recording state and
 * a clock. Typed search text goes straight to DashboardState; the tracker's runningChanged goes to
 * m_refresh, built with render() as its callback, which recolours the dot and sets Recording or
 * Paused. showTime() runs once here and then rearms a single-shot timer for each following minute.
 */
#include "ui/DashboardTopBar.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "recording/Tracker.h"
#include "ui/DashboardState.h"
#include "ui/DeferredRefresh.h"
#include "ui/Palette.h"
#include "ui/Symbols.h"
#include "ui/Text.h"
#include "ui/TimeText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

DashboardTopBar::DashboardTopBar(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    setObjectName(u"topBar"_s);
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 10, 24, 10);
    layout->setSpacing(12);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"topBar.search"_s);
    m_search->setPlaceholderText(u"Search apps and projects"_s);
    m_search->setClearButtonEnabled(true);
    m_search->setMaximumWidth(360);
    layout->addWidget(m_search, 1);
    layout->addStretch();

    auto *bell = new QLabel(this);
    bell->setPixmap(Symbols::icon(u"bell"_s, Palette::muted()).pixmap(16, 16));
    layout->addWidget(bell);
    layout->addWidget(Text::label(Text::Style::Strong, u"Admin"_s, this));
    m_recordingIcon = new QLabel(this);
    layout->addWidget(m_recordingIcon);
    m_recording = Text::label(Text::Style::Body, {}, this);
    m_recording->setObjectName(u"topBar.recording"_s);
    layout->addWidget(m_recording);
    m_clock = Text::label(Text::Style::Subtitle, {}, this);
    m_clock->setObjectName(u"topBar.clock"_s);
    layout->addWidget(m_clock);

    // Single-shot, because each showTime() computes its own delay to the next minute.
    m_minute.setSingleShot(true);
    connect(&m_minute, &QTimer::timeout, this, &DashboardTopBar::showTime);
    // textEdited fires only for the user's own edits, not for text set in code.
    connect(m_search, &QLineEdit::textEdited, &m_context.state, &DashboardState::setSearchText);
    connect(&m_context.tracker, &Tracker::runningChanged, m_refresh, &DeferredRefresh::request);
    showTime();
}

void DashboardTopBar::render()
{
    const bool running = m_context.tracker.running();
    m_recordingIcon->setPixmap(
        Symbols::icon(u"circle.fill"_s, running ? Palette::green() : Palette::orange()).pixmap(10, 10));
    m_recording->setText(running ? u"Recording"_s : u"Paused"_s);
}

void DashboardTopBar::showTime()
{
    const QDateTime now = m_context.platform.clock.now();
    m_clock->setText(TimeText::dateTime(now));
    // Wakes once a minute, just after the minute turns.
    const qint64 intoMinute = now.toMSecsSinceEpoch() % 60'000;
    // At 41.2 seconds into a minute, intoMinute is 41200 and the timer is set for 18850 ms,
    // landing 50 ms after the next minute starts so the clock then shows the new minute.
    m_minute.start(int(60'000 - intoMinute + 50));
}
