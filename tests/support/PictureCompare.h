#pragma once
// Comparing pictures in tests: how many colours a picture has, its mean colour, how far two pictures
// of one size lie apart channel by channel, and how well a reader's drawing of a picture agrees with
// Qt's own (readers round edges to other pixels and draw text in other faces). Header only.

#include <QImage>
#include <QRect>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace numiva::test {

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

// The mean of each colour channel (red, green, blue) over the whole picture.
inline std::array<double, 3> meanColour(const QImage& image)
{
    std::array<double, 3> sum{};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            sum[0] += qRed(c);
            sum[1] += qGreen(c);
            sum[2] += qBlue(c);
        }
    }
    for (double& s : sum)
        s /= double(image.width()) * image.height();
    return sum;
}

inline int channelDifference(QRgb p, QRgb q)
{
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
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
        for (int col = 0; col < x.width(); ++col)
            largest = std::max(largest, channelDifference(x.pixel(col, row), y.pixel(col, row)));
    }
    return largest;
}

// How a reader's drawing agrees with the reference: a pixel of either picture agrees when the other
// picture has a pixel within `reach` pixels whose channels all lie within `levels`.
struct PictureAgreement {
    double disagreeing = 1.0;  // share of the pixels (of both pictures) that agree nowhere near
    QRect worst;               // the 16 x 16 block with the most disagreeing pixels (to look at)
};

inline PictureAgreement pictureAgreement(const QImage& reader, const QImage& reference, int levels, int reach = 1)
{
    PictureAgreement result;
    if (reader.size() != reference.size() || reader.isNull())
        return result;
    const QImage a = rgb32(reader);
    const QImage b = rgb32(reference);
    const int w = a.width();
    const int h = a.height();
    const auto agreesNear = [&](const QImage& in, int x, int y, QRgb colour) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && channelDifference(in.pixel(nx, ny), colour) <= levels)
                    return true;
            }
        }
        return false;
    };
    QVector<int> blocks(((w + 15) / 16) * ((h + 15) / 16), 0);
    long bad = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool ok = agreesNear(b, x, y, a.pixel(x, y)) && agreesNear(a, x, y, b.pixel(x, y));
            if (!ok) {
                ++bad;
                ++blocks[(y / 16) * ((w + 15) / 16) + x / 16];
            }
        }
    }
    result.disagreeing = double(bad) / (double(w) * h);
    const auto most = std::max_element(blocks.begin(), blocks.end());
    const int index = static_cast<int>(most - blocks.begin());
    result.worst = QRect((index % ((w + 15) / 16)) * 16, (index / ((w + 15) / 16)) * 16, 16, 16);
    return result;
}

}  // namespace numiva::test
