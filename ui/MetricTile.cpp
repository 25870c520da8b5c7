/*
 * Builds a framed tile with a caption label over a title-styled value label; setValue and value
 * read and write only that value label.
 */
#include "ui/MetricTile.h"

#include "ui/TextStyle.h"
#include "ui/Tone.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MetricTile::MetricTile(const QString &title, const QString &name, QWidget *parent)
    : QFrame(parent), m_value(new QLabel(this))
{
    // The frame takes name + "Tile", so the value label alone carries name.
    setObjectName(name + u"Tile"_s);
    setStyleSheet(u"MetricTile { background: palette(alternate-base); border: 1px solid palette(midlight);"
                  " border-radius: 8px; }"_s);
    auto *caption = new QLabel(title, this);
    setTextStyle(caption, TextStyle::Caption);
    setTone(caption, Tone::Secondary);
    m_value->setObjectName(name);
    setTextStyle(m_value, TextStyle::Title, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(m_value);
}

void MetricTile::setValue(const QString &value)
{
    // Identical text is not set again, so repeated refreshes of the same figure leave the label
    // alone.
    if (m_value->text() != value)
        m_value->setText(value);
}

QString MetricTile::value() const
{
    return m_value->text();
}
