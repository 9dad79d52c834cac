/*
 * Serializes a Windows metafile into one growing byte array. The constructor reserves room for the
 * nine-word header and writes the mapping, window, background and text-alignment records. The
 * select and draw methods then append records, and finish() closes any clip, writes the EOF record
 * and only then fills in the header, which needs the total size, the largest record and the
 * object-table size. Every record is written by begin(), then the word/dword/point/bytes writers,
 * then end(), and each begin() must be closed by end() before the next record starts. Pens,
 * brushes and fonts share one slot table with least-recently-selected eviction, while dc_ and
 * saved_ mirror the device context so that unchanged state is not written again.
 */
#include "metafile/WmfRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace numiva {

namespace {

// Nine 16-bit words: the size of the in-memory header that finish() writes over the 18 zero bytes
// reserved by the constructor.
constexpr int kHeaderWords = 9;
constexpr std::uint16_t kMetafileVersion = 0x0300;
constexpr std::uint16_t kMemoryMetafile = 1;
constexpr std::uint16_t kMmAnisotropic = 8;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kTaBaseline = 24;  // TA_BASELINE | TA_LEFT | TA_NOUPDATECP
constexpr std::uint16_t kColorOnColor = 3;
constexpr std::uint16_t kBrushSolid = 0;
constexpr std::uint16_t kBrushNull = 1;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint16_t kDibRgbColors = 0;
// Objects kept alive for reuse; beyond this the least recently selected go.
constexpr std::size_t kMaxLiveObjects = 40;

// Packs red into the low byte, green into the next and blue into the third, leaving the top byte
// zero and dropping alpha. Example: qRgb(0x12, 0x34, 0x56) becomes 0x00563412.
std::uint32_t colorRef(QRgb color)
{
    return static_cast<std::uint32_t>(qRed(color)) | (static_cast<std::uint32_t>(qGreen(color)) << 8) |
           (static_cast<std::uint32_t>(qBlue(color)) << 16);
}

}  // namespace

// Width and height are clamped to 1..32767 so that they fit the signed 16-bit window extent; for
// example, 40000 becomes 32767 and 0 becomes 1.
WmfRecords::WmfRecords(int width, int height)
    : width_(std::clamp(width, 1, 32767)),
      height_(std::clamp(height, 1, 32767))
{
    out_.reserve(4096);
    // The header bytes start as zeros. Records begin after these 18 bytes, so both recordStart_
    // offsets and the total word count in finish() include the header.
    out_.resize(kHeaderWords * 2);  // filled in by finish()
    begin(SetMapMode, 1);
    word(kMmAnisotropic);
    end();
    begin(SetWindowOrg, 2);
    word(0);
    word(0);
    end();
    // As in every record of this file, parameters are written last-first: height before width,
    // just as y comes before x elsewhere.
    begin(SetWindowExt, 2);
    word(static_cast<std::uint16_t>(height_));
    word(static_cast<std::uint16_t>(width_));
    end();
    // Set once here; no other method in this file writes the background mode again.
    begin(SetBkMode, 1);
    word(kTransparent);
    end();
    textAlign();
}

// Texts are placed by their baseline. Written at the start and again in every saved state: libwmf
// forgets the alignment at SaveDC (and sets text by its top).
void WmfRecords::textAlign()
{
    begin(SetTextAlign, 1);
    word(kTaBaseline);
    end();
}

// NaN maps to 0. Any other value is clamped to the int16 range before rounding, so infinities land
// on -32768 or 32767. For example, 40000.2 gives 32767, and -1.5 gives -2 because lround rounds
// halves away from zero.
std::int16_t WmfRecords::clampCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0)));
}

// Remembers where the record starts and declares its size. That size is 3 fixed words (two for the
// size dword, one for the function) plus the parameters, so SetMapMode with one parameter declares
// 4 words.
void WmfRecords::begin(Function function, int parameterWords)
{
    recordStart_ = out_.size();
    dword(static_cast<std::uint32_t>(3 + parameterWords));
    word(function);
}

// Measures the record from recordStart_ in words and checks, in debug builds, that the byte count
// is even and matches what begin() declared. It also keeps the largest record size, which the
// header needs.
void WmfRecords::end()
{
    const qsizetype bytes = out_.size() - recordStart_;
    Q_ASSERT(bytes % 2 == 0);
    const auto words = static_cast<std::uint32_t>(bytes / 2);
    // The size written in begin() is checked against what was written.
    const auto* p = reinterpret_cast<const unsigned char*>(out_.constData() + recordStart_);
    // Reads back the little-endian size dword written at the start of the record.
    const std::uint32_t declared = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    Q_ASSERT(declared == words);
    (void)declared;
    maxRecordWords_ = std::max(maxRecordWords_, words);
}

// Little-endian: the low byte goes first.
void WmfRecords::word(std::uint16_t value)
{
    out_.append(static_cast<char>(value & 0xFF));
    out_.append(static_cast<char>(value >> 8));
}

void WmfRecords::dword(std::uint32_t value)
{
    word(static_cast<std::uint16_t>(value & 0xFFFF));
    word(static_cast<std::uint16_t>(value >> 16));
}

// Each coordinate is truncated to 16 bits through int16, so it must already lie in -32768..32767;
// callers clamp it beforehand with clampCoordinate().
void WmfRecords::point(QPoint p)
{
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(p.x())));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(p.y())));
}

// Odd-length data gets one zero byte of padding so the record stays a whole number of words, as
// end() requires; 5 bytes of text therefore occupy 3 words.
void WmfRecords::bytes(const QByteArray& data)
{
    out_.append(data);
    if (data.size() % 2)
        out_.append('\0');
}

// Reuses the lowest free slot, or else appends a new one, growing used_ alongside so both vectors
// keep the same length. The slot number is the object-table index that the SelectObject and
// DeleteObject records refer to.
int WmfRecords::freeSlot()
{
    const auto it = std::find(slots_.begin(), slots_.end(), false);
    if (it != slots_.end()) {
        *it = true;
        return static_cast<int>(it - slots_.begin());
    }
    slots_.push_back(true);
    used_.push_back(0);
    return static_cast<int>(slots_.size() - 1);
}

// Stamps the slot with a counter that rises on every selection; these stamps give eviction its
// least-recently-selected order.
void WmfRecords::touch(int slot)
{
    used_[static_cast<std::size_t>(slot)] = ++clock_;
}

// Deletes at most one object per call, and only once the three caches together hold more than
// kMaxLiveObjects. It runs just before a new object is created, so the table settles near that
// size. Slots selected in dc_ or in saved_ are protected, because setClip() copies saved_ back
// into dc_.
void WmfRecords::evict()
{
    const std::size_t live = pens_.size() + brushes_.size() + fonts_.size();
    if (live <= kMaxLiveObjects)
        return;
    const auto isProtected = [this](int slot) {
        if (slot == dc_.pen || slot == dc_.brush || slot == dc_.font)
            return true;
        return saved_ && (slot == saved_->pen || slot == saved_->brush || slot == saved_->font);
    };
    int oldest = -1;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const int s = static_cast<int>(slot);
        // Picks the live, unprotected slot with the smallest stamp; on equal stamps the lower slot
        // number is kept.
        if (slots_[slot] && !isProtected(s) && (oldest < 0 || used_[slot] < used_[static_cast<std::size_t>(oldest)]))
            oldest = s;
    }
    // When every live object is protected, nothing is deleted and the table keeps growing.
    if (oldest < 0)
        return;
    // A slot number belongs to only one key across the three caches, so at most one of these calls
    // erases anything.
    const auto drop = [oldest](auto& cache) {
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->second == oldest) {
                cache.erase(it);
                return;
            }
        }
    };
    drop(pens_);
    drop(brushes_);
    drop(fonts_);
    slots_[static_cast<std::size_t>(oldest)] = false;
    begin(DeleteObject, 1);
    word(static_cast<std::uint16_t>(oldest));
    end();
}

// An equal key returns its cached slot and writes nothing. Otherwise the method evicts first, so
// that a freed slot can be reused at once, then takes a slot and stores it under the key. created
// tells the caller to write the matching Create record, which must come before selectSlot()
// selects the object.
template <typename Key>
int WmfRecords::objectFor(std::map<Key, int>& cache, const Key& key, bool& created)
{
    const auto it = cache.find(key);
    if (it != cache.end()) {
        created = false;
        return it->second;
    }
    evict();
    created = true;
    const int slot = freeSlot();
    cache.emplace(key, slot);
    return slot;
}

// Touches the slot even when it is already selected, so objects in steady use stay recent. The
// SelectObject record is written only when the device-context field named by which actually
// changes.
void WmfRecords::selectSlot(int slot, int DcState::*which)
{
    touch(slot);
    if (dc_.*which == slot)
        return;
    dc_.*which = slot;
    begin(SelectObject, 1);
    word(static_cast<std::uint16_t>(slot));
    end();
}

void WmfRecords::selectPen(const Pen& pen)
{
    bool created = false;
    const int slot = objectFor(pens_, pen, created);
    if (created) {
        // Five words: the style, the width, a zero word, and then the colour as a dword.
        begin(CreatePenIndirect, 5);
        word(pen.style);
        word(static_cast<std::uint16_t>(pen.width));
        word(0);
        dword(colorRef(pen.color));
        end();
    }
    selectSlot(slot, &DcState::pen);
}

// Alpha is dropped before the lookup, so colours that differ only in alpha share one brush.
// nullopt is a cache key of its own and yields a null brush.
void WmfRecords::selectBrush(std::optional<QRgb> color)
{
    if (color)
        *color = qRgb(qRed(*color), qGreen(*color), qBlue(*color));
    bool created = false;
    const int slot = objectFor(brushes_, color, created);
    if (created) {
        // Four words: the style, the colour dword, and a last word left zero.
        begin(CreateBrushIndirect, 4);
        word(color ? kBrushSolid : kBrushNull);
        dword(color ? colorRef(*color) : 0);
        word(0);
        end();
    }
    selectSlot(slot, &DcState::brush);
}

void WmfRecords::selectFont(const Font& font)
{
    bool created = false;
    const int slot = objectFor(fonts_, font, created);
    if (created) {
        // The face is cut to 31 bytes and zero-padded to exactly 32, so the record always has 9 +
        // 16 parameter words and the name ends in at least one zero byte. The nine fixed words are
        // five words from height to weight plus eight single bytes.
        QByteArray face = font.face.left(31);
        face.append(QByteArray(32 - face.size(), '\0'));
        begin(CreateFontIndirect, 9 + 16);
        word(static_cast<std::uint16_t>(font.height));
        word(0);  // width: the face's own proportions
        word(static_cast<std::uint16_t>(font.escapement));
        word(static_cast<std::uint16_t>(font.escapement));  // orientation
        word(static_cast<std::uint16_t>(font.weight));
        out_.append(static_cast<char>(font.italic));
        out_.append(static_cast<char>(font.underline));
        out_.append(static_cast<char>(font.strikeOut));
        out_.append(static_cast<char>(font.charSet));
        out_.append('\x04');  // OUT_TT_PRECIS: prefer an outline face
        out_.append('\0');    // CLIP_DEFAULT_PRECIS
        out_.append('\0');    // DEFAULT_QUALITY
        out_.append('\x20');  // DEFAULT_PITCH | FF_SWISS
        out_.append(face);
        end();
    }
    selectSlot(slot, &DcState::font);
}

// Alpha is stripped before the comparison, so a colour that differs only in alpha writes nothing.
void WmfRecords::setTextColor(QRgb color)
{
    color = qRgb(qRed(color), qGreen(color), qBlue(color));
    if (dc_.textColor == color)
        return;
    dc_.textColor = color;
    begin(Function::SetTextColor, 2);
    dword(colorRef(color));
    end();
}

// Written only on a change. Because dc_.fillMode starts unset, the first call always writes a
// record.
void WmfRecords::setFillMode(FillMode mode)
{
    if (dc_.fillMode == mode)
        return;
    dc_.fillMode = mode;
    begin(SetPolyFillMode, 1);
    word(static_cast<std::uint16_t>(mode));
    end();
}

// Each Poly value equals its Function number, so the cast picks the record. The parameters are the
// point count followed by two words per point; for example, three points take 7 words.
void WmfRecords::poly(Poly kind, const QVector<QPoint>& points)
{
    begin(static_cast<Function>(kind), 1 + 2 * static_cast<int>(points.size()));
    word(static_cast<std::uint16_t>(points.size()));
    for (const QPoint& p : points)
        point(p);
    end();
}

// Layout: the polygon count, one count word per polygon, then all points in order. A triangle and
// a square give 1 + (1 + 6) + (1 + 8) = 17 words.
void WmfRecords::polyPolygon(const std::vector<QVector<QPoint>>& polygons)
{
    int words = 1;
    for (const QVector<QPoint>& polygon : polygons)
        words += 1 + 2 * static_cast<int>(polygon.size());
    begin(PolyPolygon, words);
    word(static_cast<std::uint16_t>(polygons.size()));
    for (const QVector<QPoint>& polygon : polygons)
        word(static_cast<std::uint16_t>(polygon.size()));
    for (const QVector<QPoint>& polygon : polygons) {
        for (const QPoint& p : polygon)
            point(p);
    }
    end();
}

// The parameter words are y, x, the byte count and the options (4 words), plus the text rounded up
// to whole words, plus one advance per byte. For example, 3 bytes give 4 + 2 + 3 = 9.
void WmfRecords::extTextOut(QPoint origin, const QByteArray& text, const QVector<std::int16_t>& dx)
{
    Q_ASSERT(dx.size() == text.size());
    const int stringWords = static_cast<int>((text.size() + 1) / 2);
    begin(ExtTextOut, 4 + stringWords + static_cast<int>(dx.size()));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(origin.y())));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(origin.x())));
    word(static_cast<std::uint16_t>(text.size()));
    word(0);  // no options: neither opaque nor clipped to a rectangle
    bytes(text);
    for (const std::int16_t advance : dx)
        word(static_cast<std::uint16_t>(advance));
    end();
}

void WmfRecords::stretchDib(const QRect& dest, int width, int height, const QByteArray& rows)
{
    // The flag lives in dc_, so after setClip() restores an earlier state the stretch mode is
    // written again when it is next needed.
    if (!dc_.stretchMode) {
        dc_.stretchMode = true;
        begin(SetStretchBltMode, 1);
        word(kColorOnColor);
        end();
    }
    constexpr int kInfoHeaderBytes = 40;
    // Each 24-bit row is rounded up to a multiple of four bytes; width 5 gives 15 bytes, padded to
    // 16.
    const auto rowBytes = static_cast<qsizetype>((width * 3 + 3) / 4 * 4);
    Q_ASSERT(rows.size() == rowBytes * height);
    (void)rowBytes;
    // 11 fixed words (the raster-op dword, the usage word and eight source and destination words),
    // plus the 40-byte info header and the pixel rows rounded up to whole words.
    begin(StretchDib, 11 + (kInfoHeaderBytes + static_cast<int>(rows.size()) + 1) / 2);
    dword(kSrcCopy);
    word(kDibRgbColors);
    word(static_cast<std::uint16_t>(height));  // source height, width, y, x
    word(static_cast<std::uint16_t>(width));
    word(0);
    word(0);
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(dest.height())));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(dest.width())));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(dest.top())));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(dest.left())));
    // BITMAPINFOHEADER
    dword(kInfoHeaderBytes);
    dword(static_cast<std::uint32_t>(width));
    // The height is written as positive, which marks the rows as bottom-up.
    dword(static_cast<std::uint32_t>(height));
    word(1);   // planes
    word(24);  // bits per pixel
    dword(0);  // BI_RGB
    dword(static_cast<std::uint32_t>(rows.size()));
    dword(0);
    dword(0);
    dword(0);
    dword(0);
    bytes(rows);
    end();
}

// A clip always lives inside one SaveDC level. Changing or removing it first restores that level
// (RestoreDC with -1) and copies saved_ back into dc_; a new clip then saves again and intersects.
// Clips therefore never accumulate, each one replaces the last, and setting the same clip again
// writes nothing.
void WmfRecords::setClip(const std::optional<QRect>& rect)
{
    if (clip_ == rect)
        return;
    if (saved_) {
        begin(RestoreDc, 1);
        word(static_cast<std::uint16_t>(-1));
        end();
        dc_ = *saved_;
        saved_.reset();
    }
    clip_ = rect;
    if (!rect)
        return;
    begin(SaveDc, 0);
    end();
    textAlign();
    // saved_ is the state that RestoreDC will return to, so selections made after this point are
    // tracked in dc_ only.
    saved_ = dc_;
    begin(IntersectClipRect, 4);  // right and bottom exclusive
    // QRect's right and bottom edges are inclusive, hence the +1. For example, QRect(0, 0, 10, 10)
    // spans 0..9 and is written with right and bottom 10.
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(rect->bottom() + 1)));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(rect->right() + 1)));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(rect->top())));
    word(static_cast<std::uint16_t>(static_cast<std::int16_t>(rect->left())));
    end();
}

// Only the first call closes any clip, appends EOF and patches the nine header words; later calls
// return the same bytes.
QByteArray WmfRecords::finish()
{
    if (!finished_) {
        setClip(std::nullopt);
        begin(EofRecord, 0);
        end();
        finished_ = true;
        // The total includes the header, because out_ already holds its 18 reserved bytes.
        const auto totalWords = static_cast<std::uint32_t>(out_.size() / 2);
        QByteArray header;
        const auto put = [&header](std::uint16_t value) {
            header.append(static_cast<char>(value & 0xFF));
            header.append(static_cast<char>(value >> 8));
        };
        put(kMemoryMetafile);
        put(kHeaderWords);
        put(kMetafileVersion);
        put(static_cast<std::uint16_t>(totalWords & 0xFFFF));
        put(static_cast<std::uint16_t>(totalWords >> 16));
        // The object-table size is the highest number of slots ever allocated, and at least 1.
        put(static_cast<std::uint16_t>(std::max<std::size_t>(slots_.size(), 1)));
        put(static_cast<std::uint16_t>(maxRecordWords_ & 0xFFFF));
        put(static_cast<std::uint16_t>(maxRecordWords_ >> 16));
        put(0);  // number of members, unused
        out_.replace(0, header.size(), header);
    }
    return out_;
}

// Builds ten words and then appends their XOR as an eleventh, 22 bytes in all. The bounding box
// runs from the origin to the clamped width and height.
QByteArray WmfRecords::placeableHeader(int width, int height, int unitsPerInch)
{
    QByteArray header;
    const auto put = [&header](std::uint16_t value) {
        header.append(static_cast<char>(value & 0xFF));
        header.append(static_cast<char>(value >> 8));
    };
    put(0xCDD7);  // key 0x9AC6CDD7
    put(0x9AC6);
    put(0);  // handle
    put(0);  // bounding box: left, top, right, bottom
    put(0);
    put(static_cast<std::uint16_t>(std::clamp(width, 1, 32767)));
    put(static_cast<std::uint16_t>(std::clamp(height, 1, 32767)));
    put(static_cast<std::uint16_t>(unitsPerInch));
    put(0);  // reserved, two words
    put(0);
    std::uint16_t checksum = 0;
    for (qsizetype i = 0; i < header.size(); i += 2)
        checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(header[i]) |
                                               (static_cast<unsigned char>(header[i + 1]) << 8));
    put(checksum);
    return header;
}

}  // namespace numiva
