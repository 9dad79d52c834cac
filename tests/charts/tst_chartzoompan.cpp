// The life chart's mouse gesture on its own: which drags zoom, show everything again, or pan, and
// where a pan puts the ranges.

#include "charts/ChartZoomPan.h"

#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestChartZoomPan)
#include "tst_chartzoompan.moc"
