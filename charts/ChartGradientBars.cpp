#include "charts/ChartGradientBars.h"

#include <cmath>

namespace numiva {

ChartGradientBars::ChartGradientBars(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPBars(keyAxis, valueAxis)
{
}

void ChartGradientBars::setBarColor(const QColor& color)
{
    barColor_ = color;
    setBrush(color);  // kept in step for anything that reads the series brush
}

void ChartGradientBars::draw(QCPPainter* painter)
{
    if (!mKeyAxis || !mValueAxis)
        return;
    applyDefaultAntialiasingHint(painter);
    painter->setPen(mPen);
    for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it) {
        if (it->value == 0.0 || std::isnan(it->value))
            continue;
        const QRectF bar = getBarRect(it->key, it->value);
        // Base and tip of the bar: for a negative value the tip lies below the base.
        const bool upwards = it->value > 0.0;
        QLinearGradient gradient(QPointF(bar.left(), upwards ? bar.bottom() : bar.top()),
                                 QPointF(bar.left(), upwards ? bar.top() : bar.bottom()));
        gradient.setColorAt(0.0, barColor_);
        gradient.setColorAt(1.0, Qt::white);
        painter->setBrush(gradient);
        painter->drawPolygon(QPolygonF(bar));
    }
}

void ChartGradientBars::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const
{
    // The legend draws its grey icon border around this box.
    painter->setPen(Qt::NoPen);
    painter->setBrush(barColor_);
    painter->drawRect(rect);
}

}  // namespace numiva
