/*
 * Renders each symbol through symbolPixmap under two icon theme settings and checks every clearly
 * painted pixel against the requested colour. The data function crosses seven symbols with two
 * themes into fourteen rows. Each row sets the theme, draws a 24-pixel symbol and scans every
 * pixel.
 */
#include "ui/Symbol.h"

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

// Every symbol shows whatever the desktop's icon theme holds, in the colour
// asked for.
class TestSymbol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Resets the theme so that the next row starts from the default.
    void cleanup() { QIcon::setThemeName(QString()); }

    void drawsEverySymbolInTheColourAskedFor_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<Symbol>("symbol");
        const std::initializer_list<std::pair<const char *, Symbol>> symbols = {
            {"waveform", Symbol::Waveform},     {"record.circle", Symbol::RecordCircle},
            {"record.circle.fill", Symbol::RecordCircleFill}, {"pause.circle", Symbol::PauseCircle},
            {"circle.fill", Symbol::CircleFill}, {"eye", Symbol::Eye},
            {"eye.slash", Symbol::EyeSlash}};
        // No theme at all, and a theme that has some of the icons as pictures.
        for (const QString &theme : {u"none"_s, u"Adwaita"_s}) {
            for (const auto &[name, symbol] : symbols)
                QTest::addRow("%s %s", qPrintable(theme), name) << theme << symbol;
        }
    }

    void drawsEverySymbolInTheColourAskedFor()
    {
        QFETCH(QString, theme);
        QFETCH(Symbol, symbol);
        QIcon::setThemeName(theme);

        const QColor teal(0x0e, 0x8c, 0x9e);
        // Converted to non-premultiplied ARGB32 so that pixelColor reports straight colour values.
        const QImage image = symbolPixmap(symbol, 24, teal).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(24, 24));
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Mostly transparent pixels are anti-aliased fringe or background, so they are not
                // judged.
                if (pixel.alpha() < 128)
                    continue;
                ++painted;
                // Premultiplied edges round by a step or two.
                const bool close = std::abs(pixel.red() - teal.red()) <= 3 && std::abs(pixel.green() - teal.green()) <= 3
                    && std::abs(pixel.blue() - teal.blue()) <= 3;
                QVERIFY2(close, qPrintable(pixel.name() + u" at %1,%2"_s.arg(x).arg(y)));
            }
        }
        // Requires at least 21 opaque pixels, so an empty or nearly blank pixmap fails.
        QVERIFY2(painted > 20, qPrintable(u"only %1 pixels painted"_s.arg(painted)));
    }
};

QTEST_MAIN(TestSymbol)
#include "TestSymbol.moc"
