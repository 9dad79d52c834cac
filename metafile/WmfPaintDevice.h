#pragma once
// A paint device whose drawing becomes a Windows metafile (see WmfPaintEngine.h): vector pictures
// that every RTF reader shows, WordPad included.
//
// The device is size pixels at 96 dots per inch; the metafile's window has unitsPerPixel() units
// per pixel (16, less for pictures wider or higher than 2047 pixels), so that its 16-bit
// coordinates keep sub-pixel positions.

#include "metafile/WmfPaintEngine.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;

namespace numiva {

class WmfPaintDevice : public QPaintDevice {
public:
    explicit WmfPaintDevice(QSize size, WmfGradientFill gradientFill = WmfGradientFill::Bitmap);
    ~WmfPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    // The metafile once the painter has ended: header and records, without the placeable header
    // (what an RTF picture holds).
    QByteArray metafile() const;

    QSize size() const { return size_; }
    int unitsPerPixel() const { return units_; }
    static int unitsPerPixel(QSize size);

    // What draw paints onto a device of the given size, as a metafile.
    static QByteArray metafileOf(QSize size, const std::function<void(QPainter&)>& draw,
                                 WmfGradientFill gradientFill = WmfGradientFill::Bitmap);

    // The metafile with the placeable header that .wmf files begin with (for picture viewers).
    static QByteArray wmfFile(const QByteArray& metafile, QSize size);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    int units_;
    std::unique_ptr<WmfPaintEngine> engine_;
};

}  // namespace numiva
