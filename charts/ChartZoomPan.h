#pragma once
// Zooming and panning a chart with the mouse, as the life chart offers it. Inside the plot
// rectangle, a drag with the left button down and to the right zooms into the rectangle dragged;
// the same drag back up and to the left shows all data again; a drag with the right button moves
// the data with the pointer. Drags shorter than kMinimumDrag pixels either way do nothing. The
// mouse wheel zooms about the pointer, kWheelStep per notch. No zoom, by drag or wheel, makes a
// range narrower than kSmallestSpan or wider than kWidestSpan.
//
// The gesture only computes: the chart feeds it the mouse positions and applies what it answers.

#include <QPoint>
#include <QRect>
#include <qcustomplot.h>

namespace numiva {

class ChartZoomPan {
public:
    static constexpr int kMinimumDrag = 3;
    static constexpr double kWheelStep = 1.25;      // per notch (120 eighths of a degree)
    static constexpr double kSmallestSpan = 1e-3;   // years or levels
    static constexpr double kWidestSpan = 1e6;

    struct Ranges {
        QCPRange x;
        QCPRange y;
    };

    // What the end of a drag asks for.
    enum class Release {
        NotMine,    // not the end of a drag this gesture started: the chart's own handling
        Nothing,    // a drag too short, or a pan (already applied while moving)
        ZoomInto,   // zoom into zoomArea (pixels)
        ShowAll,    // scale the axes to all data again
    };

    bool zooming() const { return drag_ == Drag::Zoom; }
    bool panning() const { return drag_ == Drag::Pan; }

    // Starts a drag when the press is the left or right button inside plotRect; ranges are the axes'
    // ranges at that moment. False when the press is not one this gesture takes.
    bool press(QPoint pos, Qt::MouseButton button, const QRect& plotRect, const Ranges& ranges);

    // While zooming: the rectangle dragged so far, for the rubber band.
    QRect band(QPoint pos) const { return QRect(start_, pos).normalized(); }

    // While panning: the ranges that keep the data under the pointer.
    Ranges panned(QPoint pos) const;

    // Ends the drag when button is the one that started it.
    Release release(QPoint pos, Qt::MouseButton button, QRect* zoomArea);

    // A wheel turn of notches (positive: away from the user, zooming in) with the pointer at pos:
    // the ranges scaled by kWheelStep per notch about the values under the pointer, which stay
    // under it. Nothing changes with the pointer outside plotRect.
    static Ranges wheeled(QPointF pos, double notches, const QRect& plotRect, const Ranges& ranges);

    // A range as a zoom may leave it: at least kSmallestSpan and at most kWidestSpan wide, about
    // its own centre.
    static QCPRange limited(const QCPRange& range);

private:
    enum class Drag { None, Zoom, Pan };
    Drag drag_ = Drag::None;
    QPoint start_;
    QRect plotRect_;
    Ranges startRanges_;
};

}  // namespace numiva
