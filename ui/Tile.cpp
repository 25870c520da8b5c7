/*
 * A clickable card built on a button: a symbol and title over a value and a caption, with a
 * chevron at the right. It is painted as a rounded rectangle whose fill changes under the mouse.
 * setValue and setCaption replace the two texts, and the enter and leave events repaint the card
 * for the hover state.
 */
#include "ui/Tile.h"

#include "ui/Palette.h"
#include "ui/Symbols.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

Tile::Tile(const QString &title, const QString &symbol, const QColor &colour, QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The title is also the button's text and accessible name, since the text shown comes only
    // from the child labels.
    setText(title);
    setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 12, 14);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    auto *icon = new QLabel(this);
    // Icons are taken at 16×16; Symbols caches them per name and colour.
    icon->setPixmap(Symbols::icon(symbol, colour).pixmap(16, 16));
    heading->addWidget(icon);
    heading->addWidget(Text::label(Text::Style::Caption, title, this), 1);
    column->addLayout(heading);
    m_value = Text::label(Text::Style::Value, {}, this);
    column->addWidget(m_value);
    m_caption = Text::label(Text::Style::Caption, {}, this);
    column->addWidget(m_caption);
    row->addLayout(column, 1);
    auto *chevron = new QLabel(this);
    chevron->setPixmap(Symbols::icon(QStringLiteral("chevron.right"), Palette::muted()).pixmap(16, 16));
    row->addWidget(chevron);
    // The labels show through; the tile takes every click.
    for (QLabel *child : findChildren<QLabel *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Tile::setValue(const QString &value)
{
    m_value->setText(value);
}

void Tile::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

QString Tile::value() const
{
    return m_value->text();
}

QString Tile::caption() const
{
    return m_caption->text();
}

void Tile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(227, 232, 241));
    // The canvas colour shows while hovered and white otherwise; enterEvent and leaveEvent call
    // update so this runs again.
    painter.setBrush(underMouse() ? Palette::canvas() : QColor(Qt::white));
    // Inset by half a pixel so the one-pixel border falls on whole pixels and is not cut at the
    // widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void Tile::enterEvent(QEnterEvent *event)
{
    update();
    QAbstractButton::enterEvent(event);
}

void Tile::leaveEvent(QEvent *event)
{
    update();
    QAbstractButton::leaveEvent(event);
}
