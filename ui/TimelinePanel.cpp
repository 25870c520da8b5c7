/*
 * Builds a panel that stacks the timeline view, a colour legend and a caption in one container,
 * with an empty-state label below it in the same layout. setDay shows exactly one of the two,
 * depending on whether samples exist. It always passes the day on to the view, so the view holds
 * current bins even while hidden.
 */
#include "ui/TimelinePanel.h"

#include "ui/Palette.h"
#include "ui/Text.h"
#include "ui/TimelineView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Draws a 10×10 rounded square in the given colour on a transparent background, for use as the
// legend key beside each name.
QPixmap swatch(const QColor &colour)
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0, 0, 10, 10), 3, 3);
    return pixmap;
}

} // namespace

TimelinePanel::TimelinePanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view, legend and caption share this container, so one setVisible call hides or shows
    // them together.
    m_drawn = new QWidget(this);
    auto *drawn = new QVBoxLayout(m_drawn);
    drawn->setContentsMargins(0, 0, 0, 0);
    drawn->setSpacing(8);
    m_view = new TimelineView(m_drawn);
    m_view->setObjectName(u"timeline"_s);
    drawn->addWidget(m_view);

    auto *legend = new QHBoxLayout;
    legend->setSpacing(6);
    // Beyond the usual five, every colour a bin can take is named: Photoshop
    // shares orange with the permission warning and other apps are a blue
    // close to Lightroom's, which unexplained would read as the wrong thing.
    const std::pair<QString, QColor> entries[] = {{u"FCP"_s, Palette::purple()},
                                                  {u"Chrome"_s, Palette::green()},
                                                  {u"Lightroom"_s, Palette::systemBlue()},
                                                  {u"Idle"_s, Palette::gray()},
                                                  {u"Permission"_s, Palette::orange()},
                                                  {u"Photoshop"_s, Palette::orange()},
                                                  {u"Finder"_s, Palette::pink()},
                                                  {u"Other apps"_s, Palette::blue()},
                                                  {u"Gap"_s, Palette::faded(Palette::gray(), 0.35f)}};
    // Each entry adds a swatch, its name and 8 pixels of space. The stretch added after the loop
    // keeps the entries packed to the left.
    for (const auto &[name, colour] : entries) {
        auto *mark = new QLabel(m_drawn);
        mark->setPixmap(swatch(colour));
        legend->addWidget(mark);
        legend->addWidget(Text::label(Text::Style::Caption, name, m_drawn));
        legend->addSpacing(8);
    }
    legend->addStretch();
    drawn->addLayout(legend);
    QLabel *caption = Text::label(Text::Style::Caption, u"One day · 15-minute bins · blank means no sample"_s, m_drawn);
    caption->setObjectName(u"timeline.caption"_s);
    drawn->addWidget(caption);
    layout->addWidget(m_drawn);

    m_empty = Text::label(Text::Style::Subtitle, u"Timeline appears after recording begins."_s, this);
    m_empty->setObjectName(u"timeline.empty"_s);
    layout->addWidget(m_empty);
}

void TimelinePanel::setDay(const QDateTime &dayStart, const QStringList &bins, bool hasSamples)
{
    // The two widgets are toggled in opposite directions, so exactly one of the timeline and the
    // empty message is visible after each call.
    m_drawn->setVisible(hasSamples);
    m_empty->setVisible(!hasSamples);
    // The view is updated whatever hasSamples is; it skips repainting itself when the day and bins
    // are unchanged.
    m_view->setDay(dayStart, bins);
}
