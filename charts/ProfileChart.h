#pragma once
// The profile chart: nine bar series, one per digit 1 to 9, that show one person's digit counters
// side by side. It is never shown on screen; the report draws it into a picture per person.

#include "charts/ChartPicture.h"
#include "engine/Characteristic.h"

#include <qcustomplot.h>

#include <array>

namespace numiva {

class ChartGradientBars;

class ProfileChart : public QCustomPlot, public ProfileChartSink {
    Q_OBJECT
public:
    static constexpr int kSeriesCount = 9;
    static constexpr int kClientWidth = 231;
    static constexpr int kClientHeight = 260;

    explicit ProfileChart(QWidget* parent = nullptr);

    // ProfileChartSink: remove every point of a series; append a value at X = the number of points
    // the series held before. Indices outside 0..8 are ignored.
    void clearSeries(int seriesIndex) override;
    void addValue(int seriesIndex, double value) override;

    // The bar series with the given index (0..8), or nullptr.
    QCPBars* series(int index) const;
    int seriesPointCount(int index) const;
    double seriesValue(int index, int point) const;

    // Colour and title of series index (digit index + 1).
    static QColor seriesColor(int index);
    static QString seriesTitle(int index);

    // The counters as a screen reader says them, one line per digit in series order:
    // "Сила, воля, лидерство: 2". spokenText() says the bars the chart holds now (a series without
    // a bar says 0).
    static QStringList spokenCounters(const DigitCounts& counts);
    QString spokenText() const;
    // What the picture of the chart is called.
    static QString spokenTitle();  // spokenNames::profileChart()

    // The chart as it is now, as a vector picture of the client size less one pixel each way:
    // always 230 x 259. Needs no showing on screen.
    ChartPicture picture();
    QSize pictureSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout(QSize size);
    void rescaleToData();

    std::array<ChartGradientBars*, kSeriesCount> bars_{};
    QCPLayoutElement* leftMargin_ = nullptr;
    QCPLayoutElement* rightMargin_ = nullptr;
};

}  // namespace numiva
