/*
 * Lays a symbol label and a text label out in one row and keeps the symbol's pixmap matched to the
 * text's tone and font. setContent stores the symbol and the tone, then repaints; a font change
 * repaints the symbol at the new line height.
 */
#include "ui/SymbolLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

SymbolLabel::SymbolLabel(QWidget *parent) : QWidget(parent), m_symbol(new QLabel(this)), m_text(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_symbol);
    // A stretch of 1 gives all spare width to the text, so the symbol keeps its pixmap's size.
    layout->addWidget(m_text, 1);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void SymbolLabel::setContent(Symbol symbol, const QString &text, Tone tone)
{
    m_symbolShown = symbol;
    m_tone = tone;
    m_text->setText(text);
    setTone(m_text, tone);
    paintSymbol();
}

QString SymbolLabel::text() const
{
    return m_text->text();
}

void SymbolLabel::changeEvent(QEvent *event)
{
    // The symbol is drawn to the text's height, which follows the font.
    if (event->type() == QEvent::FontChange)
        paintSymbol();
    QWidget::changeEvent(event);
}

void SymbolLabel::paintSymbol()
{
    // The pixmap is square and as tall as one text line, for example 17 pixels for a line height
    // of 17, and drawn at the widget's pixel ratio.
    const int size = m_text->fontMetrics().height();
    m_symbol->setPixmap(symbolPixmap(m_symbolShown, size, toneColour(m_tone), devicePixelRatioF()));
}
