#include "charts/ChartPalette.h"

#include <algorithm>

namespace numiva {

const std::array<QColor, ChartPalette::kColorCount>& ChartPalette::colors()
{
    static const std::array<QColor, kColorCount> palette = {
        QColor(255, 0, 0),      // red
        QColor(0, 128, 0),      // green
        QColor(255, 255, 0),    // yellow
        QColor(0, 0, 255),      // blue
        QColor(255, 255, 255),  // white
        QColor(128, 128, 128),  // grey
        QColor(255, 0, 255),    // fuchsia
        QColor(0, 128, 128),    // teal
        QColor(0, 0, 128),      // navy
        QColor(128, 0, 0),      // maroon
        QColor(0, 255, 0),      // lime
        QColor(128, 128, 0),    // olive
        QColor(128, 0, 128),    // purple
        QColor(192, 192, 192),  // silver
        QColor(0, 255, 255),    // aqua
        QColor(0, 0, 0),        // black
    };
    return palette;
}

bool ChartPalette::sameColor(const QColor& a, const QColor& b)
{
    return a.isValid() && b.isValid() && a.rgb() == b.rgb();
}

QColor ChartPalette::firstFree(const QList<QColor>& usedColors, const QColor& chartColor, const QColor& backColor)
{
    for (const QColor& candidate : colors()) {
        if (sameColor(candidate, chartColor) || sameColor(candidate, backColor))
            continue;
        const bool used = std::any_of(usedColors.begin(), usedColors.end(),
                                      [&](const QColor& c) { return sameColor(candidate, c); });
        if (!used)
            return candidate;
    }
    return colors().front();
}

}  // namespace numiva
