#pragma once
// Qt's dash pattern walked along a line: the dashes a dashed or dotted pen shows on screen, each as
// a short polyline of its own, so that a reader draws them as they are rather than in its own line
// styles (which some readers ignore and others draw with dashes of other lengths).
//
// The pattern is Qt's (QPen::dashPattern(): dash, gap, dash, … in pen widths), with one pen width
// as its unit, at least one pixel, as Qt's screen drawing has it. A pattern starts anew at the
// start of each line, runs on around its corners, and begins at the pen's dash offset.

#include <QList>
#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace numiva {

class DashPattern {
public:
    // pattern: dash and gap lengths in pen widths; unit: one pen width in the coordinates of the
    // lines to be walked; offset: where in the pattern a line begins, in pen widths.
    DashPattern(const QList<qreal>& pattern, double unit, double offset = 0.0);

    // No pattern to walk (none given, or of no length): the line is drawn whole.
    bool isSolid() const { return total_ <= 0.0; }

    // The dashes of a polyline that show within an area; the pattern runs on outside it, so that
    // what shows is the same as if the whole line were walked. A solid pattern gives the part of
    // the line within the area as one dash.
    std::vector<QPolygonF> dashes(const QPolygonF& polyline, const QRectF& within) const;

private:
    std::vector<double> lengths_;  // dash, gap, … in the lines' coordinates
    double total_ = 0.0;
    double start_ = 0.0;  // where a line begins in the pattern
};

}  // namespace numiva
