/*
 * Resolves each Symbol to an icon: the first of its theme names that the desktop theme has, and
 * otherwise a drawing made by PaintedSymbol on a 24-unit grid. symbolIcon builds the drawing and
 * hands it to the theme lookup as the fallback. symbolPixmap renders that icon and then recolours
 * every pixel it covers in one colour, so theme icons and drawn icons alike take a label's tone.
 */
#include "ui/Symbol.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace {

// Icon names of the freedesktop naming scheme first, then the names GNOME and
// KDE themes use where the scheme has none (an eye, for instance).
QStringList themeNames(Symbol symbol)
{
    // Symbols that share a theme icon map to the same name; a value outside the switch gives an
    // empty list, so only the drawing is used.
    switch (symbol) {
    case Symbol::Waveform: return {u"utilities-system-monitor"_s};
    case Symbol::RecordCircle:
    case Symbol::RecordCircleFill:
    case Symbol::CircleFill: return {u"media-record"_s};
    case Symbol::PauseCircle: return {u"media-playback-pause"_s};
    case Symbol::Eye: return {u"view-visible"_s, u"view-reveal-symbolic"_s};
    case Symbol::EyeSlash: return {u"view-hidden"_s, u"view-conceal-symbolic"_s};
    }
    return {};
}

// Our own drawing of a symbol, on a 24-unit grid scaled to the requested size,
// in the palette's text colour.
class PaintedSymbol final : public QIconEngine
{
public:
    explicit PaintedSymbol(Symbol symbol) : m_symbol(symbol) {}

    // Qt copies an icon by cloning its engine; the copy needs only the symbol.
    QIconEngine *clone() const override { return new PaintedSymbol(m_symbol); }

    // On a transparent ground: the default pixmap has none.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The image is made in device pixels, so a 16×16 request at scale 2 gives 32×32; it is
        // then tagged with the ratio so it still lays out as 16×16.
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own scope so it finishes painting before the image is
            // converted.
            QPainter painter(&image);
            paint(&painter, image.rect(), mode, state);
        }
        image.setDevicePixelRatio(scale);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QGuiApplication::palette();
        // Disabled icons take the palette's disabled text colour; every other mode uses the active
        // one, and the icon state is ignored.
        const QColor colour = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                            QPalette::WindowText);
        // The drawing is square, uses the shorter side and is centred. For a 32×20 rect the side
        // is 20, the x offset is 6 and the scale is 20/24, so grid point 12 lands at the rect's
        // centre.
        const qreal side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 24.0, side / 24.0);
        // The pen width of 2 is in grid units, so strokes thicken with the icon.
        QPen pen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        draw(*painter, colour);
        // Restoring here also undoes the Clear composition mode that RecordCircleFill sets.
        painter->restore();
    }

private:
    void draw(QPainter &painter, const QColor &colour) const
    {
        const QPointF centre(12, 12);
        switch (m_symbol) {
        case Symbol::Waveform:
            // A flat trace with one dip and one peak, kept within 2 to 22 on the grid.
            painter.drawPolyline(QPolygonF({{2, 13}, {7, 13}, {9, 8}, {12, 19}, {15, 4}, {17, 13}, {22, 13}}));
            break;
        case Symbol::RecordCircle:
            painter.drawEllipse(centre, 9, 9);
            disc(painter, colour, 5);
            break;
        case Symbol::RecordCircleFill:
            disc(painter, colour, 10);
            // The ring knocked out of the disc tells it from a plain dot.
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.setPen(QPen(Qt::black, 1.5));
            painter.drawEllipse(centre, 6, 6);
            break;
        case Symbol::PauseCircle:
            painter.drawEllipse(centre, 9, 9);
            painter.drawLine(QPointF(9.5, 8.5), QPointF(9.5, 15.5));
            painter.drawLine(QPointF(14.5, 8.5), QPointF(14.5, 15.5));
            break;
        case Symbol::CircleFill:
            disc(painter, colour, 7);
            break;
        case Symbol::Eye:
            eye(painter, colour);
            break;
        case Symbol::EyeSlash:
            eye(painter, colour);
            painter.drawLine(QPointF(4, 4), QPointF(20, 20));
            break;
        }
    }

    // A filled circle on the grid centre; the pen is switched off only inside save and restore, so
    // the caller's outline pen is kept.
    static void disc(QPainter &painter, const QColor &colour, qreal radius)
    {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(12, 12), radius, radius);
        painter.restore();
    }

    static void eye(QPainter &painter, const QColor &colour)
    {
        QPainterPath outline;
        outline.moveTo(2, 12);
        // Two quadratic curves, from the left corner to the right and back, make an almond
        // outline, and a disc of radius 3.5 forms the pupil.
        outline.quadTo(12, 1, 22, 12);
        outline.quadTo(12, 23, 2, 12);
        painter.drawPath(outline);
        disc(painter, colour, 3.5);
    }

    Symbol m_symbol;
};

// The first name the current theme has wins; if none matches, or the list is empty, the drawn icon
// is returned as it is.
QIcon themed(const QStringList &names, const QIcon &fallback)
{
    for (const QString &name : names) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name, fallback);
    }
    return fallback;
}

} // namespace

QIcon symbolIcon(Symbol symbol)
{
    // The QIcon takes ownership of the new engine.
    return themed(themeNames(symbol), QIcon(new PaintedSymbol(symbol)));
}

QPixmap symbolPixmap(Symbol symbol, int size, const QColor &colour, qreal devicePixelRatio)
{
    // The pixmap is size times the ratio in device pixels, for example 32×32 for size 16 at ratio
    // 2.0.
    QPixmap pixmap = symbolIcon(symbol).pixmap(QSize(size, size), devicePixelRatio);
    // Keeps the shape, replaces every colour: theme icons take the tone too.
    QPainter painter(&pixmap);
    // SourceIn keeps each pixel's alpha and replaces its colour; the fill rect is in logical units
    // because the painter on a high-ratio pixmap works in them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(), pixmap.size() / pixmap.devicePixelRatio()), colour);
    return pixmap;
}
