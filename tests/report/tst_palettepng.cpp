// Palette pictures: a picture with few colours comes back exactly, one with more comes back in at
// most 256 colours, every pixel close to the original and gradients without visible steps, one
// that 256 colours cannot hold stays in full colour, and a null picture gives nothing.

#include "report/PalettePng.h"
#include "tests/support/PictureCompare.h"

#include <QColor>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace numiva;
using namespace numiva::test;

namespace {

// A pixel of a palette picture may differ from the picture it was made from by kPictureTolerance
// levels in one colour channel (of 255): that cannot be seen on a single antialiased pixel, and a
// gradient with steps no larger looks smooth.
constexpr int kTolerance = kPictureTolerance;

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The largest step between vertical neighbours of a picture.
int largestVerticalStep(const QImage& image)
{
    const QImage rgb = rgb32(image);
    int largest = 0;
    for (int y = 1; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            largest = std::max(largest, channelDifference(rgb.pixel(x, y), rgb.pixel(x, y - 1)));
    }
    return largest;
}

QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Exactly n colours, one per pixel in rows of 16, each differing from the others.
QImage distinctColours(int n)
{
    QImage image(16, (n + 15) / 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 0; i < n; ++i)
        image.setPixel(i % 16, i / 16, qRgb(i % 256, (i * 7) % 256, i / 256 * 50));
    return image;
}

// Flat areas and text, as the legend of a chart: few colours, drawn without antialiasing.
QImage flatChart()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(10, 10, 30, 60, QColor(0xFF, 0x00, 0x00));
    painter.fillRect(50, 30, 30, 40, QColor(0x00, 0x55, 0xA0));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(10, 10, 30, 60);
    painter.drawLine(0, 75, 119, 75);
    return image;
}

// Vertical colour-to-white gradients on a white background, one bar per colour, as the profile
// chart's bars: each bar passes through up to 256 shades, far more than 256 in all.
QImage gradientBars(const QList<QColor>& colours, int height)
{
    constexpr int kBar = 24;
    constexpr int kGap = 8;
    QImage image((kBar + kGap) * static_cast<int>(colours.size()), height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (qsizetype i = 0; i < colours.size(); ++i) {
        QLinearGradient gradient(0, 0, 0, height);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, colours[i]);
        painter.fillRect(QRect(static_cast<int>(i) * (kBar + kGap), 0, kBar, height), gradient);
    }
    return image;
}

// A slow grey gradient over a large area, as a chart background, with a few antialiased lines.
QImage greyBackground()
{
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 200);
    gradient.setColorAt(0, QColor(0xD2, 0xD2, 0xD2));
    gradient.setColorAt(1, QColor(0xF0, 0xF0, 0xF0));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(QPointF(10, 190), QPointF(290, 20));
    painter.setPen(QPen(Qt::darkGreen, 2));
    painter.drawLine(QPointF(10, 30), QPointF(290, 170));
    return image;
}

// Random colours: far too many for 256 within the tolerance.
QImage noise()
{
    QImage image(64, 64, QImage::Format_RGB32);
    QRandomGenerator random(20261213);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    return image;
}

}  // namespace

class TestPalettePng : public QObject {
    Q_OBJECT
private slots:
    // At most 256 colours: every pixel exactly as it was.
    void fewColoursComeBackExactly_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("colours");
        QTest::newRow("one colour, one pixel") << filled(QSize(1, 1), QColor(0x12, 0x34, 0x56)) << 1;
        QTest::newRow("one colour, white") << filled(QSize(230, 259), Qt::white) << 1;
        QTest::newRow("two colours and white") << distinctColours(2) << 3;
        QTest::newRow("flat chart") << flatChart() << 4;
        QTest::newRow("255 colours and white") << distinctColours(255) << 256;
        QTest::newRow("256 colours") << distinctColours(256) << 256;
        QTest::newRow("24-bit source") << distinctColours(200).convertToFormat(QImage::Format_RGB888) << 201;
    }

    void fewColoursComeBackExactly()
    {
        QFETCH(QImage, image);
        QFETCH(int, colours);
        QCOMPARE(colourCount(image), colours);  // the fixture is what its row says

        const QImage indexed = paletteImage(image);
        QCOMPARE(indexed.format(), QImage::Format_Indexed8);
        QCOMPARE(indexed.colorCount(), colours);
        QCOMPARE(rgb32(indexed), rgb32(image));

        const QImage back = QImage::fromData(palettePng(image), "PNG");
        QVERIFY(!back.isNull());
        QCOMPARE(rgb32(back), rgb32(image));
    }

    // More than 256 colours: at most 256, each pixel within the tolerance, gradients in small steps
    // and the white background exactly white.
    void manyColoursComeBackClose_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("gradientStep");  // the largest step inside the first bar; -1: no bars
        const QList<QColor> nine = {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xC0, 0xC0), QColor(0x00, 0x50, 0xA0),
                                    QColor(0x60, 0xA8, 0xFF), QColor(0x00, 0x80, 0x40), QColor(0x00, 0xFF, 0x80),
                                    QColor(0xD8, 0xC0, 0x10), QColor(0xFF, 0xFF, 0x80), QColor(0xC0, 0xC0, 0xC0)};
        QTest::newRow("257 colours") << distinctColours(257) << -1;
        QTest::newRow("two gradient bars") << gradientBars({nine[0], nine[2]}, 450) << kTolerance;
        QTest::newRow("four gradient bars") << gradientBars(nine.mid(0, 4), 450) << kTolerance;
        // Nine bars that each run through all 256 levels of a channel share 256 colours: about 28
        // each, so steps of about 255 / 28 = 9 levels cannot be avoided without dithering.
        QTest::newRow("nine gradient bars") << gradientBars(nine, 450) << 2 * kTolerance;
        QTest::newRow("grey background with lines") << greyBackground() << kTolerance;
    }

    void manyColoursComeBackClose()
    {
        QFETCH(QImage, image);
        QFETCH(int, gradientStep);
        QVERIFY(colourCount(image) > kPaletteColorCount);

        const QImage back = QImage::fromData(palettePng(image), "PNG");
        QCOMPARE(back.size(), image.size());
        QVERIFY(colourCount(back) <= kPaletteColorCount);
        const int difference = largestDifference(back, image);
        QVERIFY2(difference >= 0 && difference <= kTolerance, qPrintable(QString::number(difference)));
        if (gradientStep >= 0) {
            // Banding: one column inside the first gradient, which itself steps by a level or two.
            const QRect column(2, 1, 1, image.height() - 2);
            QVERIFY(largestVerticalStep(image.copy(column)) <= 2);
            const int step = largestVerticalStep(back.copy(column));
            QVERIFY2(step <= gradientStep, qPrintable(QString::number(step)));
        }
        // The white background stays exactly white.
        if (QColor(image.pixel(image.width() - 1, 0)) == Qt::white)
            QCOMPARE(QColor(back.pixel(back.width() - 1, 0)), QColor(Qt::white));
    }

    // Too many colours for 256 within the tolerance: no palette picture; the PNG is the full-colour
    // picture.
    void tooManyColoursStayInFullColour()
    {
        const QImage image = noise();
        QVERIFY(colourCount(image) > 4000);
        QVERIFY(paletteImage(image).isNull());
        const QImage back = QImage::fromData(palettePng(image), "PNG");
        QCOMPARE(rgb32(back), image);
    }

    // Nothing to encode: a clear empty result, no crash.
    void nullImageGivesNothing()
    {
        QVERIFY(paletteImage(QImage()).isNull());
        QVERIFY(palettePng(QImage()).isEmpty());
    }
};

QTEST_MAIN(TestPalettePng)
#include "tst_palettepng.moc"
