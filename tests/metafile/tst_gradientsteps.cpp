// The steps of a gradient fill: as few as keep neighbouring colours within four levels per channel,
// never more than one a pixel, each with the gradient's colour at its middle.
#include "metafile/GradientSteps.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace numiva;

namespace {

QGradientStops twoStops(QColor from, QColor to)
{
    return {{0.0, from}, {1.0, to}};
}

int largestChange(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

class TestGradientSteps : public QObject {
    Q_OBJECT

private slots:
    void count_data()
    {
        QTest::addColumn<QGradientStops>("stops");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("pixels");
        QTest::addColumn<int>("count");
        const QGradientStops redToWhite = twoStops(QColor(255, 0, 0), Qt::white);
        // 255 levels in steps of at most 4: 64 steps.
        QTest::newRow("red to white, tall") << redToWhite << 0.0 << 1.0 << 200.0 << 64;
        QTest::newRow("red to white, 20 pixels: one a pixel") << redToWhite << 0.0 << 1.0 << 20.0 << 20;
        QTest::newRow("half of it: half the change") << redToWhite << 0.0 << 0.5 << 100.0 << 32;
        QTest::newRow("beyond the end: the end colour, one step") << redToWhite << 1.0 << 3.0 << 100.0 << 1;
        QTest::newRow("one colour") << twoStops(Qt::blue, Qt::blue) << 0.0 << 1.0 << 300.0 << 1;
        QTest::newRow("less than a pixel") << redToWhite << 0.0 << 1.0 << 0.3 << 1;
        // The steepest part decides: 255 levels over a tenth of the line.
        QTest::newRow("steep middle") << QGradientStops{{0.0, Qt::black}, {0.45, Qt::black}, {0.55, Qt::white}, {1.0, Qt::white}}
                                      << 0.0 << 1.0 << 5000.0 << 638;
    }

    void count()
    {
        QFETCH(QGradientStops, stops);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, pixels);
        QFETCH(int, count);
        QCOMPARE(GradientSteps(stops, from, to, pixels).count(), count);
    }

    // Neighbours differ by at most four levels where the steps are not limited by the pixels, the
    // first and last steps lie within half a step of the end colours, and the steps tile the stretch.
    void coloursAlongTheLine_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::newRow("red") << QColor(255, 0, 0);
        QTest::newRow("pink") << QColor(255, 196, 196);
        QTest::newRow("navy") << QColor(0, 0, 128);
        QTest::newRow("silver") << QColor(192, 192, 192);
    }

    void coloursAlongTheLine()
    {
        QFETCH(QColor, base);
        const GradientSteps steps(twoStops(base, Qt::white), 0.0, 1.0, 1000.0);
        QVERIFY(largestChange(steps.color(0), base.rgb()) <= 2);
        QVERIFY(largestChange(steps.color(steps.count() - 1), qRgb(255, 255, 255)) <= 2);
        for (int i = 1; i < steps.count(); ++i) {
            QVERIFY2(largestChange(steps.color(i - 1), steps.color(i)) <= GradientSteps::kLevels, qPrintable(QString::number(i)));
            QCOMPARE(steps.begin(i), steps.end(i - 1));
        }
        QCOMPARE(steps.begin(0), 0.0);
        QCOMPARE(steps.end(steps.count() - 1), 1.0);
    }

    void colorAt_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("before the start") << -0.5 << QColor(0, 0, 0);
        QTest::newRow("start") << 0.0 << QColor(0, 0, 0);
        QTest::newRow("a quarter: half way to the middle stop") << 0.25 << QColor(100, 0, 0);
        QTest::newRow("middle stop") << 0.5 << QColor(200, 0, 0);
        QTest::newRow("three quarters") << 0.75 << QColor(200, 100, 50);
        QTest::newRow("beyond the end") << 2.0 << QColor(200, 200, 100);
    }

    void colorAt()
    {
        QFETCH(double, t);
        QFETCH(QColor, colour);
        const QGradientStops stops{{0.0, QColor(0, 0, 0)}, {0.5, QColor(200, 0, 0)}, {1.0, QColor(200, 200, 100)}};
        QCOMPARE(QColor(GradientSteps::colorAt(stops, t)), colour);
    }
};

QTEST_MAIN(TestGradientSteps)
#include "tst_gradientsteps.moc"
