#pragma once
// The profile chart's bars.

#include <qcustomplot.h>

namespace numiva {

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

}  // namespace numiva
