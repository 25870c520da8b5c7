/*
 * Produces the dashboard's single Qt style sheet: a text template whose @ names are replaced by
 * palette colours before it is returned. Widgets pick up its rules through object names such as
 * dashboard, sidebar and topBar, and through dynamic properties such as card, machine and
 * sidebarPage set on them; labels are styled by their textStyle and tone properties. Hover,
 * pressed, checked, focus and disabled states get their own rules for buttons, sidebar pages and
 * fields.
 */
#include "ui/DashboardStyle.h"

#include "ui/Palette.h"

using namespace Qt::StringLiterals;

namespace {

// An opaque colour becomes its #rrggbb name; any other becomes rgba() with the alpha as a fraction
// to two places, so an alphaF of 0.5 gives 0.50.
QString css(const QColor &colour)
{
    return colour.alpha() == 255 ? colour.name()
                                 : u"rgba(%1, %2, %3, %4)"_s.arg(colour.red())
                                       .arg(colour.green())
                                       .arg(colour.blue())
                                       .arg(colour.alphaF(), 0, 'f', 2);
}

} // namespace

namespace DashboardStyle {

// Label rules inside a card clear the background and border so labels draw no boxes of their own;
// that rule outweighs the plain notice rule, so notices inside a card restate their background and
// border.
QString styleSheet()
{
    // Text in green or orange is drawn a shade darker than the dots and
    // icons of the same colour, so that it stays readable on white.
    QString sheet = uR"(
QWidget#dashboard, QWidget#pageContent, QScrollArea, QScrollArea > QWidget > QWidget { background: @canvas; }
QWidget#sidebar { background: white; border-right: 1px solid #E3E8F1; }
QWidget#topBar { background: white; border-bottom: 1px solid #E3E8F1; }
QLabel { color: @ink; font-size: 13px; }
QLabel[textStyle="strong"] { font-weight: 600; }
QLabel[textStyle="title"] { font-size: 24px; font-weight: 700; }
QLabel[textStyle="heading"] { font-size: 15px; font-weight: 600; }
QLabel[textStyle="subtitle"] { color: @muted; font-size: 13px; }
QLabel[textStyle="caption"] { color: @muted; font-size: 11px; }
QLabel[textStyle="eyebrow"] { color: @muted; font-size: 11px; font-weight: 700; }
QLabel[textStyle="value"] { font-size: 22px; font-weight: 700; }
QLabel[textStyle="notice"] { background: #FFF5E6; color: #8A4B00; border: 1px solid #FFD9A8; border-radius: 8px; padding: 8px 10px; }
QLabel[textStyle="banner"] { background: #EAF0FF; color: @blue; border: 1px solid #C9D7FD; border-radius: 8px; padding: 8px 10px; font-weight: 600; }
QLabel[tone="muted"] { color: @muted; }
QLabel[tone="green"] { color: #248A3D; }
QLabel[tone="orange"] { color: #C65F00; }
QLabel[tone="red"] { color: #D70015; }
QLabel[tone="blue"] { color: @blue; }
QFrame[card="true"] { background: white; border: 1px solid #E3E8F1; border-radius: 12px; }
QFrame[card="true"] QLabel { background: transparent; border: none; }
QFrame[card="true"] QLabel[textStyle="notice"] { background: #FFF5E6; border: 1px solid #FFD9A8; }
QFrame[divider="true"] { background: #E3E8F1; border: none; }
QFrame[machine="true"] { background: #F8FAFE; border: 1px solid #E3E8F1; border-radius: 10px; }
QPushButton[deviceRow="true"] { text-align: left; border: 1px solid #E3E8F1; border-radius: 10px; background: #F8FAFE; padding: 0; }
QPushButton[deviceRow="true"]:hover { background: #EEF3FC; }
QPushButton { background: white; color: @ink; border: 1px solid #CBD4E3; border-radius: 8px; padding: 6px 14px; font-size: 13px; }
QPushButton:hover { background: @canvas; }
QPushButton:pressed { background: #E6ECF7; }
QPushButton:disabled { color: #A9B2C3; border-color: #E1E6EF; background: #F7F9FC; }
QPushButton[prominent="true"] { background: @blue; color: white; border: 1px solid @blue; font-weight: 600; }
QPushButton[prominent="true"]:hover { background: #2A5BE0; }
QPushButton[prominent="true"]:disabled { background: #B7C7F5; border-color: #B7C7F5; color: white; }
QLineEdit, QPlainTextEdit { background: white; color: @ink; border: 1px solid #CBD4E3; border-radius: 8px; padding: 5px 8px; font-size: 13px; }
QLineEdit:focus, QPlainTextEdit:focus { border-color: @blue; }
QLineEdit:disabled { background: #F4F6FA; color: #A9B2C3; }
QCheckBox { color: @ink; font-size: 13px; }
QToolButton[sidebarPage="true"] { border: none; border-radius: 8px; padding: 7px 10px; color: @ink; font-size: 13px; text-align: left; }
QToolButton[sidebarPage="true"]:hover { background: @canvas; }
QToolButton[sidebarPage="true"]:checked { background: @blueWash; color: @blue; font-weight: 600; }
QToolButton[disclosure="true"] { border: none; color: @ink; font-size: 13px; font-weight: 600; }
QListView { background: transparent; }
QDialog { background: white; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: #C9D2E0; border-radius: 3px; min-height: 32px; }
QScrollBar::handle:vertical:hover { background: #A9B4C7; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }
)"_s;
    // @blueWash must be replaced before @blue, since @blue is its prefix and the other order would
    // leave the blue colour followed by "Wash"; replace() returns the string itself, so the calls
    // chain on sheet in place.
    sheet.replace(u"@canvas"_s, css(Palette::canvas()))
        .replace(u"@ink"_s, css(Palette::ink()))
        .replace(u"@muted"_s, css(Palette::muted()))
        .replace(u"@blueWash"_s, css(Palette::faded(Palette::blue(), 0.12f)))
        .replace(u"@blue"_s, css(Palette::blue()));
    // Built anew on each call; the dashboard sets it once on itself in its constructor.
    return sheet;
}

} // namespace DashboardStyle
