#include "metafile/DashPattern.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace numiva {

namespace {

// Lengths shorter than this (in the lines' coordinates) count as none.
constexpr double kTiny = 1e-9;

// The part [s0, s1] of the segment from a to b (in lengths from a) that lies within an area, by
// cutting the segment at the area's four sides; nothing when it misses the area.
std::optional<std::pair<double, double>> inside(QPointF a, QPointF b, const QRectF& area)
{
    const double length = QLineF(a, b).length();
    double t0 = 0.0;
    double t1 = 1.0;
    const QPointF d = b - a;
    const auto cut = [&](double p, double q) {  // keeps t where p * t <= q
        if (std::abs(p) < kTiny)
            return q >= 0;
        const double r = q / p;
        if (p < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        return t0 <= t1;
    };
    if (!cut(-d.x(), a.x() - area.left()) || !cut(d.x(), area.right() - a.x()) ||
        !cut(-d.y(), a.y() - area.top()) || !cut(d.y(), area.bottom() - a.y()))
        return std::nullopt;
    return std::make_pair(t0 * length, t1 * length);
}

}  // namespace

DashPattern::DashPattern(const QList<qreal>& pattern, double unit, double offset)
{
    for (const qreal length : pattern) {
        lengths_.push_back(std::max(0.0, static_cast<double>(length)) * unit);
        total_ += lengths_.back();
    }
    if (lengths_.size() % 2 == 1) {  // a dash without its gap gets a gap of one pen width, as QPen does
        lengths_.push_back(unit);
        total_ += unit;
    }
    if (total_ > 0.0) {
        start_ = std::fmod(offset * unit, total_);
        if (start_ < 0)
            start_ += total_;
    }
}

std::vector<QPolygonF> DashPattern::dashes(const QPolygonF& polyline, const QRectF& within) const
{
    std::vector<QPolygonF> result;
    QPolygonF dash;
    const auto finish = [&] {
        if (dash.size() > 1)
            result.push_back(std::move(dash));
        dash.clear();
    };
    // Where in the pattern the walk is: the piece (dash or gap) and what is left of it.
    double phase = start_;
    std::size_t piece = 0;
    double left = 0.0;
    const auto place = [&] {
        if (isSolid())
            return;
        phase = std::fmod(phase, total_);
        piece = 0;
        double at = 0.0;
        while (piece + 1 < lengths_.size() && at + lengths_[piece] <= phase) {
            at += lengths_[piece];
            ++piece;
        }
        left = at + lengths_[piece] - phase;
    };
    place();
    const auto skip = [&](double length) {
        if (length <= kTiny)
            return;
        finish();
        if (!isSolid()) {
            phase += length;
            place();
        }
    };

    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPointF a = polyline[i - 1];
        const QPointF b = polyline[i];
        const double length = QLineF(a, b).length();
        if (length <= kTiny)
            continue;
        const QPointF direction = (b - a) / length;
        const auto part = inside(a, b, within);
        if (!part) {
            skip(length);
            continue;
        }
        skip(part->first);
        double at = part->first;
        if (isSolid()) {
            if (dash.isEmpty())
                dash.append(a + direction * at);
            dash.append(a + direction * part->second);
        }
        while (!isSolid() && part->second - at > kTiny) {
            const double step = std::min(left, part->second - at);
            const bool drawn = piece % 2 == 0;
            if (drawn) {
                if (dash.isEmpty())
                    dash.append(a + direction * at);
                dash.append(a + direction * (at + step));
            }
            at += step;
            left -= step;
            phase += step;
            if (left <= kTiny) {
                if (drawn)
                    finish();
                piece = (piece + 1) % lengths_.size();
                left = lengths_[piece];
                phase = std::fmod(phase, total_);
            }
        }
        skip(length - part->second);
    }
    finish();
    return result;
}

}  // namespace numiva
