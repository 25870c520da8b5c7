/*
 * Builds a card frame marked with the card property, which the dashboard style sheet draws as a
 * white bordered panel, with a heading row above an empty body layout that callers fill through
 * body().
 */
#include "ui/Card.h"

#include "ui/Palette.h"
#include "ui/Symbols.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Card::Card(const QString &title, const QString &symbol, QWidget *parent) : QFrame(parent)
{
    setProperty("card", true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 18);
    layout->setSpacing(10);
    m_header = new QHBoxLayout;
    m_header->setSpacing(8);
    if (!symbol.isEmpty()) {
        auto *icon = new QLabel(this);
        icon->setPixmap(Symbols::icon(symbol, Palette::blue()).pixmap(18, 18));
        m_header->addWidget(icon);
    }
    // The title takes stretch 1, so widgets added later through header() are pushed to the row's
    // right end.
    m_header->addWidget(Text::label(Text::Style::Heading, title, this), 1);
    layout->addLayout(m_header);
    m_body = new QVBoxLayout;
    m_body->setSpacing(8);
    layout->addLayout(m_body);
}
