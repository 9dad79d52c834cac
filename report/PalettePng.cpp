#include "report/PalettePng.h"

#include <QBuffer>
#include <QImageWriter>
#include <QList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace numiva {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

// One distinct colour of the picture.
struct Entry {
    QRgb rgb = 0;
    std::uint32_t count = 0;  // pixels of this colour
    int paletteIndex = 0;
};

int channel(QRgb rgb, int k)
{
    return static_cast<int>((rgb >> (16 - 8 * k)) & 0xFF);  // 0 red, 1 green, 2 blue
}

// The picture's colours with their pixel counts, in the order they first appear. An open
// addressing table from colour to entry; colours always carry an opaque alpha, so 0 marks a free
// slot.
class Histogram {
public:
    explicit Histogram(const QImage& rgb32)
    {
        const int width = rgb32.width();
        for (int y = 0; y < rgb32.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
            // Pictures are mostly runs of one colour: count a run at once.
            int x = 0;
            while (x < width) {
                const QRgb rgb = line[x] | kOpaque;
                int end = x + 1;
                while (end < width && (line[end] | kOpaque) == rgb)
                    ++end;
                entries_[entryOf(rgb)].count += static_cast<std::uint32_t>(end - x);
                x = end;
            }
        }
    }

    std::vector<Entry>& entries() { return entries_; }

    // The entry of a colour that the picture has.
    const Entry& find(QRgb rgb) const { return entries_[static_cast<std::size_t>(keys_[slotOf(rgb | kOpaque)].entry)]; }

private:
    struct Slot {
        QRgb rgb = 0;
        int entry = -1;
    };

    std::size_t slotOf(QRgb rgb) const
    {
        const std::size_t mask = keys_.size() - 1;
        // Fibonacci hashing spreads the neighbouring colours of a gradient over the table.
        std::size_t at = static_cast<std::size_t>((static_cast<std::uint64_t>(rgb) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (keys_[at].rgb != rgb && keys_[at].rgb != 0)
            at = (at + 1) & mask;
        return at;
    }

    std::size_t entryOf(QRgb rgb)
    {
        std::size_t at = slotOf(rgb);
        if (keys_[at].rgb == 0) {
            if ((entries_.size() + 1) * 2 > keys_.size()) {
                grow();
                at = slotOf(rgb);
            }
            keys_[at] = {rgb, static_cast<int>(entries_.size())};
            entries_.push_back({rgb, 0, 0});
        }
        return static_cast<std::size_t>(keys_[at].entry);
    }

    void grow()
    {
        keys_.assign(keys_.size() * 2, Slot{});
        for (std::size_t i = 0; i < entries_.size(); ++i)
            keys_[slotOf(entries_[i].rgb)] = {entries_[i].rgb, static_cast<int>(i)};
    }

    std::vector<Slot> keys_ = std::vector<Slot>(1024);
    std::vector<Entry> entries_;
};

// A group of colours of the median cut: entries order[begin, end).
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    QRgb mean = 0;        // the pixel-weighted average colour, its palette colour
    int error = 0;        // the largest channel difference of a member from the average
    int widest = 0;       // the channel with the widest range
    int middle = 0;       // the middle of that range
    std::uint64_t weight = 0;
};

void measure(Box& box, const std::vector<Entry>& entries, const std::vector<int>& order)
{
    std::array<std::uint64_t, 3> sum{};
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    box.weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        const Entry& e = entries[static_cast<std::size_t>(order[i])];
        for (int k = 0; k < 3; ++k) {
            const int v = channel(e.rgb, k);
            sum[k] += static_cast<std::uint64_t>(v) * e.count;
            low[k] = std::min(low[k], v);
            high[k] = std::max(high[k], v);
        }
        box.weight += e.count;
    }
    std::array<int, 3> mean{};
    for (int k = 0; k < 3; ++k)
        mean[k] = static_cast<int>((sum[k] + box.weight / 2) / std::max<std::uint64_t>(box.weight, 1));
    box.mean = qRgb(mean[0], mean[1], mean[2]);
    box.widest = 0;
    for (int k = 1; k < 3; ++k) {
        if (high[k] - low[k] > high[box.widest] - low[box.widest])
            box.widest = k;
    }
    box.middle = (low[box.widest] + high[box.widest]) / 2;
    box.error = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        const QRgb rgb = entries[static_cast<std::size_t>(order[i])].rgb;
        for (int k = 0; k < 3; ++k)
            box.error = std::max(box.error, std::abs(channel(rgb, k) - mean[k]));
    }
}

// Which group the median cut splits next: while some group strays beyond the tolerance, the one
// that strays farthest; then the one whose error covers the most pixels, so that large smooth areas
// (a background gradient) get their exact colours before single antialiased pixels do.
double urgency(const Box& box)
{
    if (box.error > kPaletteTolerance)
        return 1e12 + box.error;
    return box.error * std::sqrt(static_cast<double>(box.weight));
}

// At most 256 colours for a picture with more (the median cut described in the header); empty
// when they cannot keep every colour within the tolerance.
QList<QRgb> cutPalette(const std::vector<Entry>& entries)
{
    std::vector<int> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::vector<Box> boxes;
    boxes.reserve(kPaletteColorCount);
    Box all;
    all.end = order.size();
    measure(all, entries, order);
    boxes.push_back(all);
    while (boxes.size() < static_cast<std::size_t>(kPaletteColorCount)) {
        // Between equals the one with more pixels, then the earlier one.
        std::size_t next = 0;
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            const double a = urgency(boxes[i]);
            const double b = urgency(boxes[next]);
            if (a > b || (a == b && boxes[i].weight > boxes[next].weight))
                next = i;
        }
        const Box box = boxes[next];
        if (box.error == 0)
            break;  // every colour exact already
        // Sorted by the widest channel, then by the whole colour, so that the order is the same
        // whatever the sort's own order of equal elements.
        const int k = box.widest;
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(box.begin), order.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [&entries, k](int a, int b) {
                      const QRgb ra = entries[static_cast<std::size_t>(a)].rgb;
                      const QRgb rb = entries[static_cast<std::size_t>(b)].rgb;
                      const int va = channel(ra, k);
                      const int vb = channel(rb, k);
                      return va != vb ? va < vb : ra < rb;
                  });
        std::size_t cut = box.begin;
        while (cut < box.end && channel(entries[static_cast<std::size_t>(order[cut])].rgb, k) <= box.middle)
            ++cut;
        // A group with a nonzero error has two values in its widest channel, so both halves
        // have members.
        Box lower = box;
        lower.end = cut;
        Box upper = box;
        upper.begin = cut;
        measure(lower, entries, order);
        measure(upper, entries, order);
        boxes[next] = lower;
        boxes.push_back(upper);
    }
    QList<QRgb> palette;
    palette.reserve(static_cast<qsizetype>(boxes.size()));
    for (const Box& box : boxes) {
        if (box.error > kPaletteTolerance)
            return {};
        palette.append(box.mean);
    }
    return palette;
}

// The palette colour nearest to a colour: the smallest largest-channel difference (so never more
// than that of the colour's own group), then the smallest squared distance, then the first.
int nearest(QRgb rgb, const QList<QRgb>& palette)
{
    int best = 0;
    int bestLargest = 256;
    int bestDistance = 0;
    for (qsizetype i = 0; i < palette.size(); ++i) {
        int largest = 0;
        int distance = 0;
        for (int k = 0; k < 3; ++k) {
            const int d = channel(rgb, k) - channel(palette[i], k);
            largest = std::max(largest, std::abs(d));
            distance += d * d;
        }
        if (largest < bestLargest || (largest == bestLargest && distance < bestDistance)) {
            bestLargest = largest;
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace

QImage paletteImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage rgb32 = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                             ? image
                             : image.convertToFormat(QImage::Format_RGB32);
    Histogram histogram(rgb32);
    std::vector<Entry>& entries = histogram.entries();

    QList<QRgb> palette;
    if (entries.size() <= static_cast<std::size_t>(kPaletteColorCount)) {
        // Few enough colours: each its own palette entry, in the order they first appear.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            palette.append(entries[i].rgb);
            entries[i].paletteIndex = static_cast<int>(i);
        }
    } else {
        palette = cutPalette(entries);
        if (palette.isEmpty())
            return {};
        for (Entry& e : entries)
            e.paletteIndex = nearest(e.rgb, palette);
    }

    QImage indexed(rgb32.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return {};
    indexed.setColorTable(palette);
    indexed.setDotsPerMeterX(rgb32.dotsPerMeterX());
    indexed.setDotsPerMeterY(rgb32.dotsPerMeterY());
    const int width = rgb32.width();
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        QRgb last = 0;
        uchar index = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb rgb = line[x] | kOpaque;
            if (rgb != last || x == 0) {
                last = rgb;
                index = static_cast<uchar>(histogram.find(rgb).paletteIndex);
            }
            out[x] = index;
        }
    }
    return indexed;
}

QByteArray palettePng(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage indexed = paletteImage(image);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(indexed.isNull() ? image : indexed))
        return {};
    return png;
}

}  // namespace numiva
