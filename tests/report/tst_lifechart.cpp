#include "engine/LifeGraph.h"
#include "report/LifeChart.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include "tests/support/TestSupport.h"

using namespace numiva;
using numiva::test::describe;
using numiva::test::saveScreenshot;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kButtonFace(212, 208, 200);
const QColor kDarkened(182, 178, 170);  // the button face less 0x1E1E1E

QVector<QPointF> linePoints(const std::vector<double>& values)
{
    QVector<QPointF> points;
    for (std::size_t i = 0; i < values.size(); ++i)
        points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));
    return points;
}

// Adds a person's life line and level line the way the report does; returns the person's colour.
QColor addPerson(LifeChart& chart, const QString& name, const CalendarDate& date)
{
    const std::string number = lifeNumber(date);
    LifeChart::LineSeries life;
    life.title = name;
    life.points = linePoints(liveGraphArray(number));
    life.pointsVisible = true;
    life.pointSize = 3;
    const QColor color = chart.attachSeries(life);

    LifeChart::LineSeries level;
    level.showInLegend = false;
    level.penStyle = Qt::DashLine;
    level.color = color;
    level.points = linePoints(levelGraphArray(number));
    chart.attachSeries(level);
    return color;
}

void addTwoPersons(LifeChart& chart)
{
    addPerson(chart, QStringLiteral("Анна"), {1985, 12, 25});
    addPerson(chart, QStringLiteral("Борис"), {1980, 3, 5});
}

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint pos)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint to)
{
    sendMouse(widget, QEvent::MouseButtonPress, button, from);
    sendMouse(widget, QEvent::MouseMove, button, (from + to) / 2);
    sendMouse(widget, QEvent::MouseMove, button, to);
    sendMouse(widget, QEvent::MouseButtonRelease, button, to);
}

}  // namespace

class TestLifeChart : public QObject {
    Q_OBJECT
private slots:
    // The series come back as attached, with the colour the chart gave them.
    void seriesAsAttached()
    {
        LifeChart chart;
        chart.setChartColor(kButtonFace);
        addTwoPersons(chart);
        QCOMPARE(chart.seriesCount(), 4);

        const LifeChart::LineSeries life = chart.series(0);
        QCOMPARE(life.title, QStringLiteral("Анна"));
        QCOMPARE(life.points, linePoints({0, 4, 9, 8, 6, 3, 2, 0}));
        QCOMPARE(life.penStyle, Qt::SolidLine);
        QVERIFY(life.showInLegend);
        QVERIFY(life.pointsVisible);
        QCOMPARE(life.pointSize, 3);
        QCOMPARE(life.color, std::optional<QColor>(kRed));

        const LifeChart::LineSeries level = chart.series(1);
        QCOMPARE(level.penStyle, Qt::DashLine);
        QVERIFY(!level.showInLegend);
        QVERIFY(!level.pointsVisible);
        QCOMPARE(level.color, std::optional<QColor>(kRed));
        QCOMPARE(level.points.size(), 8);
        QCOMPARE(level.points.first(), QPointF(0, 32.0 / 7));

        QCOMPARE(chart.seriesColor(2), kGreen);
        QCOMPARE(chart.series(3).points.last(), QPointF(60, 6));

        // Only the life lines are listed, in the order attached.
        QCOMPARE(chart.legend->itemCount(), 2);
        QCOMPARE(chart.legend->item(0), chart.legend->itemWithPlottable(chart.plottable(0)));
        QCOMPARE(chart.legend->item(1), chart.legend->itemWithPlottable(chart.plottable(2)));

        QVERIFY(!chart.series(4).color.has_value());
        QVERIFY(!chart.seriesColor(-1).isValid());
    }

    // The axes are scaled to the data, also after a rebuild with other persons.
    void axesFollowTheData()
    {
        LifeChart chart;
        addTwoPersons(chart);
        QCOMPARE(chart.xAxis->range(), QCPRange(0, 70));
        QCOMPARE(chart.yAxis->range(), QCPRange(0, 9));
        chart.freeAllSeries();
        addPerson(chart, QStringLiteral("Вера"), {2000, 1, 1});  // 202000: 0 2 0 2 0 0 0
        QCOMPARE(chart.xAxis->range(), QCPRange(0, 60));
        QCOMPARE(chart.yAxis->range(), QCPRange(0, 2));
    }

    // The background runs from the end colour along the top edge to the start colour along the
    // bottom edge, so the chart is darker at the top.
    void backgroundDarkerAtTop()
    {
        LifeChart chart;
        addTwoPersons(chart);
        QVERIFY(qGray(chart.gradientEndColor().rgb()) < qGray(chart.gradientStartColor().rgb()));
        {
            const QImage image = chart.picture().toImage();
            const QColor top(image.pixel(3, 1));
            const QColor bottom(image.pixel(3, image.height() - 2));
            QVERIFY2(qGray(top.rgb()) < qGray(bottom.rgb()), qPrintable(describe(top) + " / " + describe(bottom)));
        }
        // The window's own end colour replaces the design one.
        chart.setGradientStartColor(kButtonFace);
        chart.setGradientEndColor(kDarkened);
        QCOMPARE(chart.gradientEndColor(), kDarkened);
        const QImage image = chart.picture().toImage();
        const QColor top(image.pixel(3, 0));
        const QColor bottom(image.pixel(3, image.height() - 1));
        QVERIFY2(qAbs(top.red() - kDarkened.red()) <= 2 && qAbs(top.blue() - kDarkened.blue()) <= 2,
                 qPrintable(describe(top)));
        QVERIFY2(qAbs(bottom.red() - kButtonFace.red()) <= 2 && qAbs(bottom.blue() - kButtonFace.blue()) <= 2,
                 qPrintable(describe(bottom)));
        // The plot rectangle is not filled: the gradient shows inside it as well.
        const QRect plot = chart.axisRect()->rect();
        const QColor insideTop(image.pixel(plot.center().x(), plot.top() + 3));
        const QColor insideBottom(image.pixel(plot.center().x() + 1, plot.bottom() - 3));
        QVERIFY2(insideTop != QColor(Qt::white) && qGray(insideTop.rgb()) < qGray(insideBottom.rgb()),
                 qPrintable(describe(insideTop) + " / " + describe(insideBottom)));
    }

    // Hiding the legend gives its room to the plot; showing it brings it back 15 px from the
    // plot, its top at 10 % of the chart height.
    void legendShownAndHidden()
    {
        LifeChart chart;
        chart.resize(400, 250);
        addTwoPersons(chart);
        QVERIFY(chart.legendVisible());
        const QSize size = chart.picture().size();
        const QRect legendRect = chart.legend->outerRect();
        const QRect plotWithLegend = chart.axisRect()->rect();
        QCOMPARE(legendRect.left() - (plotWithLegend.right() + 1), 15);
        QVERIFY2(qAbs(legendRect.top() - size.height() * 0.10) <= 1.0, qPrintable(QString::number(legendRect.top())));
        QVERIFY(legendRect.right() < size.width());
        QVERIFY(chart.legend->visible());

        chart.setLegendVisible(false);
        QVERIFY(!chart.legendVisible());
        QVERIFY(!chart.legend->visible());
        const QImage hidden = chart.picture().toImage();
        const QRect plotWithoutLegend = chart.axisRect()->rect();
        QVERIFY2(plotWithoutLegend.right() > legendRect.right() - 5,
                 qPrintable(QStringLiteral("%1 vs %2").arg(plotWithoutLegend.right()).arg(legendRect.right())));
        // Where the legend's white box was, the plot now shows the background.
        QVERIFY(QColor(hidden.pixel(legendRect.center())) != QColor(Qt::white));

        chart.setLegendVisible(true);
        const QImage shown = chart.picture().toImage();
        QCOMPARE(chart.axisRect()->rect(), plotWithLegend);
        QCOMPARE(chart.legend->outerRect(), legendRect);
        QCOMPARE(QColor(shown.pixel(legendRect.right() - 2, legendRect.bottom() - 2)), QColor(Qt::white));
    }

    // With no person ticked the legend stays switched on, but an empty legend draws no box.
    void emptyLegendDrawsNothing()
    {
        LifeChart chart;
        addTwoPersons(chart);
        chart.picture();
        const int plotRightWithLegend = chart.axisRect()->rect().right();
        chart.freeAllSeries();
        QVERIFY(chart.legendVisible());
        chart.picture();
        QVERIFY(!chart.legend->visible());
        QVERIFY(chart.axisRect()->rect().right() > plotRightWithLegend + 30);
        addTwoPersons(chart);
        chart.picture();
        QVERIFY(chart.legend->visible());
        QCOMPARE(chart.axisRect()->rect().right(), plotRightWithLegend);
    }

    // The picture follows the chart's current size: one pixel less each way.
    void pictureFollowsSize_data()
    {
        QTest::addColumn<QSize>("chartSize");
        QTest::newRow("design") << QSize(361, 220);
        QTest::newRow("taller") << QSize(361, 300);
        QTest::newRow("wider") << QSize(640, 221);
        QTest::newRow("tiny") << QSize(1, 1);
    }
    void pictureFollowsSize()
    {
        QFETCH(QSize, chartSize);
        LifeChart chart;
        chart.resize(chartSize);
        addTwoPersons(chart);
        const ReportPicture picture = chart.picture();
        const QSize expected = (chartSize - QSize(1, 1)).expandedTo(QSize(1, 1));
        QCOMPARE(picture.size(), expected);
        QCOMPARE(picture.toImage().size(), expected);
        QVERIFY(!picture.isNull());
    }

    // Point marks at the edge of the plot rectangle are drawn whole, also outside it.
    void edgeMarksAreNotClipped()
    {
        LifeChart chart;
        chart.setLegendVisible(false);
        addPerson(chart, QStringLiteral("Анна"), {1985, 12, 25});  // first point (0, 0): the corner
        const QImage image = chart.picture().toImage();
        const QPoint corner(qRound(chart.xAxis->coordToPixel(0)), qRound(chart.yAxis->coordToPixel(0)));
        const QRect plot = chart.axisRect()->rect();
        int redOutside = 0;
        for (int y = corner.y() - 2; y <= corner.y() + 2; ++y)
            for (int x = corner.x() - 2; x <= corner.x() + 2; ++x)
                if (!plot.contains(x, y) && QColor(image.pixel(x, y)) == kRed)
                    ++redOutside;
        QVERIFY2(redOutside >= 2, qPrintable(QString::number(redOutside)));
    }

    // Left-drag down and to the right zooms into the rectangle, a drag back up and to the left
    // restores the data range, right-drag moves the view.
    void mouseZoomAndPan()
    {
        LifeChart chart;
        chart.resize(400, 300);
        addTwoPersons(chart);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.replot();
        const QCPRange fullX = chart.xAxis->range();
        const QCPRange fullY = chart.yAxis->range();
        const QRect plot = chart.axisRect()->rect();

        const QPoint from(qRound(chart.xAxis->coordToPixel(10)), qRound(chart.yAxis->coordToPixel(8)));
        const QPoint to(qRound(chart.xAxis->coordToPixel(30)), qRound(chart.yAxis->coordToPixel(2)));
        drag(&chart, Qt::LeftButton, from, to);
        chart.replot();
        QVERIFY2(qAbs(chart.xAxis->range().lower - 10) < 0.5 && qAbs(chart.xAxis->range().upper - 30) < 0.5,
                 qPrintable(QStringLiteral("%1..%2").arg(chart.xAxis->range().lower).arg(chart.xAxis->range().upper)));
        QVERIFY(qAbs(chart.yAxis->range().lower - 2) < 0.2 && qAbs(chart.yAxis->range().upper - 8) < 0.2);

        // Right-drag by a quarter of the plot width to the right shows what lay further left.
        const QCPRange zoomedX = chart.xAxis->range();
        const QCPRange zoomedY = chart.yAxis->range();
        const QPoint centre = plot.center();
        drag(&chart, Qt::RightButton, centre, centre + QPoint(plot.width() / 4, 0));
        chart.replot();
        QVERIFY(qAbs(chart.xAxis->range().size() - zoomedX.size()) < 1e-9);
        QVERIFY(qAbs(chart.xAxis->range().lower - (zoomedX.lower - zoomedX.size() / 4)) < 0.2);
        QVERIFY(qAbs(chart.yAxis->range().lower - zoomedY.lower) < 1e-9);

        drag(&chart, Qt::LeftButton, centre, centre - QPoint(40, 30));
        QCOMPARE(chart.xAxis->range(), fullX);
        QCOMPARE(chart.yAxis->range(), fullY);

        // A click without movement changes nothing.
        drag(&chart, Qt::LeftButton, centre, centre);
        QCOMPARE(chart.xAxis->range(), fullX);
    }

    // Screenshots for a human to look at (only with NUMIVA_SCREENSHOT_DIR set).
    void screenshot()
    {
        LifeChart chart;
        chart.setGradientEndColor(kDarkened);
        chart.setGradientStartColor(kButtonFace);
        addTwoPersons(chart);
        const ReportPicture picture = chart.picture();
        QCOMPARE(picture.size(), QSize(360, 219));
        saveScreenshot(picture.toImage(), QStringLiteral("life-chart-two-persons.png"));
        saveScreenshot(picture.toImage(2), QStringLiteral("life-chart-two-persons-x2.png"));
        chart.replot();
        saveScreenshot(chart.grab().toImage(), QStringLiteral("life-chart-two-persons-screen.png"));

        chart.freeAllSeries();
        addPerson(chart, QStringLiteral("Анна"), {1985, 12, 25});
        chart.setLegendVisible(false);
        saveScreenshot(chart.picture().toImage(2), QStringLiteral("life-chart-one-person-x2.png"));
    }
};

QTEST_MAIN(TestLifeChart)
#include "tst_lifechart.moc"
