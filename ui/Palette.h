#pragma once

#include <QColor>

// The screens' colours: the studio palette, and the few named desktop colours
// that mark apps and states (the shades a Mac shows for them).
namespace Palette {

inline QColor ink() { return QColor::fromRgbF(0.07f, 0.11f, 0.22f); }   // primary text
inline QColor muted() { return QColor::fromRgbF(0.36f, 0.43f, 0.56f); } // secondary text
inline QColor blue() { return QColor::fromRgbF(0.19f, 0.40f, 0.96f); }  // accent, active, default app
inline QColor canvas() { return QColor::fromRgbF(0.96f, 0.98f, 1.00f); } // background, empty bins

inline QColor systemBlue() { return QColor(0, 122, 255); }
inline QColor purple() { return QColor(175, 82, 222); }
inline QColor green() { return QColor(52, 199, 89); }
inline QColor orange() { return QColor(255, 149, 0); }
inline QColor pink() { return QColor(255, 45, 85); }
inline QColor gray() { return QColor(142, 142, 147); }
inline QColor red() { return QColor(255, 59, 48); }

// The colour at a lower opacity, as drawn over the window background.
inline QColor faded(QColor colour, float opacity)
{
    colour.setAlphaF(opacity);
    return colour;
}

} // namespace Palette
