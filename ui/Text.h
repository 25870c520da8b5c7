#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

// The type styles of the screens' labels; the dashboard's style sheet gives
// each its size, weight and colour.
namespace Text {

enum class Style { Body, Strong, Title, Heading, Subtitle, Caption, Eyebrow, Value, Notice, Banner };
// Colours a label can switch between while it shows a live status.
enum class Tone { Plain, Muted, Green, Orange, Red, Blue };

QLabel *label(Style style, const QString &text = {}, QWidget *parent = nullptr);
// A thin line between the parts of a card.
QFrame *divider(QWidget *parent);
void setTone(QLabel *label, Tone tone);

} // namespace Text
