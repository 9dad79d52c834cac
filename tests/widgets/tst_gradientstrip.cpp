/*
 * Checks a widget that paints a horizontal ramp from a start colour to a stop colour as vertical
 * one-pixel bands. Also checks the static bandColor that gives one column's colour. Unless fixed,
 * the two colours follow the palette's Mid and Button roles. Child widgets placed over the strip
 * still draw normally. render grabs a widget into an RGB32 image. saveScreenshot writes that image
 * only when the screenshot directory variable is set.
 */
#include "widgets/GradientStrip.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace numiva;

namespace {

// grab paints the widget and its children into a pixmap. Converting to RGB32 makes pixelColor
// comparisons with opaque QColors exact.
QImage render(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void saveScreenshot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("NUMIVA_SCREENSHOT_DIR");
    // An unset or empty variable saves nothing, so normal runs write no files.
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name));
}

}  // namespace

class TestGradientStrip : public QObject {
    Q_OBJECT
private slots:
    void ramp_data()
    {
        // Each row gives a width and two end colours. The height is fixed at 19 in ramp.
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("start");
        QTest::addColumn<QColor>("stop");

        QTest::newRow("list header strip") << 191 << QColor(128, 128, 128) << QColor(240, 240, 240);
        QTest::newRow("About box strip") << 278 << QColor(0, 0, 128) << QColor(212, 208, 200);
        QTest::newRow("falling channels") << 100 << QColor(250, 200, 10) << QColor(5, 30, 220);
        // Width 2 has only the two end columns, so the halfway check below is skipped for it.
        QTest::newRow("two columns") << 2 << QColor(10, 20, 30) << QColor(200, 100, 50);
    }

    void ramp()
    {
        QFETCH(int, width);
        QFETCH(QColor, start);
        QFETCH(QColor, stop);

        GradientStrip strip;
        strip.setStartColor(start);
        strip.setStopColor(stop);
        strip.resize(width, 19);
        const QImage image = render(strip);
        QCOMPARE(image.size(), QSize(width, 19));
        saveScreenshot(image, QStringLiteral("gradientstrip-%1.png").arg(width));

        // Both ends are exact: column 0 is the start colour and the last column is the stop
        // colour, with no rounding.
        QCOMPARE(image.pixelColor(0, 0), start);
        QCOMPARE(image.pixelColor(width - 1, 0), stop);
        for (int x = 0; x < width; ++x) {
            // Every column is a single colour from top to bottom.
            const QColor top = image.pixelColor(x, 0);
            for (int y = 1; y < image.height(); ++y)
                QCOMPARE(image.pixelColor(x, y), top);  // vertical bands
            if (x == 0)
                continue;
            // Every channel moves steadily from start to stop, never back.
            const QColor left = image.pixelColor(x - 1, 0);
            // A channel may hold or move toward to, but never step back or pass it. For example,
            // red from 250 to 5 must be less than or equal to the previous column and at least 5.
            // When from equals to, the channel must stay constant.
            auto steady = [](int before, int now, int from, int to) {
                return from <= to ? (now >= before && now <= to) : (now <= before && now >= to);
            };
            QVERIFY2(steady(left.red(), top.red(), start.red(), stop.red()), qPrintable(QString::number(x)));
            QVERIFY2(steady(left.green(), top.green(), start.green(), stop.green()), qPrintable(QString::number(x)));
            QVERIFY2(steady(left.blue(), top.blue(), start.blue(), stop.blue()), qPrintable(QString::number(x)));
        }
        // Half way across, half way between the colours.
        if (width > 2) {
            // For width 100 this reads column 49. For the falling channels row, the expected red
            // is (250 + 5) / 2 = 127, allowed to be off by 2.
            const QColor middle = image.pixelColor((width - 1) / 2, 0);
            QVERIFY(qAbs(middle.red() - (start.red() + stop.red()) / 2) <= 2);
            QVERIFY(qAbs(middle.blue() - (start.blue() + stop.blue()) / 2) <= 2);
        }
    }

    void bandColor_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("expected");

        // From black to (255, 100, 0).
        QTest::newRow("left edge") << 0 << 256 << QColor(0, 0, 0);
        QTest::newRow("one step in") << 1 << 256 << QColor(1, 0, 0);
        // With width 3, x = 1 is halfway: red 127.5 rounds up to 128, and green is exactly 50.
        QTest::newRow("rounded half up") << 1 << 3 << QColor(128, 50, 0);
        QTest::newRow("right edge") << 255 << 256 << QColor(255, 100, 0);
        // With width 1 there is no second column, so the only column takes the start colour.
        QTest::newRow("single column is the start") << 0 << 1 << QColor(0, 0, 0);
    }

    void bandColor()
    {
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(QColor, expected);
        QCOMPARE(GradientStrip::bandColor(QColor(0, 0, 0), QColor(255, 100, 0), x, width), expected);
    }

    void defaultsFollowThePalette()
    {
        GradientStrip strip;
        strip.resize(50, 10);
        // With neither colour fixed, the left end shows Mid and the right end shows Button.
        QPalette palette = strip.palette();
        palette.setColor(QPalette::Mid, QColor(100, 110, 120));
        palette.setColor(QPalette::Button, QColor(230, 220, 210));
        strip.setPalette(palette);
        QImage image = render(strip);
        QCOMPARE(image.pixelColor(0, 5), QColor(100, 110, 120));
        QCOMPARE(image.pixelColor(49, 5), QColor(230, 220, 210));

        // A later palette change is followed.
        palette.setColor(QPalette::Mid, QColor(20, 40, 60));
        strip.setPalette(palette);
        image = render(strip);
        QCOMPARE(image.pixelColor(0, 5), QColor(20, 40, 60));
        QCOMPARE(strip.startColor(), QColor(20, 40, 60));

        // A fixed colour wins over the palette until it is reset.
        strip.setStopColor(QColor(1, 2, 3));
        QCOMPARE(render(strip).pixelColor(49, 5), QColor(1, 2, 3));
        strip.resetStopColor();
        QCOMPARE(render(strip).pixelColor(49, 5), QColor(230, 220, 210));
    }

    void labelOverTheStripStaysReadable()
    {
        QWidget host;
        host.resize(278, 19);
        auto* strip = new GradientStrip(&host);
        // Both ends are the same navy, so any pixel that is not navy must come from the label
        // text.
        strip->setStartColor(QColor(0, 0, 128));
        strip->setStopColor(QColor(0, 0, 128));
        strip->setGeometry(0, 0, 278, 19);
        auto* label = new QLabel(QStringLiteral("Правом использования данной копии обладает:"), &host);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        label->move(9, 2);

        const QImage image = render(host);
        int textPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                textPixels += image.pixelColor(x, y) != QColor(0, 0, 128);
        QVERIFY(textPixels > 50);
        // Around the label the strip shows through.
        QCOMPARE(image.pixelColor(277, 18), QColor(0, 0, 128));
    }
};

QTEST_MAIN(TestGradientStrip)
#include "tst_gradientstrip.moc"
