#include "report/ChartParts.h"

#include <QPicture>

#include <cmath>

namespace numiva {

QFont chartFont(int pixelSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QCPItemRect* addPlotOutline(QCPAxisRect* axisRect, const QPen& pen)
{
    QCustomPlot* plot = axisRect->parentPlot();
    auto* outline = new QCPItemRect(plot);
    for (QCPItemPosition* corner : {outline->topLeft, outline->bottomRight}) {
        corner->setType(QCPItemPosition::ptAxisRectRatio);
        corner->setAxisRect(axisRect);
    }
    outline->topLeft->setCoords(0, 0);
    outline->bottomRight->setCoords(1, 1);
    outline->setPen(pen);
    outline->setBrush(Qt::NoBrush);
    outline->setClipToAxisRect(false);
    outline->setSelectable(false);
    // The grid layer lies above the plot background and under the series.
    outline->setLayer(QStringLiteral("grid"));
    return outline;
}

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

ChartLineGraph::ChartLineGraph(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPGraph(keyAxis, valueAxis)
{
}

QRect ChartLineGraph::clipRect() const
{
    if (scatterStyle().isNone())
        return QCPGraph::clipRect();
    const int reach = static_cast<int>(std::ceil(scatterStyle().size() / 2.0)) + 1;
    return QCPGraph::clipRect().adjusted(-reach, -reach, reach, reach);
}

ReportPicture recordChart(QCustomPlot& plot, QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    // The chart needs a QCPPainter, so it draws into a picture of its own; the report picture is
    // made from that picture's data (the same stream ReportPicture::record produces), which spares
    // a second recording.
    QPicture drawing;
    drawing.setBoundingRect(QRect(QPoint(0, 0), size));
    {
        QCPPainter painter(&drawing);
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        // Hairline pens become one logical pixel wide, so lines scale with the picture when it is
        // printed instead of shrinking to one printer dot.
        painter.setMode(QCPPainter::pmNonCosmetic);
        plot.toPainter(&painter, size.width(), size.height());
    }
    return ReportPicture::fromParts(QByteArray(drawing.data(), drawing.size()), size);
}

ReportPicture recordLaidOut(QCustomPlot& plot, QSize size, const std::function<void(QSize)>& layout)
{
    layout(size);
    ReportPicture result = recordChart(plot, size);
    layout(plot.size());
    plot.replot(QCustomPlot::rpQueuedReplot);
    return result;
}

}  // namespace numiva
