// The painted lines of a long list: the image is the same as drawing every line in turn (pen,
// then marks; later lines on top), and it is painted again only when something changed.

#include "charts/LifeChartCanvas.h"
#include "charts/LifeChartSeries.h"

#include <QPainter>
#include <QTest>

#include <cstdint>

using namespace numiva;

namespace {

// Lines as the report makes them: a life line through digits every ten years with 3-pixel marks,
// then a dashed level line at their average in the same colour. Digits from a fixed generator.
QList<LifeChartSeries::Line> persons(int count)
{
    std::uint32_t state = 12345;
    const auto next = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
    };
    QList<LifeChartSeries::Line> lines;
    for (int i = 0; i < count; ++i) {
        LifeChartSeries::Line life;
        life.pointsVisible = true;
        life.color = QColor::fromHsv(next(6) * 60, 255, 200);
        const int digits = 6 + next(3);
        double sum = 0;
        life.points.append(QPointF(0, 0));
        for (int d = 1; d <= digits; ++d) {
            const int digit = next(10);
            sum += digit;
            life.points.append(QPointF(10.0 * d, digit));
        }
        LifeChartSeries::Line level;
        level.showInLegend = false;
        level.penStyle = Qt::DashLine;
        level.color = life.color;
        for (int d = 0; d <= digits; ++d)
            level.points.append(QPointF(10.0 * d, sum / digits));
        lines << life << level;
    }
    return lines;
}

// Every line drawn in turn onto white, as one graph per line would draw it.
QImage eachInTurn(const LifeChartSeries& series, QCPAxis* x, QCPAxis* y, QSize size, const QRect& clip)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(clip);
    for (int i = 0; i < series.count(); ++i) {
        const LifeChartSeries::Line& line = series.at(i);
        QPolygonF polygon;
        for (const QPointF& p : line.points)
            polygon.append(QPointF(x->coordToPixel(p.x()), y->coordToPixel(p.y())));
        painter.setPen(QPen(*line.color, 1, line.penStyle));
        painter.drawPolyline(polygon);
        if (line.pointsVisible)
            for (const QPointF& at : std::as_const(polygon))
                painter.fillRect(QRectF(at.x() - 1.5, at.y() - 1.5, 3, 3), *line.color);
    }
    return image;
}

}  // namespace

class TestLifeChartCanvas : public QObject {
    Q_OBJECT
private slots:
    void sameAsEachLineInTurn_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("a few") << 5;
        QTest::newRow("many, overlapping") << 3000;
    }

    void sameAsEachLineInTurn()
    {
        QFETCH(int, count);
        QCustomPlot plot;
        plot.resize(500, 300);
        plot.setBackground(Qt::white);
        for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
            axis->setVisible(false);
            axis->grid()->setVisible(false);
        }
        plot.axisRect()->setAutoMargins(QCP::msNone);
        plot.axisRect()->setMargins(QMargins(20, 20, 20, 20));
        plot.xAxis->setRange(-2, 82);
        plot.yAxis->setRange(-0.5, 9.5);
        LifeChartSeries series(QColor(212, 208, 200), QColor(192, 192, 192));
        series.insert(0, persons(count));
        auto* canvas = new LifeChartCanvas(plot.xAxis, plot.yAxis, series);
        canvas->linesChanged();
        const QImage painted = plot.toPixmap(500, 300).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRect area = plot.axisRect()->rect().adjusted(-3, -3, 3, 3);
        const QImage expected = eachInTurn(series, plot.xAxis, plot.yAxis, QSize(500, 300), area);
        int differ = 0;
        for (int yy = 0; yy < 300; ++yy)
            for (int xx = 0; xx < 500; ++xx)
                differ += painted.pixel(xx, yy) != expected.pixel(xx, yy) ? 1 : 0;
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
    }

    // Drawn again with nothing changed, the image is copied, not painted; a change of the lines or
    // of a range paints it once more.
    void keptUntilSomethingChanges()
    {
        QCustomPlot plot;
        plot.resize(300, 200);
        LifeChartSeries series(QColor(212, 208, 200), QColor(192, 192, 192));
        series.insert(0, persons(50));
        auto* canvas = new LifeChartCanvas(plot.xAxis, plot.yAxis, series);
        plot.xAxis->setRange(0, 80);
        plot.yAxis->setRange(0, 9);
        plot.toPixmap(300, 200);
        const int once = canvas->paintCount();
        QCOMPARE(once, 1);
        plot.toPixmap(300, 200);
        QCOMPARE(canvas->paintCount(), once);
        series.remove(0, 2);
        canvas->linesChanged();
        plot.toPixmap(300, 200);
        QCOMPARE(canvas->paintCount(), once + 1);
        plot.xAxis->setRange(0, 40);
        plot.toPixmap(300, 200);
        QCOMPARE(canvas->paintCount(), once + 2);
    }
};

QTEST_MAIN(TestLifeChartCanvas)
#include "tst_lifechartcanvas.moc"
