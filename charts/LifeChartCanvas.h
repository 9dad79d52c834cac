#pragma once
// The life chart's lines when there are too many for one graph each: all of them painted into one
// image, in the order attached (later lines on top), with their pens and point marks, clipped to
// the plot rectangle widened by half a mark. The image is kept until the lines, the axes' ranges or
// the plot rectangle change, so that a repaint costs one image copy.
//
// Many persons share most of what is drawn: life lines run between the digits 0 to 9 at every ten
// years, so their solid segments and their marks repeat, and so do level lines. What is drawn
// again later with the same pen at the same place covers the earlier drawing exactly (no
// antialiasing), so only the last of equal pieces is painted: the image is the same as drawing
// every line in turn, for a fraction of the work.

#include "charts/LifeChartSeries.h"

#include <QImage>
#include <qcustomplot.h>

#include <vector>

namespace numiva {

class LifeChartCanvas : public QCPLayerable {
    Q_OBJECT
public:
    LifeChartCanvas(QCPAxis* keyAxis, QCPAxis* valueAxis, const LifeChartSeries& lines);

    // The lines changed: the image is painted again before it is next drawn.
    void linesChanged() { ++generation_; }

    // How often the image has been painted (for tests of the keeping).
    int paintCount() const { return paintCount_; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;
    QRect clipRect() const override;

private:
    struct Key {
        QRect area;
        QCPRange x;
        QCPRange y;
        qreal ratio = 1;
        quint64 generation = 0;
        bool operator==(const Key& other) const
        {
            return area == other.area && x == other.x && y == other.y && ratio == other.ratio
                   && generation == other.generation;
        }
    };

    // One piece to paint, in data coordinates: a solid segment, a point mark or a whole line of
    // another pen style (whose dashes run on along it).
    struct Piece {
        enum Kind : quint8 { Segment, Mark, Line } kind = Segment;
        Qt::PenStyle style = Qt::SolidLine;
        QRgb rgb = 0;
        int size = 0;            // the mark's
        QPointF a, b;            // the segment's ends, the mark's centre (a)
        int line = -1;           // Line: the index of the line
    };

    QRect area() const;
    void collectPieces();
    void paintPieces(QImage& image, const QRect& area) const;

    QCPAxis* keyAxis_;
    QCPAxis* valueAxis_;
    const LifeChartSeries& lines_;
    quint64 generation_ = 1;
    QImage image_;
    Key imageKey_;
    std::vector<Piece> pieces_;  // what to paint, in order, for piecesGeneration_
    quint64 piecesGeneration_ = 0;
    int paintCount_ = 0;
};

}  // namespace numiva
