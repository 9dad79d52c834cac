#pragma once
// Pieces shared by the profile chart and the life chart: the chart font, the outline of the plot
// rectangle, bars with a gradient fill, line graphs whose point marks may reach over the plot
// edge, and the vector picture of a whole chart.

#include "report/ReportPicture.h"

#include <qcustomplot.h>

#include <functional>

namespace numiva {

// "Tahoma" at the given character height in pixels (fontconfig stands in a similar face).
QFont chartFont(int pixelSize = 11);

// Adds a rectangle that outlines the plot rectangle of axisRect with pen, drawn under the series.
QCPItemRect* addPlotOutline(QCPAxisRect* axisRect, const QPen& pen);

// Bars filled with a vertical gradient from the bar colour at the bottom to white at the top, with
// the series' pen as outline. A bar of value 0 is not drawn. The legend shows a solid box in the bar
// colour.
class ChartGradientBars : public QCPBars {
    Q_OBJECT
public:
    ChartGradientBars(QCPAxis* keyAxis, QCPAxis* valueAxis);

    QColor barColor() const { return barColor_; }
    void setBarColor(const QColor& color);

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    QColor barColor_ = Qt::red;
};

// A line graph whose point marks at the edge of the plot rectangle are drawn whole: its clip
// rectangle reaches over the plot rectangle by half a mark and one pixel.
class ChartLineGraph : public QCPGraph {
    Q_OBJECT
public:
    ChartLineGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

protected:
    QRect clipRect() const override;
};

// Records the whole plot, drawn at size in logical pixels, as vector drawing commands.
ReportPicture recordChart(QCustomPlot& plot, QSize size);

// The chart as a picture of the given size: laid out for that size by layout, recorded, then laid
// out for its own size again (its next replot redraws the widget), so nothing visible changes.
ReportPicture recordLaidOut(QCustomPlot& plot, QSize size, const std::function<void(QSize)>& layout);

}  // namespace numiva
