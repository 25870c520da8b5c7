#pragma once

#include <QColor>

class QWidget;

// The few colours the screens use to say something: teal for the brand, green
// for "on" and "paired", orange for "off" and "needs attention", red for
// failures, blue for the staff screens' eyebrow, grey for secondary text.
enum class Tone { Teal, Green, Orange, Red, Blue, Secondary };

QColor toneColour(Tone tone);

// Paints the widget's text (labels, buttons, fields) in the tone.
void setTone(QWidget *widget, Tone tone);
