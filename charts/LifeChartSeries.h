#pragma once
// The life chart's lines as data: for every ticked person a life line (listed in the legend) and a
// dashed level line after it (not listed), in the order attached. Lines come and go in runs
// (insert, remove), so that a report of many persons changes its chart in one step; a line without
// a colour of its own gets the palette's first free colour as it is attached.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <map>
#include <optional>
#include <unordered_map>

namespace numiva {

class LifeChartSeries {
public:
    struct Line {
        QString title;
        QVector<QPointF> points;
        Qt::PenStyle penStyle = Qt::SolidLine;
        bool showInLegend = true;
        bool pointsVisible = false;  // square marks without outline
        int pointSize = 3;
        std::optional<QColor> color;  // empty: the palette's first free colour when attached
    };

    LifeChartSeries(QColor chartColor, QColor backColor) : chartColor_(chartColor), backColor_(backColor) {}

    // The palette skips the chart's own colour and its back colour.
    void setChartColor(const QColor& color) { chartColor_ = color; }

    int count() const { return static_cast<int>(lines_.size()); }
    // A line with its colour; index must be valid.
    const Line& at(int index) const { return lines_.at(index); }

    // Puts lines at index (clamped to 0..count), in their order. A line without a colour takes the
    // first palette colour free at that moment, one line after the other, as if each had been
    // attached on its own. Returns the lines' colours.
    QList<QColor> insert(int index, const QList<Line>& lines);
    // Takes count lines from index (as many as there are).
    void remove(int index, int count);
    void clear();
    void setColor(int index, const QColor& color);

    // The lines listed in the legend: how many, and the indices of the first limit of them.
    int listedCount() const { return listed_; }
    QList<int> listed(int limit) const;

    // The average level of a listed line: the level of the unlisted (dashed) line right after it.
    std::optional<double> averageOf(int index) const;

    // The rectangle of all points (x: years, y: levels); empty without points. Kept as lines come
    // and go: the chart asks for it at every change, and a list of many persons has millions of points.
    std::optional<QRectF> bounds() const;

private:
    QColor firstFree() const;
    void count(const Line& line, int step);
    void countPoints(const Line& line, int step);

    QList<Line> lines_;
    std::unordered_map<QRgb, int> colorUse_;  // lines per colour (red, green and blue alone)
    std::map<double, int> xUse_;  // points per x; the few ages and levels make these small
    std::map<double, int> yUse_;  // points per y
    int listed_ = 0;
    QColor chartColor_;
    QColor backColor_;
};

}  // namespace numiva
