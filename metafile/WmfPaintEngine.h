#pragma once
// A paint engine that records what is painted as a Windows metafile (WMF, see WmfRecords.h), for
// readers that take only metafile pictures (WordPad) and as sharp vector pictures for all others.
//
// What it writes:
//  - shapes (rectangles, polygons, polylines, paths flattened by Qt) with the pen's width, colour,
//    cap and join; dashed and dotted pens as the dashes the screen shows (DashPattern), each a
//    short solid line, never in the metafile's own line styles (which readers ignore or draw with
//    dashes of their own length); clipping to the bounding rectangle of the clip, written only
//    where a shape reaches beyond it;
//  - linear gradients either as a small bitmap stretched over a rectangle (META_STRETCHDIB, two
//    pixels across, as some readers draw no bitmap a pixel wide) or as bands of solid colour, in
//    the steps of GradientSteps at the picture's size;
//  - text whose every character exists in code page 1251 as a text record in a font of the same
//    face, size, weight and angle with the Cyrillic character set, each character placed where Qt
//    placed it; other text (letters outside that code page, emoji) as the outlines of its glyphs,
//    filled, so that it looks as on screen (a colour emoji, which has no outline, as a stand-in
//    face's glyph: OutlineStandIn);
//  - images as 24-bit bitmaps stretched over their target.
//
// Coordinates are pixels times unitsPerPixel in the metafile, so positions keep sub-pixel detail.

#include "metafile/GradientSteps.h"
#include "metafile/WmfRecords.h"

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPen>
#include <QSize>
#include <QTransform>

#include <memory>
#include <optional>

namespace numiva {

enum class WmfGradientFill {
    Bitmap,  // a stretched bitmap over rectangles, bands elsewhere
    Bands,   // bands of solid colour everywhere
};

class WmfPaintEngine : public QPaintEngine {
public:
    WmfPaintEngine(QSize size, int unitsPerPixel, WmfGradientFill gradientFill);
    ~WmfPaintEngine() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;

    // The metafile (without placeable header), complete once painting has ended.
    QByteArray metafile() const { return metafile_; }

private:
    void fillPolygons(const std::vector<QPolygonF>& polygons, Qt::FillRule rule, const QRectF& bounds);
    void fillGradient(const std::vector<QPolygonF>& logical, Qt::FillRule rule, const QRectF& bounds);
    QLineF gradientLine(const QLinearGradient& gradient, const QRectF& bounds) const;
    void fillGradientRect(const QRect& dest, const GradientSteps& steps, bool vertical, bool forward);
    void fillGradientBands(const std::vector<QPolygonF>& logical, Qt::FillRule rule, const GradientSteps& steps,
                           const QLineF& line);
    void strokePolygon(const QPolygonF& polygon, bool closed);
    void strokeLogical(const QVector<QPoint>& points);
    bool fillAndStrokeAtOnce(const QPolygonF& polygon);
    void drawOutlinedText(const QPointF& origin, const QString& text, const QFont& font);
    void updateClip();
    void clipFor(const QRectF& bounds);
    void flushPending();

    QPolygonF toLogical(const QPolygonF& polygon) const;
    QVector<QPoint> toPoints(const QPolygonF& logical) const;
    // The pen as the metafile has it; for the dashes of a dashed line when dashes is set.
    WmfRecords::Pen wmfPen(bool dashes = false) const;
    double penWidthPixels() const;
    double strokeShift() const;
    bool penVisible() const;

    QSize size_;
    int units_;
    WmfGradientFill gradientFill_;
    std::unique_ptr<WmfRecords> records_;
    QByteArray metafile_;

    QPen pen_;
    QBrush brush_;
    QPointF brushOrigin_;
    QFont font_;
    QTransform transform_;  // painter coordinates -> metafile units
    QTransform world_;      // painter coordinates -> pixels
    bool antialiased_ = false;
    bool clipDirty_ = false;
    // Clipping is written only where a shape reaches beyond the clip: charts clip every part to
    // its own rectangle, and most parts lie inside it.
    std::optional<QRect> wantedClip_;  // metafile units
    std::optional<QRect> writtenClip_;
    // A solid fill without outline, held back in case the same shape is outlined next (a legend
    // box): then one polygon record does both.
    struct PendingFill {
        QVector<QPoint> points;
        QRgb color = 0;
    };
    std::optional<PendingFill> pending_;
};

}  // namespace numiva
