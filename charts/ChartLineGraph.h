#pragma once
// The life chart's lines.

#include <qcustomplot.h>

namespace numiva {

// A line graph whose point marks at the edge of the plot rectangle are drawn whole: its clip
// rectangle reaches over the plot rectangle by half a mark and one pixel.
class ChartLineGraph : public QCPGraph {
    Q_OBJECT
public:
    ChartLineGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // The line's sample as a legend shows it: a stretch of the line with its point mark.
    void drawLegendSample(QCPPainter* painter, const QRectF& rect) const { drawLegendIcon(painter, rect); }

    // Puts the line above every other item of its layer (what attaching it last does).
    void bringToFront() { moveToLayer(layer(), false); }

protected:
    QRect clipRect() const override;
};

}  // namespace numiva
