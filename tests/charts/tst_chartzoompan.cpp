// The life chart's mouse gesture on its own: which drags zoom, show everything again, or pan, and
// where a pan puts the ranges.

#include "charts/ChartZoomPan.h"

#include <QTest>

#include <cmath>

using namespace numiva;

Q_DECLARE_METATYPE(numiva::ChartZoomPan::Release)

namespace {

const QRect kPlot(10, 10, 200, 100);
const ChartZoomPan::Ranges kRanges{QCPRange(0, 100), QCPRange(0, 50)};

}  // namespace

class TestChartZoomPan : public QObject {
    Q_OBJECT
private slots:
    void leftDrag_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<ChartZoomPan::Release>("release");
        QTest::newRow("down and right: zoom") << QPoint(50, 20) << QPoint(120, 80) << ChartZoomPan::Release::ZoomInto;
        QTest::newRow("just long enough") << QPoint(50, 20) << QPoint(53, 23) << ChartZoomPan::Release::ZoomInto;
        QTest::newRow("too short") << QPoint(50, 20) << QPoint(52, 22) << ChartZoomPan::Release::Nothing;
        QTest::newRow("up and left: show all") << QPoint(120, 80) << QPoint(50, 20) << ChartZoomPan::Release::ShowAll;
        QTest::newRow("down and left: nothing") << QPoint(120, 20) << QPoint(50, 80) << ChartZoomPan::Release::Nothing;
        QTest::newRow("up and right: nothing") << QPoint(50, 80) << QPoint(120, 20) << ChartZoomPan::Release::Nothing;
    }

    void leftDrag()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(ChartZoomPan::Release, release);
        ChartZoomPan gesture;
        QVERIFY(gesture.press(from, Qt::LeftButton, kPlot, kRanges));
        QVERIFY(gesture.zooming());
        QCOMPARE(gesture.band(to), QRect(from, to).normalized());
        QRect area;
        QCOMPARE(gesture.release(to, Qt::LeftButton, &area), release);
        if (release == ChartZoomPan::Release::ZoomInto)
            QCOMPARE(area, QRect(from, to));
        QVERIFY(!gesture.zooming());
    }

    // Pressing outside the plot, or with the middle button, is not the gesture's; nor is the
    // release of another button than the one that started it.
    void notTheGesture()
    {
        ChartZoomPan gesture;
        QVERIFY(!gesture.press(QPoint(5, 5), Qt::LeftButton, kPlot, kRanges));
        QVERIFY(!gesture.press(QPoint(50, 50), Qt::MiddleButton, kPlot, kRanges));
        QCOMPARE(gesture.release(QPoint(60, 60), Qt::LeftButton, nullptr), ChartZoomPan::Release::NotMine);
        QVERIFY(gesture.press(QPoint(50, 50), Qt::LeftButton, kPlot, kRanges));
        QVERIFY(!gesture.press(QPoint(60, 60), Qt::RightButton, kPlot, kRanges));  // one drag at a time
        QCOMPARE(gesture.release(QPoint(60, 60), Qt::RightButton, nullptr), ChartZoomPan::Release::NotMine);
        QVERIFY(gesture.zooming());
    }

    // The data follow the pointer: 20 pixels to the right of a 200-pixel plot showing 0..100 moves
    // the range 10 to the left; 10 pixels down of a 100-pixel plot showing 0..50 moves it 5 up.
    void panFollowsThePointer()
    {
        ChartZoomPan gesture;
        QVERIFY(gesture.press(QPoint(100, 50), Qt::RightButton, kPlot, kRanges));
        QVERIFY(gesture.panning());
        const ChartZoomPan::Ranges moved = gesture.panned(QPoint(120, 60));
        QCOMPARE(moved.x.lower, -10.0);
        QCOMPARE(moved.x.upper, 90.0);
        QCOMPARE(moved.y.lower, 5.0);
        QCOMPARE(moved.y.upper, 55.0);
        QCOMPARE(gesture.release(QPoint(120, 60), Qt::RightButton, nullptr), ChartZoomPan::Release::Nothing);
        QVERIFY(!gesture.panning());
    }

    // One notch away from the user zooms in by 1.25 about the values under the pointer, which stay
    // under it; towards the user zooms out as much. kPlot shows 0..100 by 0..50 on 200 x 100 pixels.
    void wheelZoomsAboutThePointer_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<double>("notches");
        QTest::addColumn<double>("xLower");
        QTest::addColumn<double>("xUpper");
        QTest::addColumn<double>("yLower");
        QTest::addColumn<double>("yUpper");
        // The axes map y upwards from the plot's bottom row (109): the pointer at (110, 59) is over
        // x 50, y 25, the middle of both ranges.
        QTest::newRow("in at the centre") << QPointF(110, 59) << 1.0 << 10.0 << 90.0 << 5.0 << 45.0;
        QTest::newRow("out at the centre") << QPointF(110, 59) << -1.0 << -12.5 << 112.5 << -6.25 << 56.25;
        // At the left edge, halfway up: x 0 stays where it is.
        QTest::newRow("in at the left edge") << QPointF(10, 59) << 1.0 << 0.0 << 80.0 << 5.0 << 45.0;
        // Two notches at the bottom left corner (x 0, y 0): 1.25 squared.
        QTest::newRow("two notches in") << QPointF(10, 109) << 2.0 << 0.0 << 64.0 << 0.0 << 32.0;
        // A high-resolution wheel's half notch.
        QTest::newRow("half a notch") << QPointF(10, 109) << 0.5 << 0.0 << 100.0 / std::sqrt(1.25) << 0.0
                                      << 50.0 / std::sqrt(1.25);
    }

    void wheelZoomsAboutThePointer()
    {
        QFETCH(QPointF, pos);
        QFETCH(double, notches);
        const ChartZoomPan::Ranges zoomed = ChartZoomPan::wheeled(pos, notches, kPlot, kRanges);
        QTEST(zoomed.x.lower, "xLower");
        QTEST(zoomed.x.upper, "xUpper");
        QTEST(zoomed.y.lower, "yLower");
        QTEST(zoomed.y.upper, "yUpper");
    }

    // Outside the plot rectangle, or without a turn, the wheel changes nothing.
    void wheelOutsideThePlot()
    {
        for (const QPointF pos : {QPointF(5, 50), QPointF(210, 50), QPointF(50, 110), QPointF(50, 9)}) {
            const ChartZoomPan::Ranges same = ChartZoomPan::wheeled(pos, 1.0, kPlot, kRanges);
            QCOMPARE(same.x, kRanges.x);
            QCOMPARE(same.y, kRanges.y);
        }
        const ChartZoomPan::Ranges same = ChartZoomPan::wheeled(QPointF(50, 50), 0.0, kPlot, kRanges);
        QCOMPARE(same.x, kRanges.x);
    }

    // However far the wheel turns, a range stays between the smallest and the widest span; at a
    // limit the pointer's value still stays put.
    void wheelStopsAtTheLimits()
    {
        ChartZoomPan::Ranges ranges = kRanges;
        for (int i = 0; i < 200; ++i)
            ranges = ChartZoomPan::wheeled(QPointF(60, 35), 1.0, kPlot, ranges);
        QVERIFY(qAbs(ranges.x.size() - ChartZoomPan::kSmallestSpan) < 1e-9);
        QVERIFY(qAbs(ranges.y.size() - ChartZoomPan::kSmallestSpan) < 1e-9);
        QVERIFY(ranges.x.contains(25.0));  // the value under x = 60 from the start
        for (int i = 0; i < 400; ++i)
            ranges = ChartZoomPan::wheeled(QPointF(60, 35), -1.0, kPlot, ranges);
        QVERIFY(qAbs(ranges.x.size() - ChartZoomPan::kWidestSpan) < 1e-3);
        QVERIFY(qAbs(ranges.y.size() - ChartZoomPan::kWidestSpan) < 1e-3);
    }

    // A dragged zoom is held to the same limits, about the middle of what was dragged.
    void dragZoomLimits()
    {
        const QCPRange tiny = ChartZoomPan::limited(QCPRange(10.0, 10.0001));
        QVERIFY(qAbs(tiny.size() - ChartZoomPan::kSmallestSpan) < 1e-12);
        QVERIFY(qAbs(tiny.center() - 10.00005) < 1e-12);
        QCOMPARE(ChartZoomPan::limited(QCPRange(1, 2)), QCPRange(1, 2));
    }
};

QTEST_GUILESS_MAIN(TestChartZoomPan)
#include "tst_chartzoompan.moc"
