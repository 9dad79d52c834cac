#include "charts/ChartPalette.h"
#include "charts/LifeChart.h"

#include <QApplication>
#include <QTest>

using namespace numiva;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kFuchsia(255, 0, 255);
const QColor kTeal(0, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kOlive(128, 128, 0);
const QColor kPurple(128, 0, 128);
const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kButtonFace(212, 208, 200);

// Adds one person the way the report does: a life line with the automatic colour, then a dashed
// level line in the colour the life line got. Returns that colour.
QColor addPerson(LifeChart& chart, const QString& name)
{
    LifeChart::LineSeries life;
    life.title = name;
    life.points = {{0, 0}, {10, 4}, {20, 9}};
    life.pointsVisible = true;
    const QColor color = chart.attachSeries(life);

    LifeChart::LineSeries level;
    level.showInLegend = false;
    level.penStyle = Qt::DashLine;
    level.color = color;
    level.points = {{0, 4.3}, {10, 4.3}, {20, 4.3}};
    chart.attachSeries(level);
    return color;
}

}  // namespace

class TestChartPalette : public QObject {
    Q_OBJECT
private slots:
    void paletteOrder()
    {
        const auto& colors = ChartPalette::colors();
        const std::array<QColor, 16> expected = {kRed,   kGreen,  kYellow, kBlue,  kWhite,  kGrey,   kFuchsia, kTeal,
                                                 kNavy,  kMaroon, kLime,   kOlive, kPurple, kSilver, kAqua,    kBlack};
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(colors[i], expected[i]);
    }

    // The colour of the n-th ticked person on the life chart.
    void personColours_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("1st red") << 1 << kRed;
        QTest::newRow("2nd green") << 2 << kGreen;
        QTest::newRow("3rd yellow") << 3 << kYellow;
        QTest::newRow("4th blue") << 4 << kBlue;
        QTest::newRow("5th white") << 5 << kWhite;
        QTest::newRow("6th grey") << 6 << kGrey;
        QTest::newRow("13th purple") << 13 << kPurple;
        QTest::newRow("14th aqua, silver skipped") << 14 << kAqua;
        QTest::newRow("15th black") << 15 << kBlack;
        QTest::newRow("16th red again") << 16 << kRed;
        QTest::newRow("17th red again") << 17 << kRed;
    }
    void personColours()
    {
        QFETCH(int, position);
        QFETCH(QColor, expected);
        LifeChart chart;
        chart.setChartColor(kButtonFace);
        QColor last;
        for (int i = 1; i <= position; ++i)
            last = addPerson(chart, QStringLiteral("P%1").arg(i));
        QCOMPARE(last, expected);
        QCOMPARE(chart.seriesCount(), 2 * position);
        for (int i = 0; i < chart.seriesCount(); ++i) {
            QVERIFY2(chart.seriesColor(i) != kSilver, qPrintable(QString::number(i)));
            // Life line and level line of one person share the colour.
            if (i % 2 == 1)
                QCOMPARE(chart.seriesColor(i), chart.seriesColor(i - 1));
        }
    }

    // A series that brings its own colour keeps it and takes no palette slot of its own.
    void explicitColourTakesNoSlot()
    {
        LifeChart chart;
        chart.setChartColor(kButtonFace);
        QCOMPARE(addPerson(chart, QStringLiteral("A")), kRed);
        QCOMPARE(chart.seriesColor(1), kRed);

        LifeChart::LineSeries navyLine;
        navyLine.color = kNavy;
        QCOMPARE(chart.attachSeries(navyLine), kNavy);
        QCOMPARE(addPerson(chart, QStringLiteral("B")), kGreen);

        // A colour in use is not handed out again: red, green, navy and yellow are taken.
        LifeChart::LineSeries yellowLine;
        yellowLine.color = kYellow;
        chart.attachSeries(yellowLine);
        QCOMPARE(addPerson(chart, QStringLiteral("C")), kBlue);
    }

    void freeingAllSeriesRestartsAtRed()
    {
        LifeChart chart;
        chart.setChartColor(kButtonFace);
        for (int i = 0; i < 3; ++i)
            addPerson(chart, QStringLiteral("P%1").arg(i));
        chart.freeAllSeries();
        QCOMPARE(chart.seriesCount(), 0);
        QCOMPARE(addPerson(chart, QStringLiteral("again")), kRed);
        QCOMPARE(addPerson(chart, QStringLiteral("second")), kGreen);
    }

    // The chart's own colour is never handed out.
    void chartColourIsSkipped_data()
    {
        QTest::addColumn<QColor>("chartColor");
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::newRow("button face") << kButtonFace << kRed << kGreen;
        QTest::newRow("red") << kRed << kGreen << kYellow;
        QTest::newRow("green") << kGreen << kRed << kYellow;
        QTest::newRow("red with alpha") << QColor(255, 0, 0, 128) << kGreen << kYellow;
    }
    void chartColourIsSkipped()
    {
        QFETCH(QColor, chartColor);
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        LifeChart chart;
        chart.setChartColor(chartColor);
        QCOMPARE(addPerson(chart, QStringLiteral("A")), first);
        QCOMPARE(addPerson(chart, QStringLiteral("B")), second);
    }

    // The rule itself, without a chart.
    void firstFree_data()
    {
        QTest::addColumn<QList<QColor>>("used");
        QTest::addColumn<QColor>("chartColor");
        QTest::addColumn<QColor>("backColor");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("empty chart") << QList<QColor>{} << QColor() << QColor() << kRed;
        QTest::newRow("gap is filled first") << QList<QColor>{kGreen, kYellow} << QColor() << QColor() << kRed;
        QTest::newRow("after red") << QList<QColor>{kRed, kRed} << QColor() << QColor() << kGreen;
        QTest::newRow("back colour red") << QList<QColor>{} << QColor() << kRed << kGreen;
        QTest::newRow("silver back colour") << QList<QColor>{kRed, kGreen, kYellow, kBlue, kWhite, kGrey, kFuchsia,
                                                             kTeal, kNavy, kMaroon, kLime, kOlive, kPurple}
                                            << kButtonFace << kSilver << kAqua;
        QTest::newRow("silver given without back colour")
            << QList<QColor>{kRed, kGreen, kYellow, kBlue, kWhite, kGrey, kFuchsia, kTeal, kNavy, kMaroon, kLime,
                             kOlive, kPurple}
            << QColor() << QColor() << kSilver;
        QTest::newRow("all taken") << QList<QColor>(ChartPalette::colors().begin(), ChartPalette::colors().end())
                                   << QColor() << QColor() << kRed;
        QTest::newRow("foreign colours do not count") << QList<QColor>{QColor(1, 2, 3), QColor(255, 0, 1)}
                                                      << QColor() << QColor() << kRed;
    }
    void firstFree()
    {
        QFETCH(QList<QColor>, used);
        QFETCH(QColor, chartColor);
        QFETCH(QColor, backColor);
        QFETCH(QColor, expected);
        QCOMPARE(ChartPalette::firstFree(used, chartColor, backColor), expected);
    }
};

QTEST_MAIN(TestChartPalette)
#include "tst_chartpalette.moc"
