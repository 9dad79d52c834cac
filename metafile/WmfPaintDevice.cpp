#include "metafile/WmfPaintDevice.h"

#include <QPainter>

#include <algorithm>

namespace numiva {

namespace {

constexpr int kDpi = 96;
constexpr int kFinestUnits = 16;
constexpr int kLargestCoordinate = 32767;

}  // namespace

WmfPaintDevice::WmfPaintDevice(QSize size, WmfGradientFill gradientFill)
    : size_(size.expandedTo(QSize(1, 1))),
      units_(unitsPerPixel(size_)),
      engine_(std::make_unique<WmfPaintEngine>(size_, units_, gradientFill))
{
}

WmfPaintDevice::~WmfPaintDevice() = default;

int WmfPaintDevice::unitsPerPixel(QSize size)
{
    const int largest = std::max({size.width(), size.height(), 1});
    return std::clamp(kLargestCoordinate / largest, 1, kFinestUnits);
}

QPaintEngine* WmfPaintDevice::paintEngine() const
{
    return engine_.get();
}

QByteArray WmfPaintDevice::metafile() const
{
    return engine_->metafile();
}

int WmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        return qRound(size_.width() * 25.4 / kDpi);
    case PdmHeightMM:
        return qRound(size_.height() * 25.4 / kDpi);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

QByteArray WmfPaintDevice::metafileOf(QSize size, const std::function<void(QPainter&)>& draw,
                                      WmfGradientFill gradientFill)
{
    WmfPaintDevice device(size, gradientFill);
    {
        QPainter painter(&device);
        draw(painter);
    }
    return device.metafile();
}

QByteArray WmfPaintDevice::wmfFile(const QByteArray& metafile, QSize size)
{
    const int units = unitsPerPixel(size);
    return WmfRecords::placeableHeader(size.width() * units, size.height() * units, kDpi * units) + metafile;
}

}  // namespace numiva
