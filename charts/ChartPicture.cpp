#include "charts/ChartPicture.h"

#include <QPainter>
#include <QPicture>

namespace numiva {

ChartPicture ChartPicture::record(QSize size, const std::function<void(QPainter&)>& draw)
{
    QPicture picture;
    picture.setBoundingRect(QRect(QPoint(0, 0), size));
    {
        QPainter painter(&picture);
        draw(painter);
    }
    return ChartPicture(QByteArray(picture.data(), picture.size()), size);
}

void ChartPicture::paint(QPainter& painter, const QRectF& target) const
{
    if (isNull() || size_.isEmpty())
        return;
    QPicture picture;
    picture.setData(data_.constData(), static_cast<uint>(data_.size()));
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / size_.width(), target.height() / size_.height());
    painter.setClipRect(QRect(QPoint(0, 0), size_), Qt::IntersectClip);
    // Playing a picture back scales it by the device's resolution over the recording one; the
    // target rectangle already says how large it is.
    if (const QPaintDevice* device = painter.device()) {
        painter.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                      double(picture.logicalDpiY()) / device->logicalDpiY());
    }
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

QImage ChartPicture::toImage(qreal scale) const
{
    const QSize pixels = (QSizeF(size_) * scale).toSize().expandedTo(QSize(1, 1));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

}  // namespace numiva
