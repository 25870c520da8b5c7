/*
 * Maps each tone to a fixed colour and applies it to a widget by setting its text colour roles in
 * the active and inactive palette groups.
 */
#include "ui/Tone.h"

#include <QPalette>
#include <QWidget>

QColor toneColour(Tone tone)
{
    // Dark enough to read as text on a light window, bright enough on a dark one.
    switch (tone) {
    case Tone::Teal: return QColor(0x0e, 0x8c, 0x9e);
    case Tone::Green: return QColor(0x1f, 0x8a, 0x3b);
    case Tone::Orange: return QColor(0xc8, 0x5f, 0x00);
    case Tone::Red: return QColor(0xd7, 0x00, 0x15);
    case Tone::Blue: return QColor(0x00, 0x64, 0xd2);
    case Tone::Secondary: return QColor(0x6e, 0x6e, 0x73);
    }
    // Reached only for a value outside the enum, and returns an invalid QColor.
    return {};
}

void setTone(QWidget *widget, Tone tone)
{
    QPalette palette = widget->palette();
    const QColor colour = toneColour(tone);
    // The disabled group is left unchanged, so disabled widgets keep their default text colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
    }
    widget->setPalette(palette);
}
