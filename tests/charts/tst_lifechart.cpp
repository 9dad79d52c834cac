#include "charts/LifeChart.h"
#include "engine/LifeGraph.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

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

// Shows the chart on screen at the given size; false when it was not shown.
bool showAt(LifeChart& chart, QSize size)
{
    chart.resize(size);
    chart.show();
    return QTest::qWaitForWindowExposed(&chart);
}

// The chart as the main window has it at its start-up size.
const QSize kStartUpChart(361, 220);

// count different full names (surname, first name, patronymic), as people really are called.
QStringList realisticNames(int count)
{
    static const QStringList surnames = {
        QStringLiteral("Иванова"), QStringLiteral("Петров"), QStringLiteral("Смирнова"), QStringLiteral("Кузнецов"),
        QStringLiteral("Попова"), QStringLiteral("Васильев"), QStringLiteral("Соколова"), QStringLiteral("Михайлов"),
        QStringLiteral("Новикова"), QStringLiteral("Фёдоров")};
    static const QStringList given = {
        QStringLiteral("Александра Константиновна"), QStringLiteral("Борис Николаевич"),
        QStringLiteral("Екатерина Владимировна"), QStringLiteral("Дмитрий Сергеевич")};
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name = surnames.at(i % surnames.size()) + QLatin1Char(' ') + given.at(i / surnames.size() % given.size());
        if (i >= surnames.size() * given.size())
            name += QLatin1Char(' ') + QString::number(i);
        names.append(name);
    }
    return names;
}

// Adds a person per name with different birth dates; returns the colours they got.
QList<QColor> addPersons(LifeChart& chart, const QStringList& names)
{
    QList<QColor> colors;
    for (int i = 0; i < names.size(); ++i)
        colors.append(addPerson(chart, names.at(i), {1930 + i % 90, 1 + i % 12, 1 + i % 28}));
    return colors;
}

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 40 && qAbs(a.green() - b.green()) <= 40 && qAbs(a.blue() - b.blue()) <= 40;
}

// How a chart drawn at size holds its legend: the plot keeps half of the width and its full
// height, the legend and every entry lie inside the chart without overlapping, every name reads
// whole or shortened with "…", and the drawing shows each entry's colour sample and text.
void checkLegend(const LifeChart::DrawnLayout& drawn, const QImage& image, const QStringList& names,
                 const QList<QColor>& colors, int plotHeightWithoutLegend)
{
    const QSize size = drawn.size;
    const QRect chartRect(QPoint(0, 0), size);
    QCOMPARE(image.size(), size);
    QVERIFY2(drawn.plot.width() * 2 >= size.width(),
             qPrintable(QStringLiteral("plot %1 px of %2").arg(drawn.plot.width()).arg(size.width())));
    QCOMPARE(drawn.plot.height(), plotHeightWithoutLegend);
    QVERIFY2(!drawn.legend.isEmpty() && chartRect.contains(drawn.legend),
             qPrintable(QStringLiteral("legend %1,%2 %3x%4 in %5x%6").arg(drawn.legend.x()).arg(drawn.legend.y())
                            .arg(drawn.legend.width()).arg(drawn.legend.height()).arg(size.width()).arg(size.height())));
    QVERIFY(drawn.legend.left() > drawn.plot.right());
    QCOMPARE(drawn.entries.size(), names.size());
    QVERIFY(drawn.noteText.isEmpty());
    for (int i = 0; i < drawn.entries.size(); ++i) {
        const QRect entry = drawn.entries.at(i);
        const QString shown = drawn.entryTexts.at(i);
        QVERIFY2(drawn.legend.contains(entry), qPrintable(names.at(i)));
        for (int j = i + 1; j < drawn.entries.size(); ++j)
            QVERIFY2(!entry.intersects(drawn.entries.at(j)), qPrintable(names.at(i) + " / " + names.at(j)));
        // The name whole, or its first letters (four at least) and "…".
        if (shown != names.at(i)) {
            QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() >= 5 && names.at(i).startsWith(shown.chopped(1)),
                     qPrintable(shown));
        }
        QCOMPARE(drawn.entryColors.at(i), colors.at(i));
        // The colour sample at the entry's left end and dark text pixels right of it.
        int sample = 0;
        int text = 0;
        for (int y = entry.top(); y <= entry.bottom(); ++y) {
            for (int x = entry.left(); x <= entry.right(); ++x) {
                const QColor pixel(image.pixel(x, y));
                if (x < entry.left() + entry.height() && near(pixel, colors.at(i)))
                    ++sample;
                if (x > entry.left() + entry.height() && qGray(pixel.rgb()) < 110)
                    ++text;
            }
        }
        QVERIFY2(sample > 0, qPrintable(names.at(i) + ": no colour sample"));
        QVERIFY2(text > 0, qPrintable(names.at(i) + ": no text"));
    }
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
        chart.replot();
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
        const ChartPicture picture = chart.picture();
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

    // The wheel over the plot zooms about the pointer: a notch away from the user shows 1/1.25 of
    // each range with the value under the pointer kept there, a notch back restores the view, and
    // Home shows everything. Outside the plot the wheel is left to the window.
    void wheelZoomsAboutThePointer()
    {
        LifeChart chart;
        chart.resize(400, 300);
        addTwoPersons(chart);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.replot();
        const QCPRange fullX = chart.xAxis->range();
        const QCPRange fullY = chart.yAxis->range();
        const QPointF at(chart.xAxis->coordToPixel(20), chart.yAxis->coordToPixel(4));
        const auto turn = [&](QPointF pos, int delta) {
            QWheelEvent wheel(pos, chart.mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&chart, &wheel);
            chart.replot();
            return wheel.isAccepted();
        };
        QVERIFY(turn(at, 120));
        QVERIFY(qAbs(chart.xAxis->range().size() - fullX.size() / 1.25) < 1e-9);
        QVERIFY(qAbs(chart.yAxis->range().size() - fullY.size() / 1.25) < 1e-9);
        QVERIFY(qAbs(chart.xAxis->pixelToCoord(at.x()) - 20) < 1e-6);
        QVERIFY(qAbs(chart.yAxis->pixelToCoord(at.y()) - 4) < 1e-6);
        QVERIFY(turn(at, -120));
        QVERIFY(qAbs(chart.xAxis->range().lower - fullX.lower) < 1e-9);
        QVERIFY(qAbs(chart.xAxis->range().upper - fullX.upper) < 1e-9);

        QVERIFY(turn(at, 240));
        QTest::keyClick(&chart, Qt::Key_Home);
        QCOMPARE(chart.xAxis->range(), fullX);
        QCOMPARE(chart.yAxis->range(), fullY);

        const QPointF outside(chart.axisRect()->rect().left() - 5, at.y());
        QVERIFY(!turn(outside, 120));
        QCOMPARE(chart.xAxis->range(), fullX);
    }

    // A hundred thousand ticked persons: their lines come in one run and are painted into one image
    // instead of a graph each; the lines show on screen and in the picture, the legend lists what
    // fits and counts the rest, the spoken text is bounded. Back below the limit, each line is a
    // graph again, with its colour.
    void hundredThousandPersons()
    {
        constexpr int kPersons = 100000;
        LifeChart chart;
        QVERIFY(showAt(chart, QSize(800, 400)));
        QList<LifeChart::LineSeries> lines;
        lines.reserve(2 * kPersons);
        for (int i = 0; i < kPersons; ++i) {
            LifeChart::LineSeries life;
            life.title = QStringLiteral("Персона %1").arg(i + 1);
            life.points = linePoints({0, double(i % 10), 9, 3});
            life.pointsVisible = true;
            life.color = i % 2 == 0 ? kRed : kGreen;
            LifeChart::LineSeries level;
            level.showInLegend = false;
            level.penStyle = Qt::DashLine;
            level.points = linePoints({3, 3, 3, 3});
            level.color = life.color;
            lines << life << level;
        }
        chart.insertSeries(0, lines);
        chart.replot();
        QCOMPARE(chart.seriesCount(), 2 * kPersons);
        QVERIFY(chart.linesPainted());
        const LegendPlan plan = chart.legendPlan();
        QVERIFY(plan.hidden > 0);
        QCOMPARE(plan.shown + plan.hidden, kPersons);
        QVERIFY(chart.legendNote());
        QCOMPARE(chart.legendNote()->text(), legendMoreText(plan.hidden));
        // No graph per line: only the legend's samples are plottables.
        QCOMPARE(chart.plottableCount(), plan.shown);
        QCOMPARE(chart.xAxis->range(), QCPRange(0, 30));
        QCOMPARE(chart.yAxis->range(), QCPRange(0, 9));

        const QRect plot = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
        const auto linePixels = [](const QImage& image, const QRect& area, const QColor& color) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    n += QColor(image.pixel(x, y)) == color ? 1 : 0;
            return n;
        };
        const QImage screen = chart.grab().toImage();
        QVERIFY(linePixels(screen, plot, kRed) > 100);
        QVERIFY(linePixels(screen, plot, kGreen) > 100);
        const ChartPicture picture = chart.picture();
        QCOMPARE(picture.size(), QSize(799, 399));
        QVERIFY(linePixels(picture.toImage(), chart.pictureLayout().plot.adjusted(1, 1, -1, -1), kGreen) > 100);

        const QStringList spoken = chart.spokenText().split(u'\n');
        QCOMPARE(spoken.size(), LifeChartSpeech::kSpokenPersons + 1);
        QCOMPARE(spoken.constLast(), LifeChartSpeech::moreText(kPersons - LifeChartSpeech::kSpokenPersons));

        // Down to five persons in one step.
        chart.removeSeries(0, 2 * kPersons - 10);
        chart.replot();
        QVERIFY(!chart.linesPainted());
        QCOMPARE(chart.seriesCount(), 10);
        QCOMPARE(chart.plottableCount(), 10);
        QCOMPARE(chart.series(0).title, QStringLiteral("Персона 99996"));
        QCOMPARE(chart.seriesColor(1), kGreen);
        QCOMPARE(chart.legendEntries().size(), 5);
        QCOMPARE(chart.legendEntries().constFirst()->color(), kGreen);
    }

    // Lines appended one run after another to painted lines widen the axes as appended graphs do
    // (a zoom stays, the new line comes into view); a run in the middle fits the axes to all lines.
    void appendingToPaintedLines()
    {
        LifeChart chart;
        chart.resize(600, 300);
        QList<LifeChart::LineSeries> lines;
        for (int i = 0; i < LifeChart::kGraphLimit / 2 + 1; ++i) {
            LifeChart::LineSeries life;
            life.title = QStringLiteral("П%1").arg(i);
            life.points = linePoints({0, 5, 9});
            LifeChart::LineSeries level;
            level.showInLegend = false;
            level.points = linePoints({4, 4, 4});
            lines << life << level;
        }
        chart.insertSeries(0, lines);
        QVERIFY(chart.linesPainted());
        QCOMPARE(chart.xAxis->range(), QCPRange(0, 20));
        QCOMPARE(chart.yAxis->range(), QCPRange(0, 9));
        chart.xAxis->setRange(5, 10);  // a zoom
        LifeChart::LineSeries longer;
        longer.title = QStringLiteral("Долгая");
        longer.points = linePoints({0, 1, 2, 3, 4, 5});
        chart.attachSeries(longer);
        QCOMPARE(chart.xAxis->range(), QCPRange(0, 50));
        QCOMPARE(chart.yAxis->range(), QCPRange(0, 9));
        LifeChart::LineSeries high;
        high.points = {QPointF(0, 12)};
        chart.insertSeries(0, high);
        QCOMPARE(chart.xAxis->range(), QCPRange(0, 50));
        QCOMPARE(chart.yAxis->range(), QCPRange(0, 12));
    }

    // Whatever the names and however many persons are ticked, the plot keeps half of the chart's
    // width and its full height and the legend lists every person inside the chart: on screen at
    // the start-up size and larger, and in the report's picture.
    void legendHoldsAnyList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QSize>("size");
        const QString fifty = QStringLiteral("Константинопольская-Преображенская Александра Влад");
        QCOMPARE(fifty.size(), 50);
        const QString fiftyToo = QStringLiteral("Сидоренко-Преображенский Константин Владимирович!!");
        QCOMPARE(fiftyToo.size(), 50);
        const QStringList cases[] = {{fifty},
                                     {fifty, fiftyToo},
                                     {QStringLiteral("Иванова Александра Константиновна"), QStringLiteral("Анна")},
                                     {QStringLiteral("Анна")},
                                     realisticNames(9),
                                     realisticNames(20),
                                     realisticNames(40)};
        const char* caseNames[] = {"one 50-character name", "two 50-character names", "realistic name",
                                   "1 person", "9 persons", "20 persons", "40 persons"};
        const QSize sizes[] = {kStartUpChart, QSize(640, 300), QSize(1100, 480)};
        const char* sizeNames[] = {"start-up", "larger", "maximised"};
        for (int c = 0; c < 7; ++c)
            for (int z = 0; z < 3; ++z)
                QTest::addRow("%s, %s", caseNames[c], sizeNames[z]) << cases[c] << sizes[z];
    }
    void legendHoldsAnyList()
    {
        QFETCH(QStringList, names);
        QFETCH(QSize, size);
        LifeChart chart;
        QVERIFY(showAt(chart, size));
        const QList<QColor> colors = addPersons(chart, names);

        // The plot's height without a legend, for comparison.
        chart.setLegendVisible(false);
        chart.replot();
        const int screenHeight = chart.axisRect()->rect().height();
        chart.picture();
        const int pictureHeight = chart.pictureLayout().plot.height();
        chart.setLegendVisible(true);

        chart.replot();
        checkLegend(chart.drawnLayout(), chart.grab().toImage(), names, colors, screenHeight);
        const ChartPicture picture = chart.picture();
        checkLegend(chart.pictureLayout(), picture.toImage(), names, colors, pictureHeight);
    }

    // Names that have room in the legend are never shortened: every entry shows its whole name,
    // on screen and in the picture, and the name's width as the screen draws it fits its room.
    void namesThatFitAreWhole_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QSize>("size");
        const QStringList writers{QStringLiteral("Антон Чехов"), QStringLiteral("Лев Толстой")};
        const QStringList poets{QStringLiteral("Михаил Лермонтов"), QStringLiteral("Анна")};
        QTest::newRow("Чехов, Толстой, larger") << writers << QSize(640, 300);
        QTest::newRow("Чехов, Толстой, maximised") << writers << QSize(1100, 480);
        QTest::newRow("Лермонтов, Анна, larger") << poets << QSize(640, 300);
        QTest::newRow("Лермонтов, Анна, maximised") << poets << QSize(1100, 480);
    }
    void namesThatFitAreWhole()
    {
        QFETCH(QStringList, names);
        QFETCH(QSize, size);
        LifeChart chart;
        QVERIFY(showAt(chart, size));
        addPersons(chart, names);
        chart.replot();
        QCOMPARE(chart.drawnLayout().entryTexts, names);
        const LegendPlan& plan = chart.legendPlan();
        for (const ChartLegendEntry* entry : chart.legendEntries()) {
            QVERIFY2(!entry->shortened(), qPrintable(entry->shownText()));
            const qreal drawn = QFontMetricsF(entry->font(), &chart).horizontalAdvance(entry->fullText());
            QVERIFY2(drawn <= plan.textWidth, qPrintable(QStringLiteral("%1: %2 > %3").arg(entry->fullText()).arg(drawn).arg(plan.textWidth)));
        }
        chart.picture();
        QCOMPARE(chart.pictureLayout().entryTexts, names);
    }

    // The same at the desktop's scalings of 125 %, 150 % and 200 %: the test runs itself with
    // QT_SCALE_FACTOR set, since the scale is fixed when the application starts.
    void namesThatFitAreWholeAtEveryScale_data()
    {
        QTest::addColumn<QString>("scale");
        for (const char* scale : {"1", "1.25", "1.5", "2"})
            QTest::newRow(scale) << QString::fromLatin1(scale);
    }
    void namesThatFitAreWholeAtEveryScale()
    {
        QFETCH(QString, scale);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("namesThatFitAreWhole")});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QString::fromUtf8(child.readAll())));
    }

    // A name shortened in the legend shows whole in a tool tip on screen.
    void shortenedNameInToolTip()
    {
        LifeChart chart;
        chart.resize(kStartUpChart);
        const QString name = QStringLiteral("Константинопольская-Преображенская Александра Влад");
        addPerson(chart, name, {1985, 12, 25});
        addPerson(chart, QStringLiteral("Анна"), {1980, 3, 5});
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.replot();
        const QList<ChartLegendEntry*> entries = chart.legendEntries();
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries[0]->shortened());
        QVERIFY(!entries[1]->shortened());

        const QPoint at = entries[0]->outerRect().center();
        QHelpEvent help(QEvent::ToolTip, at, chart.mapToGlobal(at));
        QApplication::sendEvent(&chart, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), name);

        // The whole name needs no tool tip.
        const QPoint short_ = entries[1]->outerRect().center();
        QHelpEvent none(QEvent::ToolTip, short_, chart.mapToGlobal(short_));
        QApplication::sendEvent(&chart, &none);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Hundreds of persons: the legend lists what fits and closes with one line that counts the
    // rest; it stays inside the chart, and the plot keeps half of the width.
    void legendCountsWhatDoesNotFit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("size");
        QTest::newRow("300 at start-up") << 300 << kStartUpChart;
        QTest::newRow("300, larger") << 300 << QSize(640, 300);
        QTest::newRow("1000, larger") << 1000 << QSize(640, 300);
    }
    void legendCountsWhatDoesNotFit()
    {
        QFETCH(int, count);
        QFETCH(QSize, size);
        LifeChart chart;
        QVERIFY(showAt(chart, size));
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(QStringLiteral("Персона %1").arg(i + 1));
        addPersons(chart, names);
        chart.replot();
        const LifeChart::DrawnLayout onScreen = chart.drawnLayout();
        chart.picture();
        for (const LifeChart::DrawnLayout& drawn : {onScreen, chart.pictureLayout()}) {
            const QRect chartRect(QPoint(0, 0), drawn.size);
            QVERIFY(drawn.plot.width() * 2 >= drawn.size.width());
            QVERIFY(chartRect.contains(drawn.legend));
            const int shown = static_cast<int>(drawn.entries.size());
            QVERIFY2(shown >= 10, qPrintable(QString::number(shown)));
            QVERIFY(shown < count);
            QCOMPARE(drawn.entryTexts.first(), QStringLiteral("Персона 1"));
            QCOMPARE(drawn.noteText, QStringLiteral("… и ещё %1").arg(count - shown));
            QVERIFY(drawn.legend.contains(drawn.note));
            for (const QRect& entry : drawn.entries)
                QVERIFY(drawn.legend.contains(entry) && !entry.intersects(drawn.note));
        }
    }

    // Screenshots for a human to look at (only with NUMIVA_SCREENSHOT_DIR set).
    void screenshot()
    {
        LifeChart chart;
        chart.setGradientEndColor(kDarkened);
        chart.setGradientStartColor(kButtonFace);
        addTwoPersons(chart);
        const ChartPicture picture = chart.picture();
        QCOMPARE(picture.size(), QSize(360, 219));
        saveScreenshot(picture.toImage(), QStringLiteral("life-chart-two-persons.png"));
        saveScreenshot(picture.toImage(2), QStringLiteral("life-chart-two-persons-x2.png"));
        chart.replot();
        saveScreenshot(chart.grab().toImage(), QStringLiteral("life-chart-two-persons-screen.png"));

        chart.freeAllSeries();
        addPerson(chart, QStringLiteral("Анна"), {1985, 12, 25});
        chart.setLegendVisible(false);
        saveScreenshot(chart.picture().toImage(2), QStringLiteral("life-chart-one-person-x2.png"));

        // Long names and many persons at the start-up size.
        chart.setLegendVisible(true);
        for (const int count : {2, 20, 40, 300}) {
            chart.freeAllSeries();
            QStringList names = count == 300 ? QStringList() : realisticNames(count);
            for (int i = 0; names.size() < count; ++i)
                names.append(QStringLiteral("Персона %1").arg(i + 1));
            if (count == 2)
                names = {QStringLiteral("Иванова Александра Константиновна"),
                         QStringLiteral("Константинопольская-Преображенская Александра Влад")};
            addPersons(chart, names);
            chart.replot();
            saveScreenshot(chart.grab().toImage(), QStringLiteral("life-chart-legend-%1-screen.png").arg(count));
            saveScreenshot(chart.picture().toImage(2), QStringLiteral("life-chart-legend-%1-x2.png").arg(count));
        }
    }
};

QTEST_MAIN(TestLifeChart)
#include "tst_lifechart.moc"
