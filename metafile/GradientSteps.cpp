#include "metafile/GradientSteps.h"

#include <algorithm>
#include <cmath>

namespace numiva {

GradientSteps::GradientSteps(const QGradientStops& stops, double from, double to, double pixels)
    : stops_(stops),
      from_(from),
      to_(to)
{
    // The change within the stretch: the gradient changes only between 0 and 1.
    const double covered = std::max(0.0, std::min(to, 1.0) - std::max(from, 0.0));
    const double variation = steepestSlope(stops) * covered;
    const int wanted = static_cast<int>(std::ceil(variation / kLevels));
    const int thinnest = std::max(1, static_cast<int>(std::ceil(pixels)));
    count_ = std::clamp(wanted, 1, thinnest);
}

QRgb GradientSteps::color(int i) const
{
    return colorAt(stops_, from_ + (to_ - from_) * (i + 0.5) / count_);
}

double GradientSteps::begin(int i) const
{
    return from_ + (to_ - from_) * i / count_;
}

QRgb GradientSteps::colorAt(const QGradientStops& stops, double t)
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

double GradientSteps::steepestSlope(const QGradientStops& stops)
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

}  // namespace numiva
