#pragma once
// Reading Windows metafiles (WMF) in tests, independently of the writer: the records as the
// published layout has them (header, then records of a 32-bit size in words and a 16-bit function,
// up to the end-of-file record), the texts and fonts they carry, and libwmf, a real metafile
// reader (wmf2svg reads a file, wmf2gd draws it; libwmf draws no Cyrillic text, so it serves for
// structure and shapes only).

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace numiva::test {

struct WmfRecord {
    std::uint16_t function = 0;
    QByteArray parameters;

    int word(int index) const;  // signed 16-bit parameter word
};

struct WmfFont {
    int height = 0;
    int escapement = 0;
    int weight = 0;
    int charSet = 0;
    QString face;
};

struct WmfText {
    QString text;  // decoded from code page 1251
    QPoint origin;
    QList<int> dx;
    WmfFont font;  // the font selected when it was drawn
};

struct Metafile {
    int headerWords = 0;
    std::uint32_t sizeWords = 0;
    int objects = 0;
    std::uint32_t maxRecordWords = 0;
    QSize windowExtent;
    QList<WmfRecord> records;  // without the end-of-file record

    int count(std::uint16_t function) const;
    // The texts of the text records, with their fonts (followed through the object table).
    QList<WmfText> texts() const;
    // Every coordinate pair of the polygon, polyline and polypolygon records.
    QList<QPoint> points() const;
};

// The metafile (without placeable header) as records; nothing, and the reason in error, when its
// header or a record does not hold together or it lacks the end-of-file record.
std::optional<Metafile> readMetafile(const QByteArray& data, QString* error = nullptr);

// True when libwmf's programs are installed.
bool libwmfAvailable();

// libwmf reads the whole metafile (wmf2svg) without an error; otherwise false and what it said.
bool libwmfReads(const QByteArray& metafile, QString* error = nullptr);

// libwmf's drawing of the metafile at the given size (wmf2gd), a null image when it fails.
QImage libwmfImage(const QByteArray& metafile, QSize size);

// The metafile data of the RTF picture groups {\pict\wmetafile8 ...} in document order, and each
// group's control words (\picw.. \pichgoal.. as "picw" -> value).
struct RtfMetafilePicture {
    int picw = 0, pich = 0, picwgoal = 0, pichgoal = 0;
    QByteArray metafile;
    QByteArray group;  // the whole group as written
};
QList<RtfMetafilePicture> rtfMetafilePictures(const QByteArray& rtf);

}  // namespace numiva::test
