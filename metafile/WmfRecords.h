#pragma once
// The record layer of a Windows metafile (WMF): the header, the drawing records and the object
// table, in the layout Windows' own metafile player reads (little-endian 16-bit words; every
// record starts with its size in words and its function number).
//
// Coordinates are logical units of the metafile's window (MM_ANISOTROPIC), 16-bit signed; callers
// clamp with clampCoordinate(). The class keeps track of what the device context holds (selected
// pen, brush and font, text colour, fill mode, clipping) so that nothing is written twice, and of
// the object table: objects are created when first used, kept while they may be used again, and
// deleted when the table grows beyond a few dozen entries — never while selected, neither in the
// device context nor in the one saved for clipping.

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace numiva {

class WmfRecords {
public:
    // Record function numbers of the records this writer uses.
    enum Function : std::uint16_t {
        EofRecord = 0x0000,
        SaveDc = 0x001E,
        SetBkMode = 0x0102,
        SetMapMode = 0x0103,
        SetPolyFillMode = 0x0106,
        SetStretchBltMode = 0x0107,
        RestoreDc = 0x0127,
        SelectObject = 0x012D,
        SetTextAlign = 0x012E,
        DeleteObject = 0x01F0,
        SetTextColor = 0x0209,
        SetWindowOrg = 0x020B,
        SetWindowExt = 0x020C,
        CreatePenIndirect = 0x02FA,
        CreateFontIndirect = 0x02FB,
        CreateBrushIndirect = 0x02FC,
        Polygon = 0x0324,
        Polyline = 0x0325,
        IntersectClipRect = 0x0416,
        PolyPolygon = 0x0538,
        ExtTextOut = 0x0A32,
        StretchDib = 0x0F43,
    };

    // A pen as the metafile describes it: style bits (line style, end cap, join), width in logical
    // units, colour. A style of PS_NULL draws nothing.
    struct Pen {
        std::uint16_t style = 0;
        std::int16_t width = 0;
        QRgb color = 0;
        friend bool operator<(const Pen& a, const Pen& b)
        {
            return std::tie(a.style, a.width, a.color) < std::tie(b.style, b.width, b.color);
        }
    };
    // Line styles (the low byte). Dashed and dotted lines are written as their dashes, each drawn
    // solid: readers either ignore the metafile's own dash styles or draw dashes of other lengths.
    static constexpr std::uint16_t kPenSolid = 0x0000;
    static constexpr std::uint16_t kPenNull = 0x0005;
    static constexpr std::uint16_t kPenLineStyleMask = 0x00FF;
    static constexpr std::uint16_t kPenEndCapRound = 0x0000;
    static constexpr std::uint16_t kPenEndCapSquare = 0x0100;
    static constexpr std::uint16_t kPenEndCapFlat = 0x0200;
    static constexpr std::uint16_t kPenJoinRound = 0x0000;
    static constexpr std::uint16_t kPenJoinBevel = 0x1000;
    static constexpr std::uint16_t kPenJoinMiter = 0x2000;

    // A font record: height (negative: the character height, without internal leading), weight
    // (400 regular, 700 bold), escapement in tenths of a degree counter-clockwise, character set,
    // face name (at most 31 bytes of code page 1251).
    struct Font {
        std::int16_t height = 0;
        std::int16_t escapement = 0;
        std::int16_t weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        std::uint8_t charSet = 204;  // RUSSIAN_CHARSET
        QByteArray face;
        friend bool operator<(const Font& a, const Font& b)
        {
            return std::tie(a.height, a.escapement, a.weight, a.italic, a.underline, a.strikeOut, a.charSet, a.face) <
                   std::tie(b.height, b.escapement, b.weight, b.italic, b.underline, b.strikeOut, b.charSet, b.face);
        }
    };

    enum class FillMode : std::uint16_t { Alternate = 1, Winding = 2 };

    // A metafile whose window spans width x height logical units from the origin.
    WmfRecords(int width, int height);

    static std::int16_t clampCoordinate(double value);

    // Drawing. A brush colour of nullopt fills nothing (BS_NULL).
    void selectPen(const Pen& pen);
    void selectBrush(std::optional<QRgb> color);
    void selectFont(const Font& font);
    void setTextColor(QRgb color);
    void setFillMode(FillMode mode);

    // A closed shape, filled with the brush and outlined with the pen, or an open line (pen only).
    enum class Poly : std::uint16_t { Polygon = Function::Polygon, Polyline = Function::Polyline };
    void poly(Poly kind, const QVector<QPoint>& points);
    void polygon(const QVector<QPoint>& points) { poly(Poly::Polygon, points); }
    void polyline(const QVector<QPoint>& points) { poly(Poly::Polyline, points); }
    void polyPolygon(const std::vector<QVector<QPoint>>& polygons);
    // Text at a baseline origin; bytes in the selected font's character set, dx the advance of each
    // character (same count as bytes).
    void extTextOut(QPoint origin, const QByteArray& bytes, const QVector<std::int16_t>& dx);
    // A 24-bit bottom-up DIB (rows of BGR bytes, each padded to four bytes) stretched over dest.
    void stretchDib(const QRect& dest, int width, int height, const QByteArray& rows);

    // Clipping: the intersection of the whole picture with rect, or no clipping for nullopt.
    void setClip(const std::optional<QRect>& rect);

    // The finished metafile (header and records, EOF written): what an RTF \wmetafile8 group holds.
    QByteArray finish();

    // The 22-byte placeable header that metafile files (.wmf) start with: the bounding box in
    // logical units and their number per inch.
    static QByteArray placeableHeader(int width, int height, int unitsPerInch);

private:
    struct DcState {
        int pen = -1;    // object slots; -1 = the device context's own default
        int brush = -1;
        int font = -1;
        std::optional<QRgb> textColor;
        std::optional<FillMode> fillMode;
        bool stretchMode = false;
    };

    void begin(Function function, int parameterWords);
    void textAlign();
    void word(std::uint16_t value);
    void dword(std::uint32_t value);
    void point(QPoint p);  // x, y
    void end();
    void bytes(const QByteArray& data);

    template <typename Key>
    int objectFor(std::map<Key, int>& cache, const Key& key, bool& created);
    int freeSlot();
    void touch(int slot);
    void evict();
    void selectSlot(int slot, int DcState::*which);

    QByteArray out_;
    qsizetype recordStart_ = 0;
    std::uint32_t maxRecordWords_ = 0;
    int width_;
    int height_;

    std::vector<bool> slots_;          // object table: slot in use
    std::vector<std::uint64_t> used_;  // object table: when each slot was last selected
    std::uint64_t clock_ = 0;
    std::map<Pen, int> pens_;
    std::map<std::optional<QRgb>, int> brushes_;
    std::map<Font, int> fonts_;
    DcState dc_;
    std::optional<DcState> saved_;  // the state kept by SaveDC while a clip is set
    std::optional<QRect> clip_;
    bool finished_ = false;
};

}  // namespace numiva
