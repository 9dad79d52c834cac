// The life chart's lines as data: colours handed out as attaching one line after the other does,
// runs of lines inserted and removed in one step, the average after a listed line, the bounds.

#include "charts/LifeChartSeries.h"

#include <QTest>

using namespace numiva;

namespace {

const QColor kButtonFace(212, 208, 200);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);

// A person's two lines: the listed life line without a colour, the dashed level line with one.
QList<LifeChartSeries::Line> person(const QString& name, double average)
{
    LifeChartSeries::Line life;
    life.title = name;
    life.points = {QPointF(0, 0), QPointF(10, 4), QPointF(20, 9)};
    life.pointsVisible = true;
    LifeChartSeries::Line level;
    level.showInLegend = false;
    level.penStyle = Qt::DashLine;
    level.points = {QPointF(0, average), QPointF(10, average), QPointF(20, average)};
    return {life, level};
}

LifeChartSeries::Line coloured(const QString& name, const QColor& color)
{
    LifeChartSeries::Line line;
    line.title = name;
    line.color = color;
    return line;
}

}  // namespace

class TestLifeChartSeries : public QObject {
    Q_OBJECT
private slots:
    // A run takes the free colours in palette order, as lines attached one by one do; a line that
    // brings a colour keeps it and makes it taken.
    void runTakesFreeColoursInOrder()
    {
        LifeChartSeries series(kButtonFace, kSilver);
        LifeChartSeries::Line a;
        LifeChartSeries::Line b = coloured(QStringLiteral("b"), kGreen);
        LifeChartSeries::Line c;
        const QList<QColor> colors = series.insert(0, {a, b, c});
        QCOMPARE(colors, (QList<QColor>{kRed, kGreen, kYellow}));
        QCOMPARE(*series.at(2).color, kYellow);
        // Removing the red one frees red for the next line.
        series.remove(0, 1);
        QCOMPARE(series.insert(series.count(), {LifeChartSeries::Line()}), QList<QColor>{kRed});
    }

    // After the sixteenth colour every line is red; silver (the back colour) is never handed out.
    void paletteRunsOut()
    {
        LifeChartSeries series(kButtonFace, kSilver);
        const QList<QColor> colors = series.insert(0, QList<LifeChartSeries::Line>(17));
        QVERIFY(!colors.contains(kSilver));
        QCOMPARE(colors.at(14), QColor(0, 0, 0));  // black, the last of the fifteen free
        QCOMPARE(colors.at(15), kRed);
        QCOMPARE(colors.at(16), kRed);
    }

    // The chart's own colour is skipped too: a chart coloured yellow gives blue to the third line.
    void chartColourSkipped()
    {
        LifeChartSeries series(kYellow, kSilver);
        QCOMPARE(series.insert(0, QList<LifeChartSeries::Line>(3)), (QList<QColor>{kRed, kGreen, kBlue}));
    }

    // A run in the middle keeps the order; a removal of a run in the middle takes exactly it;
    // indices beyond the ends are clamped or ignored.
    void insertAndRemoveRuns()
    {
        LifeChartSeries series(kButtonFace, kSilver);
        series.insert(0, {coloured(QStringLiteral("a"), kRed), coloured(QStringLiteral("d"), kRed)});
        series.insert(1, {coloured(QStringLiteral("b"), kRed), coloured(QStringLiteral("c"), kRed)});
        series.insert(99, {coloured(QStringLiteral("e"), kRed)});
        QStringList titles;
        for (int i = 0; i < series.count(); ++i)
            titles.append(series.at(i).title);
        QCOMPARE(titles, QStringList({"a", "b", "c", "d", "e"}));
        series.remove(1, 3);
        QCOMPARE(series.count(), 2);
        QCOMPARE(series.at(1).title, QStringLiteral("e"));
        series.remove(1, 10);  // as many as there are
        QCOMPARE(series.count(), 1);
        series.remove(5, 1);
        series.remove(-1, 1);
        QCOMPARE(series.count(), 1);
        // Removing lines frees their colours: green comes before yellow again.
        series.clear();
        QCOMPARE(series.insert(0, QList<LifeChartSeries::Line>(1)), QList<QColor>{kRed});
    }

    // Listed lines are the life lines; each one's average is the level line after it.
    void listedAndAverages()
    {
        LifeChartSeries series(kButtonFace, kSilver);
        series.insert(0, person(QStringLiteral("Анна"), 4.5) + person(QStringLiteral("Борис"), 6));
        QCOMPARE(series.listedCount(), 2);
        QCOMPARE(series.listed(10), (QList<int>{0, 2}));
        QCOMPARE(series.listed(1), QList<int>{0});
        QCOMPARE(series.averageOf(0), std::optional<double>(4.5));
        QCOMPARE(series.averageOf(2), std::optional<double>(6.0));
        QCOMPARE(series.averageOf(1), std::nullopt);  // a level line has no average of its own
        QCOMPARE(series.averageOf(3), std::nullopt);
        // A life line without a level line after it has no average.
        series.remove(3, 1);
        QCOMPARE(series.averageOf(2), std::nullopt);
        QCOMPARE(series.listedCount(), 2);
        series.remove(0, 2);
        QCOMPARE(series.listedCount(), 1);
    }

    void bounds()
    {
        LifeChartSeries series(kButtonFace, kSilver);
        QCOMPARE(series.bounds(), std::nullopt);
        series.insert(0, person(QStringLiteral("Анна"), 4.5));
        QCOMPARE(series.bounds(), std::optional<QRectF>(QRectF(QPointF(0, 0), QPointF(20, 9))));

        // A line reaching further widens the rectangle; taken out again, the rectangle is the
        // others' once more, and a point two lines share stays while one of them does.
        LifeChartSeries::Line longer;
        longer.title = QStringLiteral("Борис");
        longer.points = {QPointF(-10, 0), QPointF(70, 12)};
        LifeChartSeries::Line sharing;
        sharing.title = QStringLiteral("Вера");
        sharing.points = {QPointF(0, 0), QPointF(20, 9)};
        series.insert(2, {longer, sharing});
        QCOMPARE(series.bounds(), std::optional<QRectF>(QRectF(QPointF(-10, 0), QPointF(70, 12))));
        series.remove(2, 1);
        QCOMPARE(series.bounds(), std::optional<QRectF>(QRectF(QPointF(0, 0), QPointF(20, 9))));
        series.remove(0, 2);  // Анна's lines: Вера's points hold the same corners
        QCOMPARE(series.count(), 1);
        QCOMPARE(series.bounds(), std::optional<QRectF>(QRectF(QPointF(0, 0), QPointF(20, 9))));
        series.remove(0, 1);
        QCOMPARE(series.bounds(), std::nullopt);
        series.insert(0, {longer});
        series.clear();
        QCOMPARE(series.bounds(), std::nullopt);
    }

    // A hundred thousand persons come in one run and go in one run.
    void hundredThousandPersons()
    {
        LifeChartSeries series(kButtonFace, kSilver);
        QList<LifeChartSeries::Line> lines;
        for (int i = 0; i < 100000; ++i)
            lines += person(QStringLiteral("Персона %1").arg(i), 1);
        const QList<QColor> colors = series.insert(0, lines);
        QCOMPARE(series.count(), 200000);
        QCOMPARE(series.listedCount(), 100000);
        QCOMPARE(colors.at(0), kRed);
        QCOMPARE(colors.at(1), kGreen);  // the level line here brings no colour of its own
        series.remove(0, 199998);
        QCOMPARE(series.count(), 2);
        QCOMPARE(series.at(0).title, QStringLiteral("Персона 99999"));
    }
};

QTEST_GUILESS_MAIN(TestLifeChartSeries)
#include "tst_lifechartseries.moc"
