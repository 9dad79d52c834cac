#pragma once
// The automatic series colours of a chart: a series attached without a colour of its own gets the
// first of the sixteen standard colours that no series on the chart uses and that is neither the
// chart's own colour nor its back colour.

#include <QColor>
#include <QList>

#include <array>

namespace numiva {

class ChartPalette {
public:
    static constexpr int kColorCount = 16;

    // Red, green, yellow, blue, white, grey, fuchsia, teal, navy, maroon, lime, olive, purple,
    // silver, aqua, black.
    static const std::array<QColor, kColorCount>& colors();

    // The first palette colour that is free on a chart whose series use usedColors. Colours are
    // compared by their red, green and blue values. Red when none of the sixteen is free.
    static QColor firstFree(const QList<QColor>& usedColors, const QColor& chartColor, const QColor& backColor);

    // Colours compare by red, green and blue alone, whatever their alpha or colour model.
    static bool sameColor(const QColor& a, const QColor& b);
};

}  // namespace numiva
