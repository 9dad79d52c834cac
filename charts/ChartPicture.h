#pragma once
// A chart as a picture: recorded once as vector drawing commands with its on-screen size, drawn at
// any scale (screen, printer, PDF, metafile) and rendered to a raster image where one is needed.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;
class QRectF;

namespace numiva {

class ChartPicture {
public:
    ChartPicture() = default;

    // Records what draw paints onto a surface of the given logical size (pixels at 96 dpi).
    static ChartPicture record(QSize size, const std::function<void(QPainter&)>& draw);

    bool isNull() const { return data_.isEmpty(); }
    QSize size() const { return size_; }
    const QByteArray& data() const { return data_; }

    // Draws the picture scaled into target.
    void paint(QPainter& painter, const QRectF& target) const;

    // A raster copy at scale times the logical size, on a white background.
    QImage toImage(qreal scale = 1.0) const;

    friend bool operator==(const ChartPicture& a, const ChartPicture& b)
    {
        return a.size_ == b.size_ && a.data_ == b.data_;
    }

    // Rebuilds a picture from what data() and size() gave.
    static ChartPicture fromParts(QByteArray data, QSize size) { return ChartPicture(std::move(data), size); }

private:
    ChartPicture(QByteArray data, QSize size) : data_(std::move(data)), size_(size) {}

    QByteArray data_;  // QPicture stream
    QSize size_;
};

}  // namespace numiva
