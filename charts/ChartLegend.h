#pragma once
// The life chart's legend as a whole: how its entries fit the room (columns, font size, shortened
// names, the closing line that counts who is left out) and the legend items that draw them.

#include "charts/ChartLineGraph.h"

#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <qcustomplot.h>

namespace numiva {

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

// room is the legend's largest outer size (frame and margins included). names are the entries'
// names in order; total, when given, is how many entries there are in all, of which names holds
// the first (at least legendCapacity(room) + 1 of them, or all): a long list is planned without
// measuring names that could never be listed.
LegendPlan planLegend(const QStringList& names, QSize room, int total = -1);

// At least as many entries as any plan could list in room (the smallest font in its tightest rows,
// in as many columns as leave a pixel for a name).
int legendCapacity(QSize room);

// text as it fits a room of room pixels in font: whole when it has that room (its exact width
// rounded up, plus a pixel for other devices' glyphs), otherwise shortened with "…" to the room.
QString fittedText(const QString& text, const QFont& font, int room);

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
    int textWidth_ = 0;  // the room for the name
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
    int width_ = 0;
};

}  // namespace numiva
