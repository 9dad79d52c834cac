// The life chart with many ticked persons, on its own (offscreen): a run of every person's two lines
// inserted in one step, the first drawing, a drawing with nothing changed, a wheel step's drawing,
// the report's picture, the spoken text, and the run removed again.
//
//   bench_lifechart <persons>

#include "bench/BenchSupport.h"
#include "charts/LifeChart.h"
#include "engine/LifeGraph.h"

#include <QApplication>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace numiva;
using namespace numiva::bench;

namespace {

QVector<QPointF> points(const std::vector<double>& values)
{
    QVector<QPointF> result;
    for (std::size_t i = 0; i < values.size(); ++i)
        result.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int persons = argc > 1 ? std::atoi(argv[1]) : 100000;
    QList<LifeChart::LineSeries> lines;
    lines.reserve(2 * persons);
    for (int i = 0; i < persons; ++i) {
        const std::string number = lifeNumber(CalendarDate{1930 + i % 86, 1 + i % 12, 1 + i % 28});
        std::vector<double> values(number.size() + 1);
        LifeChart::LineSeries life;
        life.title = QStringLiteral("Персона %1").arg(i + 1);
        fillLifeGraphArray(number, values);
        life.points = points(values);
        life.pointsVisible = true;
        LifeChart::LineSeries level;
        level.showInLegend = false;
        level.penStyle = Qt::DashLine;
        fillLevelGraphArray(number, values);
        level.points = points(values);
        lines << life << level;
    }

    LifeChart chart;
    chart.resize(1000, 400);
    chart.show();
    runEventLoopFor(50);
    const long rssBefore = currentRssKb();

    double t = nowMs();
    chart.insertSeries(0, lines);
    const double insert = nowMs() - t;
    t = nowMs();
    chart.replot();
    const double first = nowMs() - t;
    t = nowMs();
    chart.replot();
    const double again = nowMs() - t;
    const QPointF centre = chart.axisRect()->rect().center();
    QWheelEvent wheel(centre, chart.mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
    t = nowMs();
    chart.replot();
    const double zoomed = nowMs() - t;
    t = nowMs();
    const ChartPicture picture = chart.picture();
    const double pictureMs = nowMs() - t;
    t = nowMs();
    const qsizetype spoken = chart.spokenText().size();
    const double speech = nowMs() - t;
    const long rssLines = currentRssKb();
    const bool painted = chart.linesPainted();
    t = nowMs();
    chart.removeSeries(0, chart.seriesCount());
    const double remove = nowMs() - t;

    std::printf("life chart, %d persons: lines %s painted, picture %lld bytes, spoken text %lld characters\n", persons,
                painted ? "" : "not", static_cast<long long>(picture.data().size()),
                static_cast<long long>(spoken));
    std::printf("@lifechart | %d | %s | %s | %s | %s | %s | %s | %s | %s |\n", persons, ms(insert).c_str(),
                ms(first).c_str(), ms(again).c_str(), ms(zoomed).c_str(), ms(pictureMs).c_str(), ms(speech).c_str(),
                ms(remove).c_str(), mb(rssLines - rssBefore).c_str());
    return 0;
}
