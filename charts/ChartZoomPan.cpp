#include "charts/ChartZoomPan.h"

#include <algorithm>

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

}  // namespace numiva
