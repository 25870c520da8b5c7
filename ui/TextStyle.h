#pragma once

class QWidget;

// Type sizes relative to the desktop's own font, from the largest heading down
// to captions, so the screens follow the user's font settings.
enum class TextStyle { LargeTitle, Title, Headline, Subheadline, Body, Caption };

void setTextStyle(QWidget *widget, TextStyle style, bool bold = false);
