#pragma once

#include <QIcon>

class QColor;

// The small pictures beside the screens' texts. Each is the desktop icon
// theme's nearest icon when the theme has one, and a drawing of our own
// otherwise, so every symbol shows on any desktop and in tests.
enum class Symbol {
    Waveform,         // the brand mark, a heart-monitor trace
    RecordCircle,     // recording is on
    RecordCircleFill, // the tray while recording
    PauseCircle,      // recording is off
    CircleFill,       // a status dot
    Eye,              // show the password
    EyeSlash,         // hide the password
};

QIcon symbolIcon(Symbol symbol);

// The symbol drawn in one colour, as a coloured label shows it.
QPixmap symbolPixmap(Symbol symbol, int size, const QColor &colour, qreal devicePixelRatio = 1.0);
