#include "charts/ProfileChart.h"
#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

#include <array>

using namespace numiva;
using numiva::test::describe;
using numiva::test::saveScreenshot;

namespace {

using Counts = std::array<int, 9>;

const Counts k25121985 = {2, 2, 2, 0, 2, 1, 0, 1, 1};

void load(ProfileChart& chart, const Counts& counts)
{
    for (int i = 0; i < ProfileChart::kSeriesCount; ++i)
        chart.clearSeries(i);
    for (int i = 0; i < ProfileChart::kSeriesCount; ++i)
        chart.addValue(i, counts[static_cast<std::size_t>(i)]);
}

// Horizontal pixel centre of the bar of series index in the last drawing (bars of one X stand side
// by side and take 70 % of the X slot).
int barCentreX(const ProfileChart& chart, int index)
{
    const double groupLeft = -0.35;
    const double barWidth = 0.7 / ProfileChart::kSeriesCount;
    return qRound(chart.xAxis->coordToPixel(groupLeft + (index + 0.5) * barWidth));
}

int valueY(const ProfileChart& chart, double value)
{
    return qRound(chart.yAxis->coordToPixel(value));
}

bool near(QColor actual, QColor expected, int tolerance)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A paint device that notes what is drawn on it: texts as texts, and any raster images.
class DrawingLog : public QPaintDevice {
public:
    QStringList texts;
    int images = 0;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 230;
        case PdmHeight: return 259;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(DrawingLog* log) : QPaintEngine(QPaintEngine::AllFeatures), log_(log) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++log_->images; }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            ++log_->images;
        }
        void drawTextItem(const QPointF&, const QTextItem& item) override { log_->texts.append(item.text()); }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

    private:
        DrawingLog* log_;
    };
    mutable Engine engine_{this};
};

}  // namespace

class TestProfileChart : public QObject {
    Q_OBJECT
private slots:
    void seriesTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QColor>("color");
        QTest::newRow("1") << 0 << "Series1" << QStringLiteral("Сила, воля, лидерство") << QColor(255, 0, 0);
        QTest::newRow("2") << 1 << "Series2" << QStringLiteral("Учет других людей") << QColor(255, 196, 196);
        QTest::newRow("3") << 2 << "Series3" << QStringLiteral("Признание других людей") << QColor(0, 75, 151);
        QTest::newRow("4") << 3 << "Series4" << QStringLiteral("Устойчивость человека в жизни")
                           << QColor(98, 176, 255);
        QTest::newRow("5") << 4 << "Series5" << QStringLiteral("Сексуальность, обаяние") << QColor(0, 128, 64);
        QTest::newRow("6") << 5 << "Series6" << QStringLiteral("Коммуникабельность") << QColor(0, 244, 122);
        QTest::newRow("7") << 6 << "Series7" << QStringLiteral("Талант, интуиция, предчувствие")
                           << QColor(217, 191, 15);
        QTest::newRow("8") << 7 << "Series8" << QStringLiteral("Практичность") << QColor(255, 255, 128);
        QTest::newRow("9") << 8 << "Series9" << QStringLiteral("Ум и интелект") << QColor(192, 192, 192);
    }
    // Order, names, titles and colours of the nine series, and their legend entries in that order.
    void seriesTable()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QColor, color);
        ProfileChart chart;
        QCPBars* bars = chart.series(index);
        QVERIFY(bars);
        QCOMPARE(bars->objectName(), name);
        QCOMPARE(bars->name(), title);
        QCOMPARE(ProfileChart::seriesColor(index), color);
        QCOMPARE(chart.plottable(index), bars);
        QCOMPARE(chart.legend->itemCount(), ProfileChart::kSeriesCount);
        QCOMPARE(chart.legend->item(index), chart.legend->itemWithPlottable(bars));

        // The legend box is solid in the exact series colour.
        load(chart, {1, 1, 1, 1, 1, 1, 1, 1, 1});
        const QImage image = chart.picture().toImage();
        const QCPAbstractLegendItem* item = chart.legend->item(index);
        const QRect icon(item->rect().topLeft(), chart.legend->iconSize());
        QCOMPARE(QColor(image.pixel(icon.center())), color);
    }

    // Loading goes through the characteristic engine: one value per series at X = 0, and a second
    // load replaces the first.
    void loadsFromTheEngine()
    {
        ProfileChart chart;
        for (int round = 0; round < 2; ++round) {
            characteristicText(digitProfile("25.12.1985"), &chart);
            for (int i = 0; i < ProfileChart::kSeriesCount; ++i) {
                QCOMPARE(chart.seriesPointCount(i), 1);
                QCOMPARE(chart.series(i)->data()->at(0)->key, 0.0);
                QCOMPARE(chart.seriesValue(i, 0), double(k25121985[static_cast<std::size_t>(i)]));
            }
        }
        characteristicText(digitProfile("11.11.1111"), &chart);
        QCOMPARE(chart.seriesValue(0, 0), 8.0);
        QCOMPARE(chart.seriesValue(1, 0), 0.0);
    }

    // A value goes to X = the number of points the series held; a clear empties only its series.
    void addValueAppendsAtNextX()
    {
        ProfileChart chart;
        chart.addValue(2, 3);
        chart.addValue(2, 5);
        chart.addValue(4, 1);
        QCOMPARE(chart.seriesPointCount(2), 2);
        QCOMPARE(chart.series(2)->data()->at(1)->key, 1.0);
        QCOMPARE(chart.seriesValue(2, 1), 5.0);
        chart.clearSeries(2);
        QCOMPARE(chart.seriesPointCount(2), 0);
        QCOMPARE(chart.seriesPointCount(4), 1);
        chart.addValue(2, 7);
        QCOMPARE(chart.series(2)->data()->at(0)->key, 0.0);
        // Indices outside the nine series are ignored.
        chart.addValue(9, 1);
        chart.addValue(-1, 1);
        chart.clearSeries(9);
        QVERIFY(!chart.series(9));
    }

    // Every bar runs from its series colour at the bottom to white at the top.
    void barGradient_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < ProfileChart::kSeriesCount; ++i)
            QTest::newRow(qPrintable(QStringLiteral("digit %1").arg(i + 1))) << i;
    }
    void barGradient()
    {
        QFETCH(int, index);
        ProfileChart chart;
        load(chart, {3, 3, 3, 3, 3, 3, 3, 3, 3});
        const QImage image = chart.picture().toImage();
        const int x = barCentreX(chart, index);
        const QColor bottom(image.pixel(x, valueY(chart, 0) - 2));
        const QColor top(image.pixel(x, valueY(chart, 3) + 2));
        const QColor color = ProfileChart::seriesColor(index);
        QVERIFY2(near(bottom, color, 16), qPrintable(describe(bottom) + " vs " + describe(color)));
        QVERIFY2(near(top, Qt::white, 16), qPrintable(describe(top)));
    }

    // With the counters of 25.12.1985 the digit-1 bar is red at its base and nearly white at its tip.
    void digitOneBarIsRedToWhite()
    {
        ProfileChart chart;
        characteristicText(digitProfile("25.12.1985"), &chart);
        const QImage image = chart.picture().toImage();
        const int x = barCentreX(chart, 0);
        const QColor bottom(image.pixel(x, valueY(chart, 0) - 1));
        const QColor top(image.pixel(x, valueY(chart, 2) + 1));
        QVERIFY2(bottom.red() == 255 && bottom.green() < 20 && bottom.blue() < 20, qPrintable(describe(bottom)));
        QVERIFY2(top.red() == 255 && top.green() > 230 && top.blue() > 230, qPrintable(describe(top)));
        // The bar stands on the base line and ends at its value.
        QCOMPARE(QColor(image.pixel(x, valueY(chart, 2) - 3)), QColor(Qt::white));
    }

    // A counter of 0 draws no bar, yet its series keeps its legend entry.
    void zeroCounterShowsNoBar()
    {
        ProfileChart chart;
        load(chart, k25121985);
        const QImage image = chart.picture().toImage();
        const int base = valueY(chart, 0);
        const int top = valueY(chart, 2);
        for (int index : {3, 6}) {
            const int x = barCentreX(chart, index);
            for (int y = top + 2; y < base; ++y)  // under the plot's top outline
                QVERIFY2(QColor(image.pixel(x, y)) == QColor(Qt::white),
                         qPrintable(QStringLiteral("series %1 at y %2: %3")
                                        .arg(index)
                                        .arg(y)
                                        .arg(describe(image.pixel(x, y)))));
            QVERIFY(chart.legend->hasItemWithPlottable(chart.series(index)));
        }
        // Its neighbour with a counter of 2 is drawn at the same spot of its own column.
        const QColor neighbour(image.pixel(barCentreX(chart, 2), base - 2));
        QVERIFY2(near(neighbour, ProfileChart::seriesColor(2), 16), qPrintable(describe(neighbour)));
        QCOMPARE(chart.legend->itemCount(), ProfileChart::kSeriesCount);
    }

    void allZeroCountersLeaveAnEmptyPlot()
    {
        ProfileChart chart;
        load(chart, {0, 0, 0, 0, 0, 0, 0, 0, 0});
        const QImage image = chart.picture().toImage();
        const QRect plot = chart.axisRect()->rect().adjusted(2, 2, -2, -2);
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                QVERIFY2(QColor(image.pixel(x, y)) == QColor(Qt::white), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        QCOMPARE(chart.legend->itemCount(), ProfileChart::kSeriesCount);
    }

    // The picture is always 230 x 259, whatever size the widget is asked to take.
    void pictureSize_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::newRow("as created") << QSize();
        QTest::newRow("larger") << QSize(500, 400);
        QTest::newRow("smaller") << QSize(100, 50);
    }
    void pictureSize()
    {
        QFETCH(QSize, requested);
        ProfileChart chart;
        if (requested.isValid())
            chart.resize(requested);
        load(chart, k25121985);
        QCOMPARE(chart.size(), QSize(231, 260));
        const ChartPicture picture = chart.picture();
        QCOMPARE(picture.size(), QSize(230, 259));
        QCOMPARE(picture.toImage().size(), QSize(230, 259));
        QCOMPARE(picture.toImage(3).size(), QSize(690, 777));
    }

    // All nine titles are drawn whole, one per row, inside the picture, in the bottom legend that
    // is centred and then moved right by 6 % of the width it leaves free.
    void legendTitlesAreWhole()
    {
        ProfileChart chart;
        load(chart, k25121985);
        const QSize size = chart.picture().size();  // lays the chart out at the picture size
        const QRect pictureRect(QPoint(0, 0), size);
        const QFontMetrics metrics(chart.legend->font());
        const QSize icon = chart.legend->iconSize();

        int widest = 0;
        int previousBottom = -1;
        for (int i = 0; i < ProfileChart::kSeriesCount; ++i) {
            const QCPAbstractLegendItem* item = chart.legend->item(i);
            const QString title = ProfileChart::seriesTitle(i);
            widest = qMax(widest, metrics.horizontalAdvance(title));
            const int needed = icon.width() + chart.legend->iconTextPadding()
                + metrics.boundingRect(0, 0, 0, icon.height(), Qt::TextDontClip, title).width();
            QVERIFY2(item->rect().width() >= needed,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(title).arg(item->rect().width()).arg(needed)));
            QVERIFY2(pictureRect.contains(item->outerRect()), qPrintable(title));
            QVERIFY(item->rect().height() >= metrics.height());
            QVERIFY(item->outerRect().top() > previousBottom);  // one row each, in series order
            previousBottom = item->outerRect().bottom();
        }
        QCOMPARE(icon.width(), (widest + 4) * 10 / 100);

        // Under the plot rectangle, shifted right of the centre.
        const QRect legendRect = chart.legend->outerRect();
        QVERIFY(legendRect.top() > chart.axisRect()->outerRect().bottom());
        const int leftGap = legendRect.left() - pictureRect.left();
        const int rightGap = pictureRect.right() - legendRect.right();
        QVERIFY2(leftGap > rightGap, qPrintable(QStringLiteral("%1 / %2").arg(leftGap).arg(rightGap)));
        QVERIFY2(qAbs(leftGap - 0.56 * (leftGap + rightGap)) <= 1.0,
                 qPrintable(QStringLiteral("%1 / %2").arg(leftGap).arg(rightGap)));
    }

    // The free width beside the bottom legend is split 56 : 44 (centred, then moved right by 6 %);
    // a smaller legend font leaves enough free width to see the split.
    void legendShiftedRightOfCentre()
    {
        ProfileChart chart;
        QFont small = chart.legend->font();
        small.setPixelSize(7);
        chart.legend->setFont(small);
        const QRect pictureRect(QPoint(0, 0), chart.picture().size());
        const QRect legendRect = chart.legend->outerRect();
        const int leftGap = legendRect.left() - pictureRect.left();
        const int rightGap = pictureRect.right() - legendRect.right();
        const int free = leftGap + rightGap;
        QVERIFY2(free > 40, qPrintable(QString::number(free)));
        QVERIFY2(qAbs(leftGap - 0.56 * free) <= 1.0, qPrintable(QStringLiteral("%1 / %2").arg(leftGap).arg(rightGap)));
    }

    // The picture holds drawing commands, texts as texts, not a raster copy: it prints sharp at
    // any resolution.
    void pictureIsVectorDrawing()
    {
        ProfileChart chart;
        load(chart, k25121985);
        const ChartPicture picture = chart.picture();
        DrawingLog log;
        {
            QPainter painter(&log);
            picture.paint(painter, QRectF(0, 0, 230, 259));
        }
        QCOMPARE(log.images, 0);
        for (int i = 0; i < ProfileChart::kSeriesCount; ++i)
            QVERIFY2(log.texts.contains(ProfileChart::seriesTitle(i)), qPrintable(ProfileChart::seriesTitle(i)));
        QVERIFY(log.texts.contains(QStringLiteral("2")));  // a value label
    }

    // Screenshots for a human to look at (only with NUMIVA_SCREENSHOT_DIR set).
    void screenshot()
    {
        ProfileChart chart;
        characteristicText(digitProfile("25.12.1985"), &chart);
        const ChartPicture picture = chart.picture();
        const QImage image = picture.toImage();
        QCOMPARE(image.size(), QSize(230, 259));
        saveScreenshot(image, QStringLiteral("profile-chart-25.12.1985.png"));
        saveScreenshot(picture.toImage(3), QStringLiteral("profile-chart-25.12.1985-x3.png"));
    }
};

QTEST_MAIN(TestProfileChart)
#include "tst_profilechart.moc"
