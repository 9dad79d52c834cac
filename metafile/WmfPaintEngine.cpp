#include "metafile/WmfPaintEngine.h"

#include "system/CodePage1251.h"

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

// The largest step between neighbouring colours of a gradient, per channel.
constexpr double kGradientStep = 4.0;
// Curves are flattened at this many points per pixel before they are scaled to metafile units.
constexpr double kFlatteningScale = 4.0;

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

// A colour of the gradient at t (pad spread: the end colours beyond 0 and 1).
QRgb gradientColor(const QGradientStops& stops, double t)
{
    if (stops.isEmpty())
        return qRgb(0, 0, 0);
    if (t <= stops.front().first)
        return stops.front().second.rgb();
    if (t >= stops.back().first)
        return stops.back().second.rgb();
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const auto& [t1, c1] = stops[i];
        if (t > t1)
            continue;
        const auto& [t0, c0] = stops[i - 1];
        const double f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
        const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
        return qRgb(mix(c0.red(), c1.red()), mix(c0.green(), c1.green()), mix(c0.blue(), c1.blue()));
    }
    return stops.back().second.rgb();
}

// The steepest change of the gradient, in levels of one channel per unit of t.
double steepestSlope(const QGradientStops& stops)
{
    double slope = 0.0;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const double span = stops[i].first - stops[i - 1].first;
        const QColor& a = stops[i - 1].second;
        const QColor& b = stops[i].second;
        const int change = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                     std::abs(a.blue() - b.blue())});
        if (change == 0)
            continue;
        slope = std::max(slope, span > 1e-9 ? change / span : 1e9);
    }
    return slope;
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

WmfRecords::Pen WmfPaintEngine::wmfPen() const
{
    WmfRecords::Pen pen;
    if (!penVisible()) {
        pen.style = WmfRecords::kPenNull;
        return pen;
    }
    std::uint16_t style = WmfRecords::kPenSolid;
    switch (pen_.capStyle()) {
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
    // Thin dashed and dotted lines take the players' own line styles, one record a line (the
    // chart's level and grid lines); players draw those one pixel wide. Wider ones are cut into
    // their dashes.
    if (penWidthPixels() <= 1.5) {
        std::uint16_t dash = 0;
        switch (pen_.style()) {
        case Qt::DashLine:
            dash = 1;  // PS_DASH
            break;
        case Qt::DotLine:
            dash = 2;  // PS_DOT
            break;
        case Qt::DashDotLine:
            dash = 3;  // PS_DASHDOT
            break;
        case Qt::DashDotDotLine:
            dash = 4;  // PS_DASHDOTDOT
            break;
        default:
            break;
        }
        if (dash != 0) {
            pen.style = dash;
            pen.width = 1;
        }
    }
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
    const WmfRecords::Pen pen = wmfPen();
    const bool styled = pen.style & 0x00FF;  // a dash style the players draw themselves

    // The outline of the fill just held back: one polygon record for both.
    if (pending_ && closed && !styled && pen_.style() == Qt::SolidLine) {
        QVector<QPoint> ring = unshifted;
        if (ring.size() > 1 && ring.front() == ring.back())
            ring.removeLast();
        if (ring == pending_->points) {
            clipFor(bounds);
            if (pending_) {
                records_->selectPen(pen);
                records_->selectBrush(pending_->color);
                QVector<QPoint> outline = toPoints(logical);
                if (outline.size() > 1 && outline.front() == outline.back())
                    outline.removeLast();
                records_->polygon(outline);
                pending_.reset();
                return;
            }
        }
    }
    flushPending();
    clipFor(bounds);
    records_->selectPen(pen);

    if (styled || pen_.style() == Qt::SolidLine || (pen_.style() == Qt::CustomDashLine && pen_.dashPattern().isEmpty())) {
        strokeLogical(toPoints(logical));
        return;
    }
    // Dashes: Qt's pattern in pen widths (a pen thinner than a pixel counts as one pixel wide).
    const double unit = std::max(penWidthPixels(), 1.0) * units_;
    const QList<qreal> pattern = pen_.dashPattern();
    double patternLength = 0;
    for (const qreal length : pattern)
        patternLength += length * unit;
    if (pattern.isEmpty() || patternLength <= 0) {
        strokeLogical(toPoints(logical));
        return;
    }
    // Where in the pattern the line starts.
    std::size_t index = 0;
    double left = pattern[0] * unit;
    double offset = std::fmod(pen_.dashOffset() * unit, patternLength);
    if (offset < 0)
        offset += patternLength;
    while (offset > 0) {
        const double step = std::min(offset, left);
        offset -= step;
        left -= step;
        if (left <= 0) {
            index = (index + 1) % static_cast<std::size_t>(pattern.size());
            left = pattern[static_cast<qsizetype>(index)] * unit;
        }
    }
    QPolygonF dash;
    for (qsizetype i = 1; i < logical.size(); ++i) {
        QPointF from = logical[i - 1];
        const QPointF to = logical[i];
        double remaining = QLineF(from, to).length();
        if (remaining <= 0)
            continue;
        const QPointF direction = (to - from) / remaining;
        while (remaining > 0) {
            const double step = std::min(remaining, left);
            const QPointF next = from + direction * step;
            if (index % 2 == 0) {
                if (dash.isEmpty())
                    dash.append(from);
                dash.append(next);
            }
            from = next;
            remaining -= step;
            left -= step;
            if (left <= 1e-9) {
                if (index % 2 == 0 && !dash.isEmpty()) {
                    strokeLogical(toPoints(dash));
                    dash.clear();
                }
                index = (index + 1) % static_cast<std::size_t>(pattern.size());
                left = pattern[static_cast<qsizetype>(index)] * unit;
            }
        }
    }
    if (dash.size() > 1)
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
    QVector<QPoint> points = toPoints(logical);
    if (points.size() > 1 && points.front() == points.back())
        points.removeLast();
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
        QVector<QPoint> points = toPoints(polygon);
        if (points.size() > 1 && points.front() == points.back())
            points.removeLast();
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

void WmfPaintEngine::fillGradient(const std::vector<QPolygonF>& logical, Qt::FillRule rule, const QRectF& bounds)
{
    const auto* gradient = static_cast<const QLinearGradient*>(brush_.gradient());
    const QGradientStops stops = gradient->stops();
    // The gradient's line in painter coordinates, then in metafile units.
    QPointF start = gradient->start();
    QPointF finish = gradient->finalStop();
    switch (gradient->coordinateMode()) {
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
    start = transform_.map(start);
    finish = transform_.map(finish);
    const QPointF axis = finish - start;
    const double axisLength2 = QPointF::dotProduct(axis, axis);

    QRectF area;
    for (const QPolygonF& polygon : logical)
        area = area.united(polygon.boundingRect());
    const auto tAt = [&](QPointF p) {
        return axisLength2 > 0 ? QPointF::dotProduct(p - start, axis) / axisLength2 : 0.0;
    };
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
    // Steps: neighbours within kGradientStep levels, none thinner than a pixel.
    const double pixels = (tMax - tMin) * std::sqrt(axisLength2) / units_;
    const double variation = steepestSlope(stops) * (std::min(tMax, 1.0) - std::max(tMin, 0.0));
    const int steps = std::clamp(static_cast<int>(std::ceil(std::max(variation, 0.0) / kGradientStep)), 1,
                                 std::max(1, static_cast<int>(std::ceil(pixels))));
    const auto colorOfStep = [&](int i) { return gradientColor(stops, tMin + (tMax - tMin) * (i + 0.5) / steps); };

    const bool vertical = std::abs(axis.x()) < 1e-9 * std::max(1.0, std::abs(axis.y()));
    const bool horizontal = std::abs(axis.y()) < 1e-9 * std::max(1.0, std::abs(axis.x()));
    const std::optional<QRectF> rect = logical.size() == 1 ? asRectangle(logical.front()) : std::nullopt;
    if (rect && (vertical || horizontal) && axisLength2 > 0) {
        const QRect dest = roundedRect(*rect);
        if (dest.isEmpty())
            return;
        // The colour at the top (or left) edge comes first in t when the axis points down (right).
        const bool forward = vertical ? axis.y() > 0 : axis.x() > 0;
        if (gradientFill_ == WmfGradientFill::Bitmap) {
            // A bitmap one pixel wide (or high) with a row per step, bottom-up.
            const int width = vertical ? 1 : steps;
            const int height = vertical ? steps : 1;
            const int rowBytes = (width * 3 + 3) / 4 * 4;
            QByteArray rows(rowBytes * height, '\0');
            for (int i = 0; i < steps; ++i) {
                // Step i counts from the top (left) edge of the rectangle.
                const QRgb color = colorOfStep(forward ? i : steps - 1 - i);
                char* pixel = vertical ? rows.data() + static_cast<qsizetype>(steps - 1 - i) * rowBytes
                                       : rows.data() + static_cast<qsizetype>(i) * 3;
                pixel[0] = static_cast<char>(qBlue(color));
                pixel[1] = static_cast<char>(qGreen(color));
                pixel[2] = static_cast<char>(qRed(color));
            }
            records_->stretchDib(dest, width, height, rows);
            return;
        }
        records_->selectPen({WmfRecords::kPenNull, 0, 0});
        const int extent = vertical ? dest.height() : dest.width();
        for (int i = 0; i < steps; ++i) {
            const int from = extent * i / steps;
            const int to = extent * (i + 1) / steps;
            if (to <= from)
                continue;
            records_->selectBrush(colorOfStep(forward ? i : steps - 1 - i));
            const QRect band = vertical ? QRect(dest.left(), dest.top() + from, dest.width(), to - from)
                                        : QRect(dest.left() + from, dest.top(), to - from, dest.height());
            records_->polygon({band.topLeft(), QPoint(band.right() + 1, band.top()),
                               QPoint(band.right() + 1, band.bottom() + 1), QPoint(band.left(), band.bottom() + 1)});
        }
        return;
    }

    // Any other shape: bands across the gradient's line, cut to the shape.
    QPainterPath shape;
    shape.setFillRule(rule);
    for (const QPolygonF& polygon : logical)
        shape.addPolygon(polygon);
    shape.closeSubpath();
    const QPointF normal = axisLength2 > 0 ? QPointF(-axis.y(), axis.x()) / std::sqrt(axisLength2) : QPointF(0, 1);
    const double reach = std::hypot(area.width(), area.height()) + 2;
    const QPointF centre = area.center();
    const double tCentre = tAt(centre);
    records_->selectPen({WmfRecords::kPenNull, 0, 0});
    for (int i = 0; i < steps; ++i) {
        const double t0 = tMin + (tMax - tMin) * i / steps;
        const double t1 = tMin + (tMax - tMin) * (i + 1) / steps;
        const QPointF a = centre + axis * (t0 - tCentre);
        const QPointF b = centre + axis * (t1 - tCentre);
        QPainterPath band;
        band.addPolygon(QPolygonF({a - normal * reach, b - normal * reach, b + normal * reach, a + normal * reach}));
        band.closeSubpath();
        const QPainterPath piece = steps == 1 ? shape : shape.intersected(band);
        std::vector<QVector<QPoint>> polygons;
        for (const QPolygonF& polygon : piece.toSubpathPolygons()) {
            QVector<QPoint> points = toPoints(polygon);
            if (points.size() > 1 && points.front() == points.back())
                points.removeLast();
            if (points.size() >= 3)
                polygons.push_back(std::move(points));
        }
        if (polygons.empty())
            continue;
        records_->selectBrush(colorOfStep(i));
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
    QPainterPath path;
    path.addText(origin, font, text);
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
