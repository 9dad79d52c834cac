#include "charts/ChartZoomPan.h"

#include <algorithm>
#include <cmath>

namespace numiva {

bool ChartZoomPan::press(QPoint pos, Qt::MouseButton button, const QRect& plotRect, const Ranges& ranges)
{
    if (drag_ != Drag::None || !plotRect.contains(pos) || (button != Qt::LeftButton && button != Qt::RightButton))
        return false;
    drag_ = button == Qt::LeftButton ? Drag::Zoom : Drag::Pan;
    start_ = pos;
    plotRect_ = plotRect;
    startRanges_ = ranges;
    return true;
}

ChartZoomPan::Ranges ChartZoomPan::panned(QPoint pos) const
{
    // The data follow the pointer: dragging right shows what lies further left.
    const double dx = startRanges_.x.size() * (start_.x() - pos.x()) / std::max(1, plotRect_.width());
    const double dy = startRanges_.y.size() * (pos.y() - start_.y()) / std::max(1, plotRect_.height());
    return {QCPRange(startRanges_.x.lower + dx, startRanges_.x.upper + dx),
            QCPRange(startRanges_.y.lower + dy, startRanges_.y.upper + dy)};
}

ChartZoomPan::Release ChartZoomPan::release(QPoint pos, Qt::MouseButton button, QRect* zoomArea)
{
    if (drag_ == Drag::Pan && button == Qt::RightButton) {
        drag_ = Drag::None;
        return Release::Nothing;
    }
    if (drag_ != Drag::Zoom || button != Qt::LeftButton)
        return Release::NotMine;
    drag_ = Drag::None;
    const QPoint delta = pos - start_;
    if (delta.x() >= kMinimumDrag && delta.y() >= kMinimumDrag) {
        if (zoomArea)
            *zoomArea = band(pos);
        return Release::ZoomInto;
    }
    if (delta.x() <= -kMinimumDrag && delta.y() <= -kMinimumDrag)
        return Release::ShowAll;
    return Release::Nothing;
}

namespace {

// range scaled by factor about the value at, which keeps its place. The scale stops at the limits;
// a range already beyond one is not made narrower (or wider) still.
QCPRange scaledAbout(const QCPRange& range, double at, double factor)
{
    const double span = range.size();
    if (span <= 0)
        return range;
    const double scaled = factor < 1 ? std::max(span * factor, std::min(span, ChartZoomPan::kSmallestSpan))
                                     : std::min(span * factor, std::max(span, ChartZoomPan::kWidestSpan));
    factor = scaled / span;
    return QCPRange(at - (at - range.lower) * factor, at + (range.upper - at) * factor);
}

}  // namespace

ChartZoomPan::Ranges ChartZoomPan::wheeled(QPointF pos, double notches, const QRect& plotRect, const Ranges& ranges)
{
    if (!plotRect.contains(pos.toPoint()) || plotRect.width() <= 0 || plotRect.height() <= 0 || notches == 0)
        return ranges;
    const double factor = std::pow(kWheelStep, -notches);
    // The values under the pointer, mapped as the chart's axes map them: x from the left edge, y
    // upwards from the bottom row.
    const double x = ranges.x.lower + (pos.x() - plotRect.left()) / plotRect.width() * ranges.x.size();
    const double y = ranges.y.lower + (plotRect.bottom() - pos.y()) / plotRect.height() * ranges.y.size();
    return {scaledAbout(ranges.x, x, factor), scaledAbout(ranges.y, y, factor)};
}

QCPRange ChartZoomPan::limited(const QCPRange& range)
{
    const double span = range.size();
    if (span >= kSmallestSpan && span <= kWidestSpan)
        return range;
    const double half = std::clamp(span, kSmallestSpan, kWidestSpan) / 2;
    const double centre = range.center();
    return QCPRange(centre - half, centre + half);
}

}  // namespace numiva
