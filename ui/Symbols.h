#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The screens name their symbols ("house.fill", "desktopcomputer"); on the
// desktop each is an icon of the freedesktop icon theme, and where the theme
// has none (no theme at all, or a sparse one) a glyph drawn in the symbol's
// colour takes its place, so no button or row is ever left without one.
namespace Symbols {

// The icon-theme name for a symbol; empty for symbols always drawn here.
QString themeName(const QString &symbol);
QIcon icon(const QString &symbol, const QColor &colour);

} // namespace Symbols
