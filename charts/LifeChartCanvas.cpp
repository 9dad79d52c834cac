/*
 * Paints a series' lines into one cached image and copies that image on each replot. draw builds a
 * Key from the widened plot rectangle, both axis ranges, the device pixel ratio and the
 * generation, and repaints the image only when the Key differs from the last one. collectPieces
 * turns the lines into deduplicated pieces, and it reruns only after linesChanged has moved
 * generation_ past piecesGeneration_. paintPieces maps each piece from data to pixel coordinates
 * and paints the pieces in the order collected.
 */
#include "charts/LifeChartCanvas.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace numiva {

namespace {

// Pixels added on every side of the axis rect by area(), which sets both the image size and the
// clip rectangle.
constexpr int kMarkReach = 3;  // half the largest point mark and a pixel, as ChartLineGraph clips

}  // namespace

LifeChartCanvas::LifeChartCanvas(QCPAxis* keyAxis, QCPAxis* valueAxis, const LifeChartSeries& lines)
    : QCPLayerable(keyAxis->parentPlot()),
      keyAxis_(keyAxis),
      valueAxis_(valueAxis),
      lines_(lines)
{
}

void LifeChartCanvas::applyDefaultAntialiasingHint(QCPPainter* painter) const
{
    // Antialiasing is off unless the plot's aePlottables setting overrides it; this painter only
    // copies the finished image.
    applyAntialiasingHint(painter, false, QCP::aePlottables);
}

QRect LifeChartCanvas::area() const
{
    // For example, a 200 x 150 axis rect becomes 206 x 156 with its origin moved up and left by 3.
    return keyAxis_->axisRect()->rect().adjusted(-kMarkReach, -kMarkReach, kMarkReach, kMarkReach);
}

QRect LifeChartCanvas::clipRect() const
{
    // Same rectangle as the image, so drawing the image at area().topLeft() is not cut.
    return area();
}

namespace {

// Equal pieces: the same kind, pen or mark, colour and place (a whole line also by its points).
struct PieceKey {
    quint8 kind;
    quint8 style;
    int size;
    QRgb rgb;
    double ax, ay, bx, by;
    const QVector<QPointF>* points;  // a whole line's, else null
    bool operator==(const PieceKey& o) const
    {
        // Points are compared by address first, then by content, so two lines with equal points
        // and the same pen count as one piece.
        return kind == o.kind && style == o.style && size == o.size && rgb == o.rgb && ax == o.ax && ay == o.ay
               && bx == o.bx && by == o.by && (points == o.points || (points && o.points && *points == *o.points));
    }
};

struct PieceKeyHash {
    std::size_t operator()(const PieceKey& k) const
    {
        // The points are hashed by content, so keys that operator== finds equal also hash equal.
        std::size_t h = qHashMulti(0, k.kind, k.style, k.size, k.rgb, k.ax, k.ay, k.bx, k.by);
        if (k.points)
            for (const QPointF& p : *k.points)
                h = qHashMulti(h, p.x(), p.y());
        return h;
    }
};

}  // namespace

void LifeChartCanvas::collectPieces()
{
    // From the last line back, each piece is kept the first time it is met: that is its last
    // drawing, which covers the earlier ones. Painted in reverse, the kept pieces keep their order.
    pieces_.clear();
    std::unordered_set<PieceKey, PieceKeyHash> seen;
    const auto keep = [&](const Piece& piece, const QVector<QPointF>* points) {
        const PieceKey key{piece.kind, static_cast<quint8>(piece.style), piece.size, piece.rgb,
                           piece.a.x(),  piece.a.y(),                    piece.b.x(), piece.b.y(), points};
        // insert succeeds only for a key not met before, so only the first piece met from the back
        // is kept.
        if (seen.insert(key).second)
            pieces_.push_back(piece);
    };
    for (int i = lines_.count() - 1; i >= 0; --i) {
        const LifeChartSeries::Line& line = lines_.at(i);
        // A line without a colour paints black.
        const QRgb rgb = line.color.value_or(Qt::black).rgb();
        // A graph draws its line, then its marks: backwards, the marks come first.
        if (line.pointsVisible) {
            for (qsizetype p = line.points.size() - 1; p >= 0; --p) {
                Piece mark;
                mark.kind = Piece::Mark;
                mark.rgb = rgb;
                // Clamped to at least 1, so a zero or negative pointSize still fills one pixel.
                mark.size = std::max(1, line.pointSize);
                mark.a = line.points.at(p);
                keep(mark, nullptr);
            }
        }
        if (line.penStyle == Qt::SolidLine) {
            // A solid line is split into segments between neighbouring points, so that segments
            // shared with other lines can collapse. For example, points (0,0), (10,1), (20,1) give
            // the segment 10 to 20 first, then 0 to 10.
            for (qsizetype p = line.points.size() - 1; p >= 1; --p) {
                Piece segment;
                segment.rgb = rgb;
                segment.a = line.points.at(p - 1);
                segment.b = line.points.at(p);
                keep(segment, nullptr);
            }
        } else if (line.penStyle != Qt::NoPen) {
            // Other pen styles stay whole so their dash pattern runs on across points; the key
            // carries the points so that equal whole lines collapse.
            Piece whole;
            whole.kind = Piece::Line;
            whole.style = line.penStyle;
            whole.rgb = rgb;
            // Only the index is stored; paintPieces reads the points from lines_ again.
            whole.line = i;
            keep(whole, &line.points);
        }
    }
    std::reverse(pieces_.begin(), pieces_.end());
    piecesGeneration_ = generation_;
}

void LifeChartCanvas::paintPieces(QImage& image, const QRect& area) const
{
    QPainter painter(&image);
    // The image's origin is area's top left, so widget pixels are shifted to land inside the
    // image.
    painter.translate(-area.topLeft());
    const auto pixel = [this](const QPointF& p) {
        return QPointF(keyAxis_->coordToPixel(p.x()), valueAxis_->coordToPixel(p.y()));
    };
    QPolygonF polygon;
    QRgb penRgb = 0;
    Qt::PenStyle penStyle = Qt::NoPen;
    // The pen changes only when the colour or style differs from the last piece.
    const auto usePen = [&](QRgb rgb, Qt::PenStyle style) {
        if (penStyle != style || penRgb != rgb) {
            painter.setPen(QPen(QColor::fromRgb(rgb), 1, style));
            penRgb = rgb;
            penStyle = style;
        }
    };
    for (const Piece& piece : pieces_) {
        switch (piece.kind) {
        case Piece::Segment:
            usePen(piece.rgb, Qt::SolidLine);
            painter.drawLine(pixel(piece.a), pixel(piece.b));
            break;
        case Piece::Mark: {
            const double size = piece.size;
            const QPointF at = pixel(piece.a);
            // A filled square with no outline, centred on the point: size 3 at pixel (50,40)
            // covers 48.5 to 51.5 in each axis.
            painter.fillRect(QRectF(at.x() - size / 2, at.y() - size / 2, size, size), QColor::fromRgb(piece.rgb));
            break;
        }
        case Piece::Line: {
            const QVector<QPointF>& points = lines_.at(piece.line).points;
            // One polygon buffer is reused for every whole line.
            polygon.resize(points.size());
            for (qsizetype p = 0; p < points.size(); ++p)
                polygon[p] = pixel(points.at(p));
            usePen(piece.rgb, piece.style);
            painter.drawPolyline(polygon);
            break;
        }
        }
    }
}

void LifeChartCanvas::draw(QCPPainter* painter)
{
    const QRect here = area();
    if (here.isEmpty())
        return;
    // Without a device the ratio is 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const Key key{here, keyAxis_->range(), valueAxis_->range(), ratio, generation_};
    if (image_.isNull() || !(imageKey_ == key)) {
        // The image is allocated at physical pixels: 206 x 156 at ratio 2 gives 412 x 312.
        image_ = QImage(here.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(ratio);
        image_.fill(Qt::transparent);
        // Pieces survive changes of range, size or ratio; only a new generation rebuilds them.
        if (piecesGeneration_ != generation_)
            collectPieces();
        paintPieces(image_, here);
        imageKey_ = key;
        ++paintCount_;
    }
    painter->drawImage(here.topLeft(), image_);
}

}  // namespace numiva
