/*
 * Holds the chart's lines with running counts kept beside them, so choosing a colour, counting
 * legend entries and finding bounds need no scan of the lines. colorUse_ counts lines per RGB,
 * listed_ counts legend lines, and xUse_ and yUse_ count points per coordinate. insert, remove,
 * setColor and clear change these counts in the same step as lines_.
 */
#include "charts/LifeChartSeries.h"

#include "charts/ChartPalette.h"

#include <algorithm>

namespace numiva {

namespace {

QRgb keyOf(const QColor& color)
{
    // Alpha is dropped, so colours that differ only in alpha share one count.
    return color.rgb() & 0xFFFFFFu;
}

}  // namespace

QColor LifeChartSeries::firstFree() const
{
    // Returns the first palette colour that is neither the chart nor the back colour and is used
    // by no line; when none is free, the first palette colour.
    for (const QColor& candidate : ChartPalette::colors()) {
        if (ChartPalette::sameColor(candidate, chartColor_) || ChartPalette::sameColor(candidate, backColor_))
            continue;
        const auto it = colorUse_.find(keyOf(candidate));
        if (it == colorUse_.end() || it->second == 0)
            return candidate;
    }
    return ChartPalette::colors().front();
}

void LifeChartSeries::count(const Line& line, int step)
{
    // line.color must hold a value; insert fills it before counting.
    colorUse_[keyOf(*line.color)] += step;
    if (line.showInLegend)
        listed_ += step;
}

void LifeChartSeries::countPoints(const Line& line, int step)
{
    const auto add = [step](std::map<double, int>& use, double value) {
        // try_emplace adds a zero entry, and entries that drop to zero are erased, so begin and
        // rbegin stay the smallest and largest coordinates present.
        const auto it = use.try_emplace(value, 0).first;
        it->second += step;
        if (it->second == 0)
            use.erase(it);
    };
    for (const QPointF& p : line.points) {
        add(xUse_, p.x());
        add(yUse_, p.y());
    }
}

QList<QColor> LifeChartSeries::insert(int index, const QList<Line>& lines)
{
    index = std::clamp(index, 0, count());
    QList<Line> coming;
    coming.reserve(lines.size());
    QList<QColor> colors;
    colors.reserve(lines.size());
    // Each line is counted before the next firstFree call, so two lines without colours get
    // different colours.
    for (Line line : lines) {
        if (!line.color || !line.color->isValid())
            line.color = firstFree();
        count(line, +1);
        countPoints(line, +1);
        colors.append(*line.color);
        coming.append(std::move(line));
    }
    lines_.insert(index, coming.size(), Line());
    std::move(coming.begin(), coming.end(), lines_.begin() + index);
    return colors;
}

void LifeChartSeries::remove(int index, int n)
{
    if (index < 0 || index >= count() || n <= 0)
        return;
    // For example, with 5 lines, remove(3, 10) removes 2.
    n = std::min(n, count() - index);
    for (int i = index; i < index + n; ++i) {
        count(lines_.at(i), -1);
        countPoints(lines_.at(i), -1);
    }
    lines_.remove(index, n);
}

void LifeChartSeries::clear()
{
    lines_.clear();
    colorUse_.clear();
    xUse_.clear();
    yUse_.clear();
    listed_ = 0;
}

void LifeChartSeries::setColor(int index, const QColor& color)
{
    if (index < 0 || index >= count())
        return;
    Line& line = lines_[index];
    count(line, -1);
    line.color = color;
    count(line, +1);
}

QList<int> LifeChartSeries::listed(int limit) const
{
    QList<int> indices;
    for (int i = 0; i < count() && indices.size() < limit; ++i)
        if (lines_.at(i).showInLegend)
            indices.append(i);
    return indices;
}

std::optional<double> LifeChartSeries::averageOf(int index) const
{
    // The line must be listed and followed by an unlisted one; the first point's y of that next
    // line is the average.
    if (index < 0 || index + 1 >= count() || !lines_.at(index).showInLegend)
        return std::nullopt;
    const Line& next = lines_.at(index + 1);
    if (next.showInLegend || next.points.isEmpty())
        return std::nullopt;
    return next.points.constFirst().y();
}

std::optional<QRectF> LifeChartSeries::bounds() const
{
    if (xUse_.empty())
        return std::nullopt;
    // Both maps are filled by the same points, so yUse_ is non-empty whenever xUse_ is.
    return QRectF(QPointF(xUse_.begin()->first, yUse_.begin()->first),
                  QPointF(xUse_.rbegin()->first, yUse_.rbegin()->first));
}

}  // namespace numiva
