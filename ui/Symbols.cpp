/*
 * Maps symbol names to an icon-theme name and a fallback text glyph, and builds icons from them.
 * icon() uses the theme icon when the theme has it; otherwise it renders the glyph in the given
 * colour at five sizes. Each result is cached by name and colour for the life of the program, and
 * unknown names get a bullet glyph.
 */
#include "ui/Symbols.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// One row of the table: the icon-theme name, empty when the glyph is always used, and the fallback
// character.
struct Symbol
{
    QString themeName;
    QString glyph; // in a font every desktop has (DejaVu Sans covers these)
};

const QHash<QString, Symbol> &symbols()
{
    // A function-local static, built on the first call and kept after that.
    static const QHash<QString, Symbol> table{
        {u"house.fill"_s, {u"go-home"_s, u"⌂"_s}},
        {u"desktopcomputer"_s, {u"computer"_s, u"▣"_s}},
        {u"chart.bar.fill"_s, {u"x-office-spreadsheet"_s, u"▥"_s}},
        {u"folder.fill"_s, {u"folder"_s, u"▰"_s}},
        {u"folder"_s, {u"folder"_s, u"▰"_s}},
        {u"square.grid.2x2.fill"_s, {u"applications-other"_s, u"⊞"_s}},
        {u"doc.fill"_s, {u"text-x-generic"_s, u"▤"_s}},
        {u"doc.text"_s, {u"x-office-document"_s, u"☰"_s}},
        {u"person.2.fill"_s, {u"system-users"_s, u"⚇"_s}},
        {u"gearshape.fill"_s, {u"preferences-system"_s, u"⚙"_s}},
        {u"crown.fill"_s, {u"starred"_s, u"♛"_s}},
        {u"sun.max.fill"_s, {u"weather-clear"_s, u"☀"_s}},
        {u"pause.circle.fill"_s, {u"media-playback-pause"_s, u"❚❚"_s}},
        {u"record.circle.fill"_s, {u"media-record"_s, u"◉"_s}},
        {u"record.circle"_s, {u"media-record"_s, u"◉"_s}},
        {u"clock.fill"_s, {u"appointment-soon"_s, u"◷"_s}},
        {u"chevron.right"_s, {u"go-next"_s, u"›"_s}},
        {u"film.fill"_s, {u"video-x-generic"_s, u"▦"_s}},
        {u"camera.filters"_s, {u"camera-photo"_s, u"◎"_s}},
        {u"globe"_s, {u"web-browser"_s, u"◍"_s}},
        {u"paintbrush.fill"_s, {u"applications-graphics"_s, u"✎"_s}},
        {u"app.fill"_s, {u"application-x-executable"_s, u"◆"_s}},
        {u"plus.circle"_s, {u"list-add"_s, u"⊕"_s}},
        {u"bell"_s, {u"preferences-system-notifications"_s, u"⚑"_s}},
        {u"lock.shield"_s, {u"system-lock-screen"_s, u"◈"_s}},
        {u"checkmark.shield"_s, {u"security-high"_s, u"✔"_s}},
        {u"checkmark.circle.fill"_s, {u"emblem-ok"_s, u"✔"_s}},
        {u"exclamationmark.circle.fill"_s, {u"dialog-warning"_s, u"⚠"_s}},
        {u"eye"_s, {u"view-reveal"_s, u"◉"_s}},
        {u"eye.slash"_s, {u"view-conceal"_s, u"◌"_s}},
        // A status dot takes the colour of the state it shows, which no
        // theme icon could.
        {u"circle.fill"_s, {QString(), u"●"_s}},
    };
    return table;
}

QPixmap glyphPixmap(const QString &glyph, const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(u"DejaVu Sans"_s);
    // A text of two characters, the pause bars, gets 11/20 of the side instead of 4/5 so both fit:
    // at 20 pixels that is 11 rather than 16.
    font.setPixelSize(glyph.size() > 1 ? size * 11 / 20 : size * 4 / 5);
    painter.setFont(font);
    painter.setPen(colour);
    // Centred in the square; the pixmap has a pixel ratio of 1, so every size here is in device
    // pixels.
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

namespace Symbols {

QString themeName(const QString &symbol)
{
    // An unknown name gives a default row, and so an empty theme name.
    return symbols().value(symbol).themeName;
}

QIcon icon(const QString &symbol, const QColor &colour)
{
    // Rows repaint every second; the icons they draw are made once.
    static QHash<std::pair<QString, QRgb>, QIcon> made;
    const std::pair<QString, QRgb> key{symbol, colour.rgba()};
    if (const auto it = made.constFind(key); it != made.constEnd())
        return *it;
    // An unknown name falls back to a bullet glyph rather than to no icon.
    const Symbol entry = symbols().value(symbol, Symbol{QString(), u"•"_s});
    QIcon result;
    // A theme icon ignores the colour argument.
    if (!entry.themeName.isEmpty() && QIcon::hasThemeIcon(entry.themeName)) {
        result = QIcon::fromTheme(entry.themeName);
    } else {
        // Several sizes let QIcon pick the nearest pixmap instead of scaling a single one.
        for (int size : {16, 20, 24, 32, 48})
            result.addPixmap(glyphPixmap(entry.glyph, colour, size));
    }
    made.insert(key, result);
    return result;
}

} // namespace Symbols
