/*
 * Paints each list row from the model's roles: an optional tinted badge with a symbol, a bold
 * title with an optional coloured tag, an optional right-aligned value, and up to two muted
 * caption lines. sizeHint and paint both take the caption lines from captionLines, so a row sized
 * for two lines is painted with two.
 */
#include "ui/RowDelegate.h"

#include "ui/ListRow.h"
#include "ui/Palette.h"
#include "ui/Symbols.h"

#include <QPainter>

namespace {

constexpr int padding = 12;
constexpr int badgeSize = 30;
constexpr int gap = 10;
// A row without captions is 40 px tall, a row with one caption 54 px, and each further caption
// adds 18 px.
constexpr int singleLineHeight = 40;
constexpr int captionedHeight = 54;
constexpr int captionLineHeight = 18;

QFont sized(QFont font, int pixels, QFont::Weight weight = QFont::Normal)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The caption lines a row has, an empty one left out.
QStringList captionLines(const QModelIndex &index)
{
    QStringList lines{index.data(RowRole::Caption).toString(), index.data(RowRole::Detail).toString()};
    // Only empty strings are removed, so a row with just a detail still gets one caption line.
    lines.removeAll(QString());
    return lines;
}

} // namespace

QSize RowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const qsizetype lines = captionLines(index).size();
    // With both caption and detail set, the height is 54 + 1 × 18 = 72 px; with neither, it is 40
    // px.
    return {option.rect.width(), lines ? captionedHeight + int(lines - 1) * captionLineHeight : singleLineHeight};
}

void RowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect bounds = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // A highlighted row gets a faint blue fill, which takes precedence over the hover fill.
    if (index.data(RowRole::Highlighted).toBool())
        painter->fillRect(bounds, Palette::faded(Palette::blue(), 0.10f));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(bounds, Palette::canvas());
    painter->setPen(QColor(228, 233, 242));
    // Draws a separator along the bottom edge, inset by the padding on both sides.
    painter->drawLine(bounds.left() + padding, bounds.bottom(), bounds.right() - padding, bounds.bottom());

    int left = bounds.left() + padding;
    const QString symbol = index.data(RowRole::Symbol).toString();
    if (!symbol.isEmpty()) {
        const QColor colour = index.data(RowRole::Colour).value<QColor>();
        const QRect badge(left, bounds.center().y() - badgeSize / 2, badgeSize, badgeSize);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Palette::faded(colour, 0.16f));
        painter->drawRoundedRect(badge, 8, 8);
        Symbols::icon(symbol, colour).paint(painter, badge.adjusted(6, 6, -6, -6));
        // Text then starts a gap after the badge. QRect::right is the last pixel inside the badge,
        // so 12 + 29 + 10 puts the text 51 px from the row's left edge.
        left = badge.right() + gap;
    }

    const QFont titleFont = sized(option.font, 13, QFont::DemiBold);
    const QFont valueFont = sized(option.font, 13, QFont::Medium);
    const QFont smallFont = sized(option.font, 11);
    const QString value = index.data(RowRole::Value).toString();
    const int valueWidth = value.isEmpty() ? 0 : QFontMetrics(valueFont).horizontalAdvance(value);
    const int right = bounds.right() - padding;
    // The title area stops a gap short of the value, so a long title is elided before it reaches
    // the value; without a value, the title runs to the right padding.
    const int textRight = right - (valueWidth ? valueWidth + gap : 0);

    const QStringList lines = captionLines(index);
    // With captions, the title sits in a 20 px band 8 px below the top; without them, it is
    // centred in the full row height.
    const int titleTop = lines.isEmpty() ? bounds.top() : bounds.top() + 8;
    const int titleHeight = lines.isEmpty() ? bounds.height() : 20;
    const QRect titleBox(left, titleTop, textRight - left, titleHeight);

    // The tag keeps its width; a long title gives way.
    const QString tag = index.data(RowRole::Tag).toString();
    const int tagWidth = tag.isEmpty() ? 0 : QFontMetrics(smallFont).horizontalAdvance(tag) + gap;
    const QFontMetrics titleMetrics(titleFont);
    const QString title =
        titleMetrics.elidedText(index.data(RowRole::Title).toString(), Qt::ElideRight, titleBox.width() - tagWidth);
    painter->setFont(titleFont);
    painter->setPen(Palette::ink());
    painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!tag.isEmpty()) {
        painter->setFont(smallFont);
        painter->setPen(index.data(RowRole::TagColour).value<QColor>());
        // The tag starts one gap after the title's drawn width, which may be the elided width.
        painter->drawText(titleBox.adjusted(titleMetrics.horizontalAdvance(title) + gap, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, tag);
    }
    if (!value.isEmpty()) {
        painter->setFont(valueFont);
        painter->setPen(Palette::ink());
        painter->drawText(QRect(textRight, titleTop, right - textRight, titleHeight), Qt::AlignRight | Qt::AlignVCenter,
                          value);
    }
    painter->setFont(smallFont);
    painter->setPen(Palette::muted());
    int lineTop = titleTop + titleHeight;
    for (const QString &line : lines) {
        // Caption lines span to the right padding, under the value as well, and each is elided to
        // fit that width.
        const QRect box(left, lineTop, right - left, captionLineHeight);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(smallFont).elidedText(line, Qt::ElideRight, box.width()));
        lineTop += captionLineHeight;
    }
    painter->restore();
}
