#pragma once
// What both charts share in their drawing: the chart font, the outline of the plot rectangle, and
// the vector picture of a whole chart.

#include "charts/ChartPicture.h"

#include <qcustomplot.h>

#include <functional>

namespace numiva {

// "Tahoma" at the given character height in pixels (fontconfig stands in a similar face).
QFont chartFont(int pixelSize = 11);

// Adds a rectangle that outlines the plot rectangle of axisRect with pen, drawn under the series.
QCPItemRect* addPlotOutline(QCPAxisRect* axisRect, const QPen& pen);

// Records the whole plot, drawn at size in logical pixels, as vector drawing commands.
ChartPicture recordChart(QCustomPlot& plot, QSize size);

// The chart as a picture of the given size: laid out for that size by layout, recorded, then laid
// out for its own size again (its next replot redraws the widget), so nothing visible changes.
// afterRecord runs while the chart is still laid out as it was drawn into the picture.
ChartPicture recordLaidOut(QCustomPlot& plot, QSize size, const std::function<void(QSize)>& layout,
                            const std::function<void()>& afterRecord = {});

}  // namespace numiva
