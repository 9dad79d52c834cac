#pragma once
// Comparing pictures in tests: how many colours a picture has and how far two pictures of one size
// lie apart, channel by channel. Header only.

#include "report/PalettePng.h"

#include <QImage>
#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace numiva::test {

// Pictures are saved with a palette of their own colours: a pixel may differ from the full-colour
// rendering by this much in one channel (of 255), too little to see on an antialiased edge or in
// the steps of a gradient.
inline constexpr int kPictureTolerance = 6;
static_assert(kPaletteTolerance <= kPictureTolerance, "the palette promises no more than the tests accept");

inline QImage rgb32(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

inline int colourCount(const QImage& image)
{
    const QImage rgb = rgb32(image);
    QSet<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

// The largest difference in one colour channel between two pictures of one size; -1 when the
// sizes differ.
inline int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = rgb32(a);
    const QImage y = rgb32(b);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

}  // namespace numiva::test
