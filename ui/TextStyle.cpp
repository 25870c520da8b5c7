/*
 * Gives a widget the application font scaled by a per-style factor, in bold when the style or the
 * caller asks for it.
 */
#include "ui/TextStyle.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

void setTextStyle(QWidget *widget, TextStyle style, bool bold)
{
    struct Scale
    {
        double size;
        bool bold;
    };
    const Scale scale = [style]() -> Scale {
        switch (style) {
        case TextStyle::LargeTitle: return {2.0, true};
        case TextStyle::Title: return {1.5, false};
        case TextStyle::Headline: return {1.1, true};
        case TextStyle::Subheadline: return {0.95, false};
        case TextStyle::Body: return {1.0, false};
        case TextStyle::Caption: return {0.9, false};
        }
        return {1.0, false};
    }();
    QFont font = QApplication::font();
    // A font sized in pixels reports no point size, so 10 points is the base then; with a 7-point
    // base a caption would be 6.3 points and is raised to 8.
    const double base = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    // Captions stay legible on desktops with a small default font.
    font.setPointSizeF(std::max(8.0, base * scale.size));
    // The caller's flag can only add bold: a style that is bold by itself cannot be made regular.
    font.setBold(bold || scale.bold);
    widget->setFont(font);
}
