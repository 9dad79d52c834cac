#pragma once
// The steps in which a linear gradient is filled where a reader has no gradients of its own: as
// few solid colours as keep neighbours within a few levels per channel, none thinner than a pixel.
//
// A gradient's line runs from t = 0 (its start) to t = 1 (its final stop); beyond either end the
// end colour holds (pad spread). A shape covers a stretch [from, to] of t, pixels long on the
// picture; the steps divide that stretch evenly, and each step takes the colour at its middle.

#include <QColor>
#include <QGradientStops>

namespace numiva {

class GradientSteps {
public:
    // The largest difference between neighbouring steps, in levels of one channel.
    static constexpr double kLevels = 4.0;

    GradientSteps(const QGradientStops& stops, double from, double to, double pixels);

    int count() const { return count_; }
    // The colour of step i (0 is the step at `from`).
    QRgb color(int i) const;
    // Where step i begins and ends on the gradient's line.
    double begin(int i) const;
    double end(int i) const { return begin(i + 1); }

    // The colour of the gradient at t.
    static QRgb colorAt(const QGradientStops& stops, double t);
    // The steepest change of the gradient: levels of one channel per unit of t.
    static double steepestSlope(const QGradientStops& stops);

private:
    QGradientStops stops_;
    double from_;
    double to_;
    int count_;
};

}  // namespace numiva
