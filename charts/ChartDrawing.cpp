#include "charts/ChartDrawing.h"

#include <QPicture>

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

ChartPicture recordChart(QCustomPlot& plot, QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    // The chart needs a QCPPainter, so it draws into a picture of its own; the report picture is
    // made from that picture's data (the same stream ChartPicture::record produces), which spares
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
    return ChartPicture::fromParts(QByteArray(drawing.data(), drawing.size()), size);
}

ChartPicture recordLaidOut(QCustomPlot& plot, QSize size, const std::function<void(QSize)>& layout,
                            const std::function<void()>& afterRecord)
{
    layout(size);
    ChartPicture result = recordChart(plot, size);
    if (afterRecord)
        afterRecord();
    layout(plot.size());
    plot.replot(QCustomPlot::rpQueuedReplot);
    return result;
}

}  // namespace numiva
