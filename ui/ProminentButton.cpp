/*
 * Styles a push button from the desktop palette's highlight colours, with a darker pressed state
 * and a muted disabled state.
 */
#include "ui/ProminentButton.h"

#include <QPalette>

using namespace Qt::StringLiterals;

ProminentButton::ProminentButton(QWidget *parent) : QPushButton(parent)
{
    // Kept off so that focusing the button inside a dialog doesn't make it the Return default.
    setAutoDefault(false);
    setMinimumHeight(32);
    setStyleSheet(u"QPushButton { background: palette(highlight); color: palette(highlighted-text);"
                  " border: none; border-radius: 6px; padding: 6px 16px; font-weight: bold; }"
                  " QPushButton:pressed { background: palette(dark); }"
                  " QPushButton:disabled { background: palette(midlight); color: palette(mid); }"_s);
}
