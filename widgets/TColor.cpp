/*
 * Turns a stored TColor into a drawable QColor.
 */
#include "widgets/TColor.h"

#include <QPalette>

namespace numiva {

QColor TColor::toRgb(const QPalette& palette) const
{
    // Fixed colours are kept as 0x00BBGGRR, so red is the low byte; clBlue, stored as 0x00FF0000,
    // gives red 0, green 0, blue 255.
    if (!isSystem())
        return QColor(int(value_ & 0xFF), int(value_ >> 8 & 0xFF), int(value_ >> 16 & 0xFF));
    // For system colours the low byte picks a palette role, using the Active group except for
    // GrayText (17), which takes disabled WindowText. Any index not listed here draws black.
    switch (value_ & 0xFF) {
    case 5:
        return palette.color(QPalette::Active, QPalette::Base);
    case 8:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case 13:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 14:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Active, QPalette::Button);
    case 17:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 20:
        return palette.color(QPalette::Active, QPalette::Light);
    case 26:
        return palette.color(QPalette::Active, QPalette::Link);
    default:
        return QColor(Qt::black);
    }
}

}  // namespace numiva
