#include "metafile/WmfPaintEngine.h"

#include "metafile/DashPattern.h"
#include "metafile/GradientSteps.h"
#include "system/CodePage1251.h"
#include "system/OutlineStandIn.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cmath>

namespace numiva {

namespace {

// Curves are flattened at this many points per pixel before they are scaled to metafile units.
constexpr double kFlatteningScale = 4.0;
// Pens up to this many pixels wide are drawn as thin lines on screen.
constexpr double kThinPen = 1.5;

bool axisAligned(const QTransform& t)
{
    return (qFuzzyIsNull(t.m12()) && qFuzzyIsNull(t.m21())) || (qFuzzyIsNull(t.m11()) && qFuzzyIsNull(t.m22()));
}

double transformScale(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

bool visible(const QColor& color)
{
    return color.isValid() && color.alpha() > 0;
}

// A closed ring of points without its last point where that repeats the first: what polygon
// records take (they close themselves).
QVector<QPoint> openRing(QVector<QPoint> points)
{
    if (points.size() > 1 && points.front() == points.back())
        points.removeLast();
    return points;
}

// The points of a logical polygon that is an axis-aligned rectangle, as that rectangle.
std::optional<QRectF> asRectangle(const QPolygonF& polygon)
{
    qsizetype n = polygon.size();
    if (n == 5 && polygon.front() == polygon.back())
        n = 4;
    if (n != 4)
        return std::nullopt;
    const QRectF bounds = polygon.boundingRect();
    for (qsizetype i = 0; i < 4; ++i) {
        const QPointF& p = polygon[i];
        const bool onX = qFuzzyCompare(p.x() + 1, bounds.left() + 1) || qFuzzyCompare(p.x() + 1, bounds.right() + 1);
        const bool onY = qFuzzyCompare(p.y() + 1, bounds.top() + 1) || qFuzzyCompare(p.y() + 1, bounds.bottom() + 1);
        if (!onX || !onY)
            return std::nullopt;
        const QPointF& q = polygon[(i + 1) % 4];
        if (!qFuzzyCompare(p.x() + 1, q.x() + 1) && !qFuzzyCompare(p.y() + 1, q.y() + 1))
            return std::nullopt;
    }
    return bounds;
}

QRect roundedRect(const QRectF& r)
{
    const int left = WmfRecords::clampCoordinate(r.left());
    const int top = WmfRecords::clampCoordinate(r.top());
    const int right = WmfRecords::clampCoordinate(r.right());
    const int bottom = WmfRecords::clampCoordinate(r.bottom());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));  // QRect's right/bottom are inclusive
}

// Qt's layout of a text in a font: where each character ends, from the start of the text (so
// that a reader with another face keeps each character where Qt put it), and the box its glyphs
// cover. Charts repeat the same few texts in every picture, so layouts are kept.
struct TextLayout {
    QVector<double> ends;
    QRectF ink;  // relative to the baseline origin
};

TextLayout textLayout(const QFont& font, const QString& text)
{
    static QMutex mutex;
    static QHash<QString, TextLayout> known;
    const QString key = font.key() + QLatin1Char('\n') + text;
    {
        QMutexLocker lock(&mutex);
        const auto it = known.constFind(key);
        if (it != known.constEnd())
            return *it;
    }
    const QFontMetricsF metrics(font);
    TextLayout layout;
    layout.ends.reserve(text.size());
    for (qsizetype i = 1; i <= text.size(); ++i)
        layout.ends.append(metrics.horizontalAdvance(text.left(i)));
    layout.ink = metrics.tightBoundingRect(text);
    QMutexLocker lock(&mutex);
    if (known.size() > 4096)
        known.clear();
    known.insert(key, layout);
    return layout;
}

}  // namespace

WmfPaintEngine::WmfPaintEngine(QSize size, int unitsPerPixel, WmfGradientFill gradientFill)
    : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures) & ~QPaintEngine::PerspectiveTransform),
      size_(size.expandedTo(QSize(1, 1))),
      units_(std::max(1, unitsPerPixel)),
      gradientFill_(gradientFill)
{
}

WmfPaintEngine::~WmfPaintEngine() = default;

bool WmfPaintEngine::begin(QPaintDevice*)
{
    records_ = std::make_unique<WmfRecords>(size_.width() * units_, size_.height() * units_);
    metafile_.clear();
    pen_ = QPen();
    brush_ = QBrush();
    font_ = QFont();
    world_ = QTransform();
    transform_ = QTransform::fromScale(units_, units_);
    antialiased_ = false;
    clipDirty_ = false;
    wantedClip_.reset();
    writtenClip_.reset();
    pending_.reset();
    setActive(true);
    return true;
}

bool WmfPaintEngine::end()
{
    if (records_) {
        flushPending();
        metafile_ = records_->finish();
    }
    records_.reset();
    setActive(false);
    return true;
}

void WmfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
    if (flags & DirtyBrushOrigin)
        brushOrigin_ = state.brushOrigin();
    if (flags & DirtyFont)
        font_ = state.font();
    if (flags & DirtyTransform) {
        world_ = state.transform();
        transform_ = world_ * QTransform::fromScale(units_, units_);
    }
    if (flags & DirtyHints)
        antialiased_ = state.renderHints() & QPainter::Antialiasing;
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
        clipDirty_ = true;
}

void WmfPaintEngine::updateClip()
{
    if (!clipDirty_)
        return;
    clipDirty_ = false;
    QPainter* p = painter();
    if (!p || !p->hasClipping()) {
        wantedClip_.reset();
        return;
    }
    // The clip in metafile units; anything but a rectangle is clipped to its bounding rectangle.
    wantedClip_ = roundedRect(transform_.mapRect(p->clipBoundingRect()));
}

// Makes the written clip right for a shape with the given bounds (metafile units).
void WmfPaintEngine::clipFor(const QRectF& bounds)
{
    updateClip();
    if (wantedClip_ == writtenClip_)
        return;
    // Less than half a pixel beyond the clip is taken as inside: no one sees it cut off.
    const double slack = units_ / 2.0;
    const auto holds = [&bounds, slack](const std::optional<QRect>& clip) {
        return !clip || QRectF(clip->left(), clip->top(), clip->width(), clip->height())
                            .adjusted(-slack, -slack, slack, slack)
                            .contains(bounds);
    };
    if (holds(wantedClip_) && holds(writtenClip_))
        return;  // the shape lies inside both: drawn the same either way
    flushPending();
    writtenClip_ = wantedClip_;
    records_->setClip(writtenClip_);
}

void WmfPaintEngine::flushPending()
{
    if (!pending_)
        return;
    records_->selectPen({WmfRecords::kPenNull, 0, 0});
    records_->selectBrush(pending_->color);
    records_->polygon(pending_->points);
    pending_.reset();
}

QPolygonF WmfPaintEngine::toLogical(const QPolygonF& polygon) const
{
    return transform_.map(polygon);
}

QVector<QPoint> WmfPaintEngine::toPoints(const QPolygonF& logical) const
{
    QVector<QPoint> points;
    points.reserve(logical.size());
    for (const QPointF& p : logical) {
        const QPoint q(WmfRecords::clampCoordinate(p.x()), WmfRecords::clampCoordinate(p.y()));
        if (points.isEmpty() || points.back() != q)
            points.append(q);
    }
    return points;
}

bool WmfPaintEngine::penVisible() const
{
    return pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush && visible(pen_.color());
}

double WmfPaintEngine::penWidthPixels() const
{
    const double width = pen_.widthF();
    if (pen_.isCosmetic())
        return std::max(width, 1.0);
    return std::max(width * transformScale(world_), 1.0 / units_);
}

// Lines drawn without antialiasing fill the pixel row or column right of and below their
// coordinate; in the metafile they move there by a little less than half a pixel, so that
// players that round to pixels keep them on that row and antialiasing readers draw them sharp.
double WmfPaintEngine::strokeShift() const
{
    if (antialiased_)
        return 0.0;
    const long width = std::lround(penWidthPixels());
    return width % 2 == 1 ? (units_ / 2 - (units_ > 1 ? 1 : 0)) / double(units_) : 0.0;
}

WmfRecords::Pen WmfPaintEngine::wmfPen(bool dashes) const
{
    WmfRecords::Pen pen;
    if (!penVisible()) {
        pen.style = WmfRecords::kPenNull;
        return pen;
    }
    std::uint16_t style = WmfRecords::kPenSolid;
    // The dashes of a thin line end where they end, as on screen (Qt's thin lines have no caps).
    const Qt::PenCapStyle cap = dashes && penWidthPixels() <= kThinPen ? Qt::FlatCap : pen_.capStyle();
    switch (cap) {
    case Qt::FlatCap:
        style |= WmfRecords::kPenEndCapFlat;
        break;
    case Qt::RoundCap:
        style |= WmfRecords::kPenEndCapRound;
        break;
    default:
        style |= WmfRecords::kPenEndCapSquare;
        break;
    }
    switch (pen_.joinStyle()) {
    case Qt::RoundJoin:
        style |= WmfRecords::kPenJoinRound;
        break;
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
        style |= WmfRecords::kPenJoinMiter;
        break;
    default:
        style |= WmfRecords::kPenJoinBevel;
        break;
    }
    pen.style = style;
    pen.width = static_cast<std::int16_t>(std::clamp<long>(std::lround(penWidthPixels() * units_), 1, 32767));
    pen.color = pen_.color().rgb();
    return pen;
}

void WmfPaintEngine::strokeLogical(const QVector<QPoint>& points)
{
    if (points.size() < 2) {
        if (points.size() == 1)  // a dot: a line of no length still shows its caps
            strokeLogical({points.front(), points.front() + QPoint(1, 0)});
        return;
    }
    records_->polyline(points);
}

void WmfPaintEngine::strokePolygon(const QPolygonF& polygon, bool closed)
{
    if (!penVisible() || polygon.isEmpty())
        return;
    QPolygonF logical = toLogical(polygon);
    if (closed && logical.front() != logical.back())
        logical.append(logical.front());
    const QVector<QPoint> unshifted = toPoints(logical);
    const double shift = strokeShift() * units_;
    if (shift != 0.0)
        logical.translate(shift, shift);
    // Caps and joins reach half the pen's width (square caps and miters a little more).
    const double reach = penWidthPixels() * units_ * 0.75 + 1;
    const QRectF bounds = logical.boundingRect().adjusted(-reach, -reach, reach, reach);
    const bool solid = pen_.style() == Qt::SolidLine;

    // The outline of the fill just held back: one polygon record for both.
    if (pending_ && closed && solid && openRing(unshifted) == pending_->points) {
        clipFor(bounds);
        if (pending_) {
            records_->selectPen(wmfPen());
            records_->selectBrush(pending_->color);
            records_->polygon(openRing(toPoints(logical)));
            pending_.reset();
            return;
        }
    }
    flushPending();
    clipFor(bounds);
    if (solid) {
        records_->selectPen(wmfPen());
        strokeLogical(toPoints(logical));
        return;
    }
    // Dashed and dotted lines as the dashes the screen shows, each a short solid line; only those
    // within the picture are written. The pattern's unit is the pen's width, at least a pixel.
    const DashPattern pattern(pen_.dashPattern(), std::max(penWidthPixels(), 1.0) * units_, pen_.dashOffset());
    const QRectF picture = QRectF(QPointF(0, 0), QSizeF(size_ * units_)).adjusted(-reach, -reach, reach, reach);
    records_->selectPen(wmfPen(!pattern.isSolid()));
    for (const QPolygonF& dash : pattern.dashes(logical, picture))
        strokeLogical(toPoints(dash));
}

// A solid fill and a solid pen on one closed polygon: one record (the outline where a stroke
// alone would go, which the fill meets).
bool WmfPaintEngine::fillAndStrokeAtOnce(const QPolygonF& polygon)
{
    if (brush_.style() != Qt::SolidPattern || !visible(brush_.color()) || !penVisible() ||
        pen_.style() != Qt::SolidLine)
        return false;
    QPolygonF logical = toLogical(polygon);
    const double shift = strokeShift() * units_;
    if (shift != 0.0)
        logical.translate(shift, shift);
    const QVector<QPoint> points = openRing(toPoints(logical));
    if (points.size() < 3)
        return false;
    const double reach = penWidthPixels() * units_ * 0.75 + 1;
    flushPending();
    clipFor(logical.boundingRect().adjusted(-reach, -reach, reach, reach));
    records_->selectPen(wmfPen());
    records_->selectBrush(brush_.color().rgb());
    records_->polygon(points);
    return true;
}

void WmfPaintEngine::fillPolygons(const std::vector<QPolygonF>& polygons, Qt::FillRule rule, const QRectF& bounds)
{
    const Qt::BrushStyle style = brush_.style();
    if (style == Qt::NoBrush || polygons.empty())
        return;
    flushPending();
    std::vector<QPolygonF> logical;
    logical.reserve(polygons.size());
    QRectF area;
    for (const QPolygonF& polygon : polygons) {
        logical.push_back(toLogical(polygon));
        area = area.united(logical.back().boundingRect());
    }
    clipFor(area);
    if (style == Qt::LinearGradientPattern) {
        fillGradient(logical, rule, bounds);
        return;
    }
    QColor color = brush_.color();
    if (const QGradient* gradient = brush_.gradient(); gradient && !gradient->stops().isEmpty())
        color = gradient->stops().at(gradient->stops().size() / 2).second;  // other gradients: their middle colour
    else if (style == Qt::TexturePattern && !brush_.textureImage().isNull())
        color = brush_.textureImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    if (!visible(color))
        return;
    std::vector<QVector<QPoint>> shapes;
    for (const QPolygonF& polygon : logical) {
        QVector<QPoint> points = openRing(toPoints(polygon));
        if (points.size() >= 3)
            shapes.push_back(std::move(points));
    }
    if (shapes.empty())
        return;
    if (shapes.size() == 1) {
        pending_ = PendingFill{std::move(shapes.front()), color.rgb()};
        return;
    }
    records_->selectPen({WmfRecords::kPenNull, 0, 0});
    records_->selectBrush(color.rgb());
    records_->setFillMode(rule == Qt::WindingFill ? WmfRecords::FillMode::Winding : WmfRecords::FillMode::Alternate);
    records_->polyPolygon(shapes);
}

// The gradient's line in metafile units: its start and final stop after the coordinate mode.
QLineF WmfPaintEngine::gradientLine(const QLinearGradient& gradient, const QRectF& bounds) const
{
    QPointF start = gradient.start();
    QPointF finish = gradient.finalStop();
    switch (gradient.coordinateMode()) {
    case QGradient::ObjectMode:
    case QGradient::ObjectBoundingMode: {
        const auto inBounds = [&bounds](QPointF p) {
            return QPointF(bounds.left() + p.x() * bounds.width(), bounds.top() + p.y() * bounds.height());
        };
        start = inBounds(start);
        finish = inBounds(finish);
        break;
    }
    case QGradient::StretchToDeviceMode: {
        const QTransform toPainter = world_.inverted();
        start = toPainter.map(QPointF(start.x() * size_.width(), start.y() * size_.height()));
        finish = toPainter.map(QPointF(finish.x() * size_.width(), finish.y() * size_.height()));
        break;
    }
    case QGradient::LogicalMode:
        start = brush_.transform().map(start) + brushOrigin_;
        finish = brush_.transform().map(finish) + brushOrigin_;
        break;
    }
    return QLineF(transform_.map(start), transform_.map(finish));
}

void WmfPaintEngine::fillGradient(const std::vector<QPolygonF>& logical, Qt::FillRule rule, const QRectF& bounds)
{
    const auto* gradient = static_cast<const QLinearGradient*>(brush_.gradient());
    const QLineF line = gradientLine(*gradient, bounds);
    const QPointF axis = line.p2() - line.p1();
    const double axisLength2 = QPointF::dotProduct(axis, axis);
    const auto tAt = [&](QPointF p) {
        return axisLength2 > 0 ? QPointF::dotProduct(p - line.p1(), axis) / axisLength2 : 0.0;
    };
    // The stretch of the line the shape covers.
    double tMin = 0;
    double tMax = 0;
    bool first = true;
    for (const QPolygonF& polygon : logical) {
        for (const QPointF& p : polygon) {
            const double t = tAt(p);
            tMin = first ? t : std::min(tMin, t);
            tMax = first ? t : std::max(tMax, t);
            first = false;
        }
    }
    const GradientSteps steps(gradient->stops(), tMin, tMax, (tMax - tMin) * std::sqrt(axisLength2) / units_);

    const bool vertical = std::abs(axis.x()) < 1e-9 * std::max(1.0, std::abs(axis.y()));
    const bool horizontal = std::abs(axis.y()) < 1e-9 * std::max(1.0, std::abs(axis.x()));
    const std::optional<QRectF> rect = logical.size() == 1 ? asRectangle(logical.front()) : std::nullopt;
    if (rect && (vertical || horizontal) && axisLength2 > 0) {
        // The colour at the top (or left) edge comes first when the axis points down (right).
        fillGradientRect(roundedRect(*rect), steps, vertical, vertical ? axis.y() > 0 : axis.x() > 0);
        return;
    }
    fillGradientBands(logical, rule, steps, line);
}

// A rectangle whose gradient runs along one of its sides: a bitmap a row (or column) per step,
// stretched over it, or a band per step.
void WmfPaintEngine::fillGradientRect(const QRect& dest, const GradientSteps& steps, bool vertical, bool forward)
{
    if (dest.isEmpty())
        return;
    const int count = steps.count();
    // Step i counts from the top (left) edge of the rectangle.
    const auto colorFromEdge = [&](int i) { return steps.color(forward ? i : count - 1 - i); };
    if (gradientFill_ == WmfGradientFill::Bitmap) {
        // Two pixels across: some readers (libwmf) draw no bitmap a single pixel wide or high.
        constexpr int kAcross = 2;
        const int width = vertical ? kAcross : count;
        const int height = vertical ? count : kAcross;
        const int rowBytes = (width * 3 + 3) / 4 * 4;
        QByteArray rows(static_cast<qsizetype>(rowBytes) * height, '\0');
        for (int row = 0; row < height; ++row) {  // bottom-up
            char* out = rows.data() + static_cast<qsizetype>(row) * rowBytes;
            for (int column = 0; column < width; ++column) {
                const QRgb color = colorFromEdge(vertical ? count - 1 - row : column);
                out[3 * column] = static_cast<char>(qBlue(color));
                out[3 * column + 1] = static_cast<char>(qGreen(color));
                out[3 * column + 2] = static_cast<char>(qRed(color));
            }
        }
        records_->stretchDib(dest, width, height, rows);
        return;
    }
    records_->selectPen({WmfRecords::kPenNull, 0, 0});
    const int extent = vertical ? dest.height() : dest.width();
    for (int i = 0; i < count; ++i) {
        const int from = extent * i / count;
        const int to = extent * (i + 1) / count;
        if (to <= from)
            continue;
        records_->selectBrush(colorFromEdge(i));
        const QRect band = vertical ? QRect(dest.left(), dest.top() + from, dest.width(), to - from)
                                    : QRect(dest.left() + from, dest.top(), to - from, dest.height());
        records_->polygon({band.topLeft(), QPoint(band.right() + 1, band.top()),
                           QPoint(band.right() + 1, band.bottom() + 1), QPoint(band.left(), band.bottom() + 1)});
    }
}

// Any other shape: bands across the gradient's line, cut to the shape.
void WmfPaintEngine::fillGradientBands(const std::vector<QPolygonF>& logical, Qt::FillRule rule,
                                       const GradientSteps& steps, const QLineF& line)
{
    const QPointF axis = line.p2() - line.p1();
    const double axisLength = line.length();
    QPainterPath shape;
    shape.setFillRule(rule);
    QRectF area;
    for (const QPolygonF& polygon : logical) {
        shape.addPolygon(polygon);
        area = area.united(polygon.boundingRect());
    }
    shape.closeSubpath();
    const QPointF normal = axisLength > 0 ? QPointF(-axis.y(), axis.x()) / axisLength : QPointF(0, 1);
    const double reach = std::hypot(area.width(), area.height()) + 2;
    const QPointF centre = area.center();
    const double tCentre =
        axisLength > 0 ? QPointF::dotProduct(centre - line.p1(), axis) / (axisLength * axisLength) : 0.0;
    records_->selectPen({WmfRecords::kPenNull, 0, 0});
    for (int i = 0; i < steps.count(); ++i) {
        const QPointF a = centre + axis * (steps.begin(i) - tCentre);
        const QPointF b = centre + axis * (steps.end(i) - tCentre);
        QPainterPath band;
        band.addPolygon(QPolygonF({a - normal * reach, b - normal * reach, b + normal * reach, a + normal * reach}));
        band.closeSubpath();
        const QPainterPath piece = steps.count() == 1 ? shape : shape.intersected(band);
        std::vector<QVector<QPoint>> polygons;
        for (const QPolygonF& polygon : piece.toSubpathPolygons()) {
            QVector<QPoint> points = openRing(toPoints(polygon));
            if (points.size() >= 3)
                polygons.push_back(std::move(points));
        }
        if (polygons.empty())
            continue;
        records_->selectBrush(steps.color(i));
        if (polygons.size() == 1) {
            records_->polygon(polygons.front());
        } else {
            records_->setFillMode(piece.fillRule() == Qt::WindingFill ? WmfRecords::FillMode::Winding
                                                                      : WmfRecords::FillMode::Alternate);
            records_->polyPolygon(polygons);
        }
    }
}

void WmfPaintEngine::drawPath(const QPainterPath& path)
{
    if (path.isEmpty())
        return;
    // Flattened finely enough for the metafile's resolution, in painter coordinates.
    const double scale = std::max(transformScale(world_), 1e-6) * kFlatteningScale;
    const QTransform fine = QTransform::fromScale(scale, scale);
    const QTransform back = fine.inverted();
    std::vector<QPolygonF> polygons;
    for (const QPolygonF& polygon : path.toSubpathPolygons(fine))
        polygons.push_back(back.map(polygon));
    fillPolygons(polygons, path.fillRule(), path.boundingRect());
    if (penVisible()) {
        // Subpaths that end where they began are closed figures.
        for (const QPolygonF& polygon : polygons)
            strokePolygon(polygon, polygon.size() > 2 && polygon.front() == polygon.back());
    }
}

void WmfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount <= 0)
        return;
    const QPolygonF polygon(QList<QPointF>(points, points + pointCount));
    if (mode == PolylineMode) {
        strokePolygon(polygon, false);
        return;
    }
    if (fillAndStrokeAtOnce(polygon))
        return;
    fillPolygons({polygon}, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill, polygon.boundingRect());
    strokePolygon(polygon, true);
}

void WmfPaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        const QRectF& r = rects[i];
        const QPolygonF polygon({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
        if (fillAndStrokeAtOnce(polygon))
            continue;
        fillPolygons({polygon}, Qt::OddEvenFill, r);
        strokePolygon(polygon, true);
    }
}

void WmfPaintEngine::drawLines(const QLineF* lines, int lineCount)
{
    for (int i = 0; i < lineCount; ++i)
        strokePolygon(QPolygonF({lines[i].p1(), lines[i].p2()}), false);
}

void WmfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source);
}

void WmfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags)
{
    if (image.isNull() || target.isEmpty())
        return;
    // The part shown, on white where it is transparent, as 24-bit rows.
    QImage part = image.copy(source.toAlignedRect()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (part.isNull())
        return;
    QImage opaque(part.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter p(&opaque);
        p.drawImage(0, 0, part);
    }
    const QPolygonF corners = toLogical(QPolygonF(target));
    const QRect dest = roundedRect(corners.boundingRect());
    if (!axisAligned(world_)) {
        // Rotated pictures are left to their average colour.
        const QBrush brush = brush_;
        brush_ = QBrush(opaque.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0));
        fillPolygons({QPolygonF(target)}, Qt::OddEvenFill, target);
        brush_ = brush;
        return;
    }
    flushPending();
    clipFor(corners.boundingRect());
    const int width = opaque.width();
    const int height = opaque.height();
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QByteArray rows(static_cast<qsizetype>(rowBytes) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(opaque.constScanLine(height - 1 - y));
        char* out = rows.data() + static_cast<qsizetype>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            out[3 * x] = static_cast<char>(qBlue(line[x]));
            out[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            out[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
    }
    records_->stretchDib(dest, width, height, rows);
}

void WmfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    const QString text = item.text();
    if (text.isEmpty() || !penVisible())
        return;
    const QFont font = item.font();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int byte = windows1251Byte(c.unicode());
        if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
            drawOutlinedText(origin, text, font);
            return;
        }
        bytes.append(static_cast<char>(byte));
    }
    // Where the glyphs reach.
    const TextLayout layout = textLayout(font, text);
    flushPending();
    clipFor(transform_.mapRect(layout.ink.translated(origin)));

    const QPointF at = transform_.map(origin);
    const QLineF baseline(at, transform_.map(origin + QPointF(1, 0)));
    const QLineF upright(at, transform_.map(origin + QPointF(0, 1)));
    const double along = baseline.length();  // metafile units per painter unit along the text
    const double across = upright.length();
    double pixelHeight = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    if (pixelHeight <= 0)
        pixelHeight = QFontMetricsF(font).height();

    WmfRecords::Font record;
    record.height = static_cast<std::int16_t>(-std::clamp<long>(std::lround(pixelHeight * across), 1, 32767));
    record.escapement = static_cast<std::int16_t>(std::lround(std::fmod(baseline.angle(), 360.0) * 10) % 3600);
    record.weight = static_cast<std::int16_t>(std::clamp(static_cast<int>(font.weight()), 100, 900));
    record.italic = font.italic();
    record.underline = font.underline();
    record.strikeOut = font.strikeOut();
    for (const QChar c : font.family()) {
        const int byte = windows1251Byte(c.unicode());
        record.face.append(static_cast<char>(byte >= 0x20 ? byte : '?'));
    }
    records_->selectFont(record);
    records_->setTextColor(pen_.color().rgb());

    QVector<std::int16_t> dx;
    dx.reserve(layout.ends.size());
    long previous = 0;
    for (const double end : layout.ends) {
        const long position = std::lround(end * along);
        dx.append(static_cast<std::int16_t>(std::clamp<long>(position - previous, -32768, 32767)));
        previous = position;
    }
    records_->extTextOut(QPoint(WmfRecords::clampCoordinate(at.x()), WmfRecords::clampCoordinate(at.y())), bytes,
                         dx);
}

void WmfPaintEngine::drawOutlinedText(const QPointF& origin, const QString& text, const QFont& font)
{
    // Glyphs without an outline (colour emoji) take a stand-in's, so that nothing goes missing.
    QPainterPath path = OutlineStandIn::textPath(origin, font, text);
    path.setFillRule(Qt::WindingFill);
    const QBrush brush = brush_;
    const QPen pen = pen_;
    brush_ = QBrush(pen_.color());
    pen_ = QPen(Qt::NoPen);
    drawPath(path);
    brush_ = brush;
    pen_ = pen;
}

}  // namespace numiva
