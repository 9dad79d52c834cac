#include "tests/support/MetafileReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace numiva::test {

namespace {

constexpr std::uint16_t kEof = 0x0000;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kCreateFont = 0x02FB;
constexpr std::uint16_t kCreatePalette = 0x00F7;
constexpr std::uint16_t kCreatePattern = 0x01F9;
constexpr std::uint16_t kCreateRegion = 0x06FF;
constexpr std::uint16_t kDibCreatePattern = 0x0142;
constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kPolyPolygon = 0x0538;
constexpr std::uint16_t kExtTextOut = 0x0A32;
constexpr int kFontFaceOffset = 18;

std::uint16_t u16(const QByteArray& data, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      (static_cast<unsigned char>(data[at + 1]) << 8));
}

std::uint32_t u32(const QByteArray& data, qsizetype at)
{
    return u16(data, at) | (static_cast<std::uint32_t>(u16(data, at + 2)) << 16);
}

bool createsObject(std::uint16_t function)
{
    return function == kCreatePen || function == kCreateBrush || function == kCreateFont ||
           function == kCreatePalette || function == kCreatePattern || function == kCreateRegion ||
           function == kDibCreatePattern;
}

// Windows-1251 text, decoded by its own table (0x80-0xBF) and the alphabet (0xC0-0xFF).
QString fromCp1251(const QByteArray& bytes)
{
    static const char16_t high[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
        0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
        0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
        0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
        0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
    QString text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text += QChar(b);
        else if (b < 0xC0)
            text += QChar(high[b - 0x80]);
        else
            text += QChar(static_cast<char16_t>(0x0410 + (b - 0xC0)));
    }
    return text;
}

QString program(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

}  // namespace

int WmfRecord::word(int index) const
{
    const qsizetype at = static_cast<qsizetype>(index) * 2;
    if (at + 1 >= parameters.size())
        return 0;
    return static_cast<std::int16_t>(u16(parameters, at));
}

int Metafile::count(std::uint16_t function) const
{
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [function](const WmfRecord& r) { return r.function == function; }));
}

QList<WmfText> Metafile::texts() const
{
    QMap<int, WmfFont> fonts;  // object slot -> font
    QList<int> inUse;          // inUse in use
    WmfFont selected;
    QList<WmfText> texts;
    for (const WmfRecord& r : records) {
        if (createsObject(r.function)) {
            int slot = 0;
            while (inUse.contains(slot))
                ++slot;
            inUse.append(slot);
            if (r.function == kCreateFont) {
                WmfFont font;
                font.height = r.word(0);
                font.escapement = r.word(2);
                font.weight = r.word(4);
                font.charSet = static_cast<unsigned char>(r.parameters.at(13));
                const QByteArray face = r.parameters.mid(kFontFaceOffset);
                font.face = fromCp1251(face.left(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0')));
                fonts.insert(slot, font);
            } else {
                fonts.remove(slot);
            }
        } else if (r.function == kDeleteObject) {
            inUse.removeAll(r.word(0));
            fonts.remove(r.word(0));
        } else if (r.function == kSelectObject && fonts.contains(r.word(0))) {
            selected = fonts.value(r.word(0));
        } else if (r.function == kExtTextOut) {
            WmfText text;
            text.origin = QPoint(r.word(1), r.word(0));
            const int length = r.word(2);
            const int options = r.word(3);
            qsizetype at = 8 + ((options & 0x0006) ? 8 : 0);
            text.text = fromCp1251(r.parameters.mid(at, length));
            at += (length + 1) / 2 * 2;
            for (int i = 0; i < length && at + 1 < r.parameters.size(); ++i, at += 2)
                text.dx.append(static_cast<std::int16_t>(u16(r.parameters, at)));
            text.font = selected;
            texts.append(text);
        }
    }
    return texts;
}

QList<QPoint> Metafile::points() const
{
    QList<QPoint> points;
    for (const WmfRecord& r : records) {
        int first = -1;
        int count = 0;
        if (r.function == kPolygon || r.function == kPolyline) {
            first = 1;
            count = r.word(0);
        } else if (r.function == kPolyPolygon) {
            const int polygons = r.word(0);
            for (int i = 0; i < polygons; ++i)
                count += r.word(1 + i);
            first = 1 + polygons;
        }
        for (int i = 0; first >= 0 && i < count; ++i)
            points.append(QPoint(r.word(first + 2 * i), r.word(first + 2 * i + 1)));
    }
    return points;
}

std::optional<Metafile> readMetafile(const QByteArray& data, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<Metafile> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (data.size() < 18)
        return fail(QStringLiteral("shorter than a header"));
    Metafile m;
    if (u16(data, 0) != 1 && u16(data, 0) != 2)
        return fail(QStringLiteral("type %1").arg(u16(data, 0)));
    m.headerWords = u16(data, 2);
    if (m.headerWords != 9)
        return fail(QStringLiteral("header of %1 words").arg(m.headerWords));
    if (u16(data, 4) != 0x0300 && u16(data, 4) != 0x0100)
        return fail(QStringLiteral("version %1").arg(u16(data, 4), 0, 16));
    m.sizeWords = u32(data, 6);
    m.objects = u16(data, 10);
    m.maxRecordWords = u32(data, 12);
    if (static_cast<qsizetype>(m.sizeWords) * 2 != data.size())
        return fail(QStringLiteral("header says %1 words, the data has %2 bytes").arg(m.sizeWords).arg(data.size()));
    std::uint32_t largest = 0;
    QList<int> inUse;
    qsizetype at = 18;
    bool ended = false;
    while (at < data.size()) {
        if (at + 6 > data.size())
            return fail(QStringLiteral("a record cut off at %1").arg(at));
        const std::uint32_t words = u32(data, at);
        const std::uint16_t function = u16(data, at + 4);
        if (words < 3 || at + static_cast<qsizetype>(words) * 2 > data.size())
            return fail(QStringLiteral("record %1 at %2 has %3 words").arg(function, 0, 16).arg(at).arg(words));
        largest = std::max(largest, words);
        WmfRecord record{function, data.mid(at + 6, static_cast<qsizetype>(words) * 2 - 6)};
        at += static_cast<qsizetype>(words) * 2;
        if (function == kEof) {
            ended = true;
            break;
        }
        if (createsObject(function)) {
            int slot = 0;
            while (inUse.contains(slot))
                ++slot;
            if (slot >= m.objects)
                return fail(QStringLiteral("object %1 beyond the table of %2").arg(slot).arg(m.objects));
            inUse.append(slot);
        } else if (function == kSelectObject || function == kDeleteObject) {
            if (!inUse.contains(record.word(0)))
                return fail(QStringLiteral("record %1 names object %2, which does not exist")
                                .arg(function, 0, 16)
                                .arg(record.word(0)));
            if (function == kDeleteObject)
                inUse.removeAll(record.word(0));
        } else if (function == kSetWindowExt) {
            m.windowExtent = QSize(record.word(1), record.word(0));
        }
        m.records.append(record);
    }
    if (!ended)
        return fail(QStringLiteral("no end-of-file record"));
    if (at != data.size())
        return fail(QStringLiteral("%1 bytes after the end-of-file record").arg(data.size() - at));
    if (largest != m.maxRecordWords)
        return fail(QStringLiteral("header's largest record %1 words, the largest has %2").arg(m.maxRecordWords).arg(largest));
    return m;
}

bool libwmfAvailable()
{
    return !program("wmf2svg").isEmpty() && !program("wmf2gd").isEmpty();
}

bool libwmfReads(const QByteArray& metafile, QString* error)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("picture.wmf"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(metafile) != metafile.size()) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(input);
        return false;
    }
    file.close();
    QProcess wmf2svg;
    wmf2svg.setWorkingDirectory(dir.path());
    wmf2svg.start(program("wmf2svg"), {QStringLiteral("-o"), dir.filePath(QStringLiteral("picture.svg")), input});
    wmf2svg.waitForFinished(60000);
    const QString said = QString::fromLocal8Bit(wmf2svg.readAllStandardError()).trimmed();
    const bool ok = wmf2svg.exitStatus() == QProcess::NormalExit && wmf2svg.exitCode() == 0 &&
                    !said.contains(QStringLiteral("ERROR")) && QFileInfo(dir.filePath(QStringLiteral("picture.svg"))).size() > 0;
    if (!ok && error)
        *error = QStringLiteral("wmf2svg: exit %1: %2").arg(wmf2svg.exitCode()).arg(said);
    return ok;
}

QImage libwmfImage(const QByteArray& metafile, QSize size)
{
    // libwmf wants the placeable header of a .wmf file (it frames what is drawn all the same).
    const auto read = readMetafile(metafile);
    if (!read)
        return {};
    QByteArray file = QByteArray::fromHex("d7cdc69a000000000000");  // key, handle, left, top
    const auto put = [&file](int value) {
        file.append(static_cast<char>(value & 0xFF));
        file.append(static_cast<char>((value >> 8) & 0xFF));
    };
    put(read->windowExtent.width());
    put(read->windowExtent.height());
    put(1440);  // units per inch; the drawing is scaled to the size asked for anyway
    put(0);
    put(0);
    std::uint16_t checksum = 0;
    for (qsizetype i = 0; i < file.size(); i += 2)
        checksum ^= u16(file, i);
    put(checksum);
    file += metafile;

    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("picture.wmf"));
    const QString output = dir.filePath(QStringLiteral("picture.png"));
    QFile out(input);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return {};
    out.close();
    QProcess wmf2gd;
    wmf2gd.start(program("wmf2gd"), {QStringLiteral("-t"), QStringLiteral("png"),
                                     QStringLiteral("--maxwidth=%1").arg(size.width()),
                                     QStringLiteral("--maxheight=%1").arg(size.height()), QStringLiteral("--maxsize"),
                                     QStringLiteral("-o"), output, input});
    wmf2gd.waitForFinished(60000);
    if (wmf2gd.exitStatus() != QProcess::NormalExit || wmf2gd.exitCode() != 0)
        return {};
    QImage image(output);
    if (image.isNull())
        return {};
    // libwmf leaves the background transparent: on white, as a page shows it.
    QImage onWhite(image.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double a = c.alphaF();
            onWhite.setPixel(x, y, qRgb(qRound(c.red() * a + 255 * (1 - a)), qRound(c.green() * a + 255 * (1 - a)),
                                        qRound(c.blue() * a + 255 * (1 - a))));
        }
    }
    return onWhite;
}

QList<RtfMetafilePicture> rtfMetafilePictures(const QByteArray& rtf)
{
    static const QRegularExpression re(QStringLiteral(
        "\\{\\\\pict\\\\wmetafile8\\\\picw(\\d+)\\\\pich(\\d+)\\\\picwgoal(\\d+)\\\\pichgoal(\\d+)\\s*([0-9a-f\\s]+)\\}"));
    QList<RtfMetafilePicture> pictures;
    auto it = re.globalMatch(QString::fromLatin1(rtf));
    while (it.hasNext()) {
        const auto match = it.next();
        RtfMetafilePicture picture;
        picture.picw = match.captured(1).toInt();
        picture.pich = match.captured(2).toInt();
        picture.picwgoal = match.captured(3).toInt();
        picture.pichgoal = match.captured(4).toInt();
        QString hex = match.captured(5);
        hex.remove(QRegularExpression(QStringLiteral("\\s")));
        picture.metafile = QByteArray::fromHex(hex.toLatin1());
        picture.group = match.captured(0).toLatin1();
        pictures.append(picture);
    }
    return pictures;
}

}  // namespace numiva::test
