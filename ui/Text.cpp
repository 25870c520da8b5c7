/*
 * Makes labels and dividers tagged with dynamic properties that the dashboard's style sheet
 * matches; no fonts or colours are set in code here.
 */
#include "ui/Text.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace Text {

QLabel *label(Style style, const QString &text, QWidget *parent)
{
    // Indexed by the enum value, so these ten names must keep the order and count of Style.
    static const char *const names[] = {"body",    "strong", "title",  "heading", "subtitle",
                                        "caption", "eyebrow", "value", "notice",  "banner"};
    auto *label = new QLabel(text, parent);
    label->setProperty("textStyle", QString::fromLatin1(names[int(style)]));
    // Values and eyebrows stay on one line; every other style wraps.
    label->setWordWrap(style != Style::Value && style != Style::Eyebrow);
    // Plain text, so any markup characters in the text show as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    return line;
}

void setTone(QLabel *label, Tone tone)
{
    // Six names, in the order of Tone.
    static const char *const names[] = {"plain", "muted", "green", "orange", "red", "blue"};
    const QString name = QString::fromLatin1(names[int(tone)]);
    // Setting the same tone again returns early and skips the re-polish.
    if (label->property("tone").toString() == name)
        return;
    label->setProperty("tone", name);
    // Property selectors of a style sheet apply again only when re-polished.
    label->style()->unpolish(label);
    label->style()->polish(label);
}

} // namespace Text
