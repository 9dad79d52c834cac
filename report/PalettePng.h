#pragma once
// Report pictures as small PNG files with an 8-bit palette made from the picture's own colours.
//
// A picture with at most 256 colours keeps every pixel exactly. One with more (the colour-to-white
// gradients of the chart bars, antialiased text and lines) gets 256 colours chosen from its colour
// histogram by median cut: the group of colours to split next is the one farthest from its
// pixel-weighted average while any strays beyond the tolerance, then the one whose error covers the
// most pixels (so that large smooth areas keep their exact colours); a group splits at the middle
// of its widest channel. Every colour then takes the nearest palette colour, without dithering, so
// gradients stay smooth and never grain. When 256 colours cannot keep every pixel within the
// tolerance (a chart with dozens of crossing coloured lines), the picture stays in full colour.
// The pictures are opaque: alpha is not kept.

#include <QByteArray>
#include <QImage>

namespace numiva {

// The most colours a palette picture holds.
inline constexpr int kPaletteColorCount = 256;

// The largest difference, in any of the red, green and blue channels (0 to 255), between a pixel
// of a palette picture and the same pixel of the picture it was made from. Six levels cannot be
// told apart on isolated antialiased pixels, and smooth areas come out closer still.
inline constexpr int kPaletteTolerance = 6;

// The picture in at most 256 colours of its own (Format_Indexed8), every pixel within
// kPaletteTolerance; a null image when 256 colours cannot do that, or for a null image.
QImage paletteImage(const QImage& image);

// The picture as a PNG file: paletteImage() where it exists, otherwise the full-colour picture.
// Empty for a null image (or when encoding fails).
QByteArray palettePng(const QImage& image);

}  // namespace numiva
