/*
 * Paints a day as equal-width bins inside a rounded bar, with an hour axis beneath. Each bin whose
 * label is not "none" is filled with that label's colour. binRect and binAt convert between bin
 * indices and pixels, and painting, hover outlining and tooltips all rely on them. The bins start
 * as all "none" until setDay replaces them.
 */
#include "ui/TimelineView.h"

#include "reports/Timeline.h"
#include "ui/ActivityLook.h"
#include "ui/Palette.h"
#include "ui/TimeText.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

constexpr int barHeight = 34;
constexpr int axisGap = 6;
constexpr int axisHeight = 16;

} // namespace

// Mouse tracking makes mouseMoveEvent fire without a button held. The height stays fixed at the
// bar plus the axis.
TimelineView::TimelineView(QWidget *parent) : QWidget(parent), m_bins(Timeline::binCount, u"none"_s)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TimelineView::setDay(const QDateTime &dayStart, const QStringList &bins)
{
    if (dayStart == m_dayStart && bins == m_bins)
        return;
    m_dayStart = dayStart;
    m_bins = bins;
    update();
}

QSize TimelineView::sizeHint() const
{
    // With 96 bins this asks for 384 pixels of width, and the minimum is 192. The height is 34 + 6
    // + 16 = 56.
    return {4 * Timeline::binCount, barHeight + axisGap + axisHeight};
}

QSize TimelineView::minimumSizeHint() const
{
    return {2 * Timeline::binCount, barHeight + axisGap + axisHeight};
}

QRect TimelineView::barRect() const
{
    return {0, 0, width(), barHeight};
}

QRect TimelineView::binRect(int bin) const
{
    const QRect bar = barRect();
    // Both edges come from integer division of the full width, so neighbouring bins share an edge
    // with no gap. For example, at width 100, bin 0 spans 0–1 and bin 1 spans 1–2.
    const int left = bar.left() + bar.width() * bin / Timeline::binCount;
    const int right = bar.left() + bar.width() * (bin + 1) / Timeline::binCount;
    return {left, bar.top(), right - left, bar.height()};
}

int TimelineView::binAt(QPoint point) const
{
    if (!barRect().contains(point) || width() <= 0)
        return -1;
    // Divides the same way binRect does, and the clamp keeps the result within 0 to binCount - 1.
    return std::clamp(point.x() * Timeline::binCount / width(), 0, Timeline::binCount - 1);
}

QString TimelineView::binToolTip(int bin) const
{
    const QDateTime start = m_dayStart.addMSecs(bin * Timeline::binMs);
    // value() yields an empty string for an index past the list, so a short list gives an empty
    // label here.
    const QString label = m_bins.value(bin);
    return TimeText::hourMinute(start) + u" – "_s + TimeText::hourMinute(start.addMSecs(Timeline::binMs)) + u" · "_s
        + (label == u"none"_s ? u"no sample"_s : label);
}

void TimelineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it crisp and
    // inside the widget.
    const QRectF bar = QRectF(barRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath rounded;
    rounded.addRoundedRect(bar, 6, 6);
    painter.fillPath(rounded, Palette::canvas());

    painter.save();
    painter.setClipPath(rounded);
    // Bins are filled without antialiasing so that touching rectangles leave no faint seams. The
    // rounded clip still shapes the two ends.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int bin = 0; bin < Timeline::binCount; ++bin) {
        const QString &label = m_bins[bin];
        if (label != u"none"_s)
            painter.fillRect(binRect(bin), ActivityLook::timelineBin(label));
    }
    painter.restore();
    painter.setPen(QColor(214, 221, 233));
    painter.drawPath(rounded);
    if (m_hovered >= 0) {
        painter.setPen(QPen(Palette::ink(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The outline is inset by half its 1.5-pixel pen so it stays within the bin.
        painter.drawRect(QRectF(binRect(m_hovered)).adjusted(0.75, 0.75, -0.75, -0.75));
    }

    // The hours under the bar, at the bins where they begin.
    struct Mark
    {
        int bin;
        QString text;
        Qt::Alignment alignment;
    };
    const Mark marks[] = {{0, u"12 AM"_s, Qt::AlignLeft},
                          {24, u"6 AM"_s, Qt::AlignHCenter},
                          {72, u"6 PM"_s, Qt::AlignHCenter},
                          {96, u"12 AM"_s, Qt::AlignRight}};
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Palette::muted());
    const int top = barHeight + axisGap;
    for (const Mark &mark : marks) {
        // The first label starts at x, and the last ends one pixel before the right edge so it
        // stays visible. The middle labels are centred in an 80-pixel box.
        const int x = width() * mark.bin / Timeline::binCount;
        QRect box(x - 40, top, 80, axisHeight);
        if (mark.alignment == Qt::AlignLeft)
            box.moveLeft(x);
        else if (mark.alignment == Qt::AlignRight)
            box.moveRight(x - 1);
        painter.drawText(box, int(mark.alignment) | Qt::AlignVCenter, mark.text);
    }
}

bool TimelineView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int bin = binAt(help->pos());
        if (bin < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), binToolTip(bin), this, binRect(bin));
        // The event is consumed in both branches, so the base class never shows a tooltip of its
        // own.
        return true;
    }
    return QWidget::event(event);
}

void TimelineView::mouseMoveEvent(QMouseEvent *event)
{
    const int bin = binAt(event->position().toPoint());
    // Once a tip is up, it follows the pointer from bin to bin at once.
    if (bin >= 0 && bin != m_hovered && QToolTip::isVisible())
        QToolTip::showText(event->globalPosition().toPoint(), binToolTip(bin), this, binRect(bin));
    setHovered(bin);
    QWidget::mouseMoveEvent(event);
}

void TimelineView::leaveEvent(QEvent *event)
{
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void TimelineView::setHovered(int bin)
{
    // Repaints only when the bin changes, so moves within one bin cost nothing.
    if (bin == m_hovered)
        return;
    m_hovered = bin;
    update();
}
