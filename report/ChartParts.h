#pragma once
// Pieces shared by the profile chart and the life chart: the chart font, the outline of the plot
// rectangle, bars with a gradient fill, line graphs whose point marks may reach over the plot
// edge, and the vector picture of a whole chart.

#include "report/ReportPicture.h"

#include <qcustomplot.h>

#include <functional>

namespace numiva {

// "Tahoma" at the given character height in pixels (fontconfig stands in a similar face).
QFont chartFont(int pixelSize = 11);

// Adds a rectangle that outlines the plot rectangle of axisRect with pen, drawn under the series.
QCPItemRect* addPlotOutline(QCPAxisRect* axisRect, const QPen& pen);

// Bars filled with a vertical gradient from the bar colour at the bottom to white at the top, with
// the series' pen as outline. A bar of value 0 is not drawn. The legend shows a solid box in the bar
// colour.
class ChartGradientBars : public QCPBars {
    Q_OBJECT
public:
    ChartGradientBars(QCPAxis* keyAxis, QCPAxis* valueAxis);

    QColor barColor() const { return barColor_; }
    void setBarColor(const QColor& color);

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    QColor barColor_ = Qt::red;
};

// A line graph whose point marks at the edge of the plot rectangle are drawn whole: its clip
// rectangle reaches over the plot rectangle by half a mark and one pixel.
class ChartLineGraph : public QCPGraph {
    Q_OBJECT
public:
    ChartLineGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // The line's sample as a legend shows it: a stretch of the line with its point mark.
    void drawLegendSample(QCPPainter* painter, const QRectF& rect) const { drawLegendIcon(painter, rect); }

    // Puts the line above every other item of its layer (what attaching it last does).
    void bringToFront() { moveToLayer(layer(), false); }

protected:
    QRect clipRect() const override;
};

// How a legend of line entries (colour sample + name) fits a room of a given outer size: with as few
// columns as possible and, for each column count, the largest font that fits; a name longer than
// its column is shortened with "…". When not even the smallest legible layout holds every entry,
// the legend lists what fits and closes with one line that counts the rest ("… и ещё 270").
struct LegendPlan {
    int pixelSize = 0;        // character height of the entries
    int rowHeight = 0;        // height of one entry
    int columns = 0;
    int rows = 0;             // rows per column; 0: nothing fits, no legend at all
    int shown = 0;            // entries listed, from the first
    int hidden = 0;           // entries left out and counted in the closing line
    int textWidth = 0;        // room for a name in a column; longer names are shortened
    QSize iconSize;           // the colour sample
    int iconTextPadding = 0;  // between the sample and the name
};

inline constexpr int kLegendColumnGap = 6;        // pixels between two legend columns
inline constexpr int kLegendLargestFont = 11;     // the designed legend font
inline constexpr int kLegendSmallestFont = 8;     // the smallest still legible
QMargins legendMargins();                         // inside the legend's frame

// room is the legend's largest outer size (frame and margins included).
LegendPlan planLegend(const QStringList& names, QSize room);

// "… и ещё 270": the closing line of a legend that could not list everyone.
QString legendMoreText(int hidden);

// A legend entry of a line: the line's own legend sample, then its name, shortened with "…" to
// the column's room. The whole name stays available for a tool tip.
class ChartLegendEntry : public QCPPlottableLegendItem {
    Q_OBJECT
public:
    ChartLegendEntry(QCPLegend* legend, ChartLineGraph* line, const LegendPlan& plan);

    QString fullText() const { return fullText_; }
    QString shownText() const { return shownText_; }
    bool shortened() const { return shownText_ != fullText_; }
    QColor color() const { return mPlottable ? mPlottable->pen().color() : QColor(); }

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    ChartLineGraph* line_ = nullptr;
    QString fullText_;
    QString shownText_;
    QSize iconSize_;
    int padding_ = 0;
    int rowHeight_ = 0;
};

// The closing line of a legend that lists only part of its entries.
class ChartLegendNote : public QCPAbstractLegendItem {
    Q_OBJECT
public:
    ChartLegendNote(QCPLegend* legend, const QString& text, int width, const LegendPlan& plan);

    QString text() const { return text_; }

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    QString text_;
    int rowHeight_ = 0;
};

// Records the whole plot, drawn at size in logical pixels, as vector drawing commands.
ReportPicture recordChart(QCustomPlot& plot, QSize size);

// The chart as a picture of the given size: laid out for that size by layout, recorded, then laid
// out for its own size again (its next replot redraws the widget), so nothing visible changes.
// afterRecord runs while the chart is still laid out as it was drawn into the picture.
ReportPicture recordLaidOut(QCustomPlot& plot, QSize size, const std::function<void(QSize)>& layout,
                            const std::function<void()>& afterRecord = {});

}  // namespace numiva
