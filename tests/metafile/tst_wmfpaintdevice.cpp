// The metafile paint device: what each kind of drawing becomes, read back by an independent record
// reader and by libwmf (wmf2svg must read every metafile; wmf2gd's drawing of shapes must agree
// with Qt's). LibreOffice and Windows' own player are tested on whole reports elsewhere
// (tst_rtfmetafiles, tests/windows/tst_metafile).
#include "metafile/WmfPaintDevice.h"
#include "tests/support/MetafileReading.h"
#include "tests/support/PictureCompare.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <functional>

using namespace numiva;
using namespace numiva::test;

namespace {

using Drawing = std::function<void(QPainter&)>;

constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kPolyPolygon = 0x0538;
constexpr std::uint16_t kStretchDib = 0x0F43;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kSaveDc = 0x001E;
constexpr std::uint16_t kRestoreDc = 0x0127;
constexpr std::uint16_t kIntersectClip = 0x0416;

// Agreement of libwmf's drawing with Qt's: a pixel agrees when the other drawing has one within a
// pixel of it and 40 levels of its colour; at most 3 % of the pixels may not (libwmf draws without
// antialiasing and fills polygons up to their outline, so wide and slanted edges differ by a pixel).
constexpr int kShapeLevels = 40;
constexpr double kShapeShare = 0.03;

QFont chartFace(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage qtImage(QSize size, const Drawing& draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

QByteArray metafileOf(QSize size, const Drawing& draw, WmfGradientFill fill = WmfGradientFill::Bitmap)
{
    WmfPaintDevice device(size, fill);
    {
        QPainter painter(&device);
        // libwmf frames what is drawn (it takes no window from the metafile): a white ground as
        // large as the picture, as the charts have.
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        draw(painter);
    }
    return device.metafile();
}

// The colours of a 24-bit DIB's pixels, top-down, row by row.
QList<QList<QRgb>> dibPixels(const WmfRecord& record)
{
    // 11 parameter words, then the 40-byte header; rows padded to 4 bytes, bottom-up.
    const QByteArray& p = record.parameters;
    const int height = record.word(3);
    const int width = record.word(4);
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QList<QList<QRgb>> rows;
    for (int row = height - 1; row >= 0; --row) {
        QList<QRgb> colours;
        for (int x = 0; x < width; ++x) {
            const qsizetype at = 22 + 40 + static_cast<qsizetype>(row) * rowBytes + x * 3;
            colours.append(qRgb(static_cast<unsigned char>(p[at + 2]), static_cast<unsigned char>(p[at + 1]),
                                static_cast<unsigned char>(p[at])));
        }
        rows.append(colours);
    }
    return rows;
}

// The colours of a vertical gradient's bitmap, top-down: one a row, every row of one colour.
QList<QRgb> dibColumn(const WmfRecord& record)
{
    QList<QRgb> colours;
    for (const QList<QRgb>& row : dibPixels(record)) {
        if (std::any_of(row.begin(), row.end(), [&row](QRgb c) { return c != row.front(); }))
            return {};
        colours.append(row.front());
    }
    return colours;
}

QRgb brushColour(const WmfRecord& record)
{
    return qRgb(static_cast<unsigned char>(record.parameters[2]), static_cast<unsigned char>(record.parameters[3]),
                static_cast<unsigned char>(record.parameters[4]));
}


}  // namespace

class TestWmfPaintDevice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!libwmfAvailable())
            QFAIL("libwmf's wmf2svg and wmf2gd are needed (Debian package libwmf-bin, scripts/setup.sh)");
    }

    // Shapes as the charts draw them: each metafile holds together, libwmf reads it and draws what
    // Qt draws.
    void shapes_data()
    {
        QTest::addColumn<Drawing>("draw");
        QTest::addColumn<QList<int>>("records");  // record functions that must be there

        QTest::newRow("filled rectangles, no pen") << Drawing([](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 75, 151));
            p.drawRect(QRectF(10, 10, 50, 30));
            p.fillRect(QRect(70, 20, 20, 60), QColor(255, 196, 196));
        }) << QList<int>{kPolygon};
        QTest::newRow("outlined rectangle with a fill") << Drawing([](QPainter& p) {
            p.setPen(QPen(QColor(128, 128, 128), 1));
            p.setBrush(QColor(0, 244, 122));
            p.drawRect(QRect(10, 10, 60, 40));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 1));
            p.drawRect(QRect(20, 60, 70, 30));
        }) << QList<int>{kPolygon, kPolyline};
        QTest::newRow("polylines, wide and thin") << Drawing([](QPainter& p) {
            p.setPen(QPen(Qt::red, 1));
            p.drawPolyline(QPolygonF({QPointF(5, 90), QPointF(30, 10), QPointF(60, 70), QPointF(95, 20)}));
            p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPolyline(QPolygonF({QPointF(5, 50), QPointF(50, 50), QPointF(50, 95)}));
        }) << QList<int>{kPolyline};
        QTest::newRow("dashed and dotted lines") << Drawing([](QPainter& p) {
            p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
            p.drawLine(QPointF(5, 20), QPointF(95, 20));
            p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
            p.drawLine(QPointF(5, 50), QPointF(95, 50));
            p.drawLine(QPointF(50, 5), QPointF(50, 95));
        }) << QList<int>{kPolyline};
        QTest::newRow("path with curves, antialiased") << Drawing([](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(QColor(217, 191, 15));
            p.drawEllipse(QRectF(15, 15, 70, 50));
        }) << QList<int>{kPolygon};
        QTest::newRow("clipped to a rectangle") << Drawing([](QPainter& p) {
            p.setClipRect(QRect(20, 20, 60, 60));
            p.setPen(QPen(Qt::red, 3));
            p.drawLine(QPointF(0, 0), QPointF(100, 100));
            p.fillRect(QRect(0, 70, 100, 30), Qt::blue);
            p.setClipping(false);
            p.fillRect(QRect(0, 0, 10, 10), Qt::black);
        }) << QList<int>{kSaveDc, kIntersectClip, kRestoreDc};
    }

    void shapes()
    {
        QFETCH(Drawing, draw);
        QFETCH(QList<int>, records);
        const QSize size(100, 100);
        const QByteArray data = metafileOf(size, draw, WmfGradientFill::Bands);
        QString error;
        const auto metafile = readMetafile(data, &error);
        QVERIFY2(metafile, qPrintable(error));
        QCOMPARE(metafile->windowExtent, size * WmfPaintDevice::unitsPerPixel(size));
        for (const int function : records)
            QVERIFY2(metafile->count(static_cast<std::uint16_t>(function)) > 0, qPrintable(QString::number(function, 16)));
        QVERIFY2(libwmfReads(data, &error), qPrintable(error));
        const QImage drawn = libwmfImage(data, size);
        QCOMPARE(drawn.size(), size);
        const PictureAgreement agreement = pictureAgreement(drawn, qtImage(size, draw), kShapeLevels);
        QVERIFY2(agreement.disagreeing <= kShapeShare,
                 qPrintable(QStringLiteral("%1 % disagree, most around (%2, %3)")
                                .arg(agreement.disagreeing * 100)
                                .arg(agreement.worst.x())
                                .arg(agreement.worst.y())));
    }

    // The bars' gradients, both ways: steps of at most four levels per channel from the bar's colour
    // at its base to white at its tip; the bitmap is the smaller (it is what the writer uses).
    void gradientSteps_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("steps");  // ceil(largest channel change / 4), at most one per pixel
        QTest::addColumn<int>("largestStep");
        QTest::newRow("red, tall") << QColor(255, 0, 0) << 200 << 64 << 4;
        QTest::newRow("pink, tall: few steps") << QColor(255, 196, 196) << 200 << 15 << 4;
        QTest::newRow("blue, short: one step per pixel, as Qt draws it") << QColor(0, 75, 151) << 20 << 20 << 13;
        QTest::newRow("silver") << QColor(192, 192, 192) << 150 << 16 << 4;
    }

    void gradientSteps()
    {
        QFETCH(QColor, colour);
        QFETCH(int, height);
        QFETCH(int, steps);
        QFETCH(int, largestStep);
        const QSize size(40, height + 20);
        const QRectF bar(10, 10, 20, height);
        const Drawing draw = [&](QPainter& p) {
            QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
            gradient.setColorAt(0, colour);
            gradient.setColorAt(1, Qt::white);
            p.fillRect(bar, gradient);
        };
        const auto stepsWithin = [&](const QList<QRgb>& colours) {
            QCOMPARE(colours.size(), steps);
            // The tip at the top, the base at the bottom, each within half a step.
            QVERIFY(channelDifference(colours.front(), qRgb(255, 255, 255)) <= (largestStep + 1) / 2);
            QVERIFY(channelDifference(colours.back(), colour.rgb()) <= (largestStep + 1) / 2);
            for (qsizetype i = 1; i < colours.size(); ++i)
                QVERIFY2(channelDifference(colours[i - 1], colours[i]) <= largestStep, qPrintable(QString::number(i)));
        };

        const QByteArray bitmap = metafileOf(size, draw, WmfGradientFill::Bitmap);
        const auto bitmapFile = readMetafile(bitmap);
        QVERIFY(bitmapFile);
        QCOMPARE(bitmapFile->count(kStretchDib), 1);
        const auto dib = std::find_if(bitmapFile->records.begin(), bitmapFile->records.end(),
                                      [](const WmfRecord& r) { return r.function == kStretchDib; });
        stepsWithin(dibColumn(*dib));
        // Stretched over the bar exactly: destination height, width, top, left.
        const int units = WmfPaintDevice::unitsPerPixel(size);
        QCOMPARE(QRect(dib->word(10), dib->word(9), dib->word(8), dib->word(7)),
                 QRect(10 * units, 10 * units, 20 * units, height * units));
        QVERIFY(libwmfReads(bitmap));

        const QByteArray bands = metafileOf(size, draw, WmfGradientFill::Bands);
        const auto bandsFile = readMetafile(bands);
        QVERIFY(bandsFile);
        QList<QRgb> brushes;
        for (const WmfRecord& r : bandsFile->records) {
            if (r.function == kCreateBrush && r.word(0) == 0)
                brushes.append(brushColour(r));
        }
        brushes.removeFirst();  // the white ground
        stepsWithin(brushes);
        QVERIFY2(bitmap.size() < bands.size(), qPrintable(QStringLiteral("%1 %2").arg(bitmap.size()).arg(bands.size())));

    }

    // libwmf draws the bars' gradients: the pixels of a bar as libwmf draws it have the colours Qt
    // gives them, at its base, its middle and its tip (libwmf draws no bitmap a pixel wide).
    void gradientPixelsUnderLibwmf_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("bar, base to tip upwards") << true;
        QTest::newRow("band, left to right") << false;
    }

    void gradientPixelsUnderLibwmf()
    {
        QFETCH(bool, vertical);
        const QSize size(120, 120);
        const QRectF bar = vertical ? QRectF(40, 10, 30, 100) : QRectF(10, 40, 100, 30);
        const Drawing draw = [&](QPainter& p) {
            QLinearGradient gradient = vertical ? QLinearGradient(bar.bottomLeft(), bar.topLeft())
                                                : QLinearGradient(bar.topLeft(), bar.topRight());
            gradient.setColorAt(0, QColor(0, 75, 151));
            gradient.setColorAt(1, Qt::white);
            p.fillRect(bar, gradient);
        };
        const QByteArray data = metafileOf(size, draw);
        const QImage drawn = libwmfImage(data, size);
        QCOMPARE(drawn.size(), size);
        const QImage qt = qtImage(size, draw);
        for (const double along : {0.05, 0.3, 0.5, 0.7, 0.95}) {
            const QPoint at = vertical ? QPointF(bar.center().x(), bar.bottom() - along * bar.height()).toPoint()
                                       : QPointF(bar.left() + along * bar.width(), bar.center().y()).toPoint();
            QVERIFY2(channelDifference(drawn.pixel(at), qt.pixel(at)) <= 6,
                     qPrintable(QStringLiteral("at (%1, %2): libwmf %3, Qt %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(QColor(drawn.pixel(at)).name(), QColor(qt.pixel(at)).name())));
        }
    }

    // After a clip is set (SaveDC), text still stands on its baseline in libwmf's drawing: the
    // alignment is written again in the saved state.
    void textOnItsBaselineAfterAClip()
    {
        const QSize size(200, 60);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        const Drawing draw = [&](QPainter& p) {
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPointF(10, 40), QStringLiteral("10"));
            p.setClipRect(QRect(100, 0, 90, 45));
            p.drawText(QPointF(110, 40), QStringLiteral("20"));  // reaches beyond the clip's right edge
            p.drawText(QPointF(170, 40), QStringLiteral("30"));
        };
        const QByteArray data = metafileOf(size, draw);
        const auto metafile = readMetafile(data);
        QVERIFY(metafile);
        QVERIFY(metafile->count(kSaveDc) > 0);
        const QImage drawn = libwmfImage(data, size);
        QCOMPARE(drawn.size(), size);
        // The lowest ink of each number: on the baseline (digits have no descent), within 2 pixels.
        const auto lowestInk = [&drawn](int from, int to) {
            int lowest = -1;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = from; x < to; ++x) {
                    if (qGray(drawn.pixel(x, y)) < 128)
                        lowest = y;
                }
            }
            return lowest;
        };
        const int before = lowestInk(0, 100);
        const int after = lowestInk(100, 200);
        QVERIFY2(std::abs(before - 39) <= 2, qPrintable(QString::number(before)));
        QVERIFY2(std::abs(after - 39) <= 2, qPrintable(QString::number(after)));
    }

    // A colour emoji (a picture without an outline) is drawn as a stand-in face's glyph: libwmf
    // draws ink where the emoji stands, never nothing.
    void colourEmojiStayVisible()
    {
        const QString face = QStringLiteral("Noto Color Emoji");
        if (!QFontDatabase::families().contains(face))
            QFAIL("needs the colour emoji face Noto Color Emoji (fonts-noto-color-emoji, scripts/setup.sh)");
        const QSize size(120, 50);
        QFont font(face);
        font.setPixelSize(28);
        const QString text = QStringLiteral("🙂🎉");
        const Drawing draw = [&](QPainter& p) {
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPointF(10, 38), text);
        };
        const QByteArray data = metafileOf(size, draw);
        const auto read = readMetafile(data);
        QVERIFY(read);
        QVERIFY(read->count(kPolyPolygon) + read->count(kPolygon) > 1);  // more than the ground
        const QImage drawn = libwmfImage(data, size);
        QCOMPARE(drawn.size(), size);
        // Ink in each emoji's place (Qt's drawing shows the colour pictures there).
        const QImage qt = qtImage(size, draw);
        const double advance = QFontMetricsF(font).horizontalAdvance(text.left(2));
        for (int i = 0; i < 2; ++i) {
            const QRect place = QRectF(10 + i * advance, 5, advance, 40).toAlignedRect() & QRect(QPoint(0, 0), size);
            int ink = 0;
            int colour = 0;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    ink += qGray(drawn.pixel(x, y)) < 128;
                    colour += qt.pixel(x, y) != qRgb(255, 255, 255);
                }
            }
            QVERIFY2(colour > 50, qPrintable(QString::number(colour)));
            QVERIFY2(ink > 30, qPrintable(QStringLiteral("emoji %1: %2 pixels of ink").arg(i).arg(ink)));
        }
    }

    // Text whose characters all exist in code page 1251: a text record in a Cyrillic font of the
    // chart's face, size, weight and angle, each character where Qt places it.
    void textAsTextRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("angle");  // painter rotation in degrees
        QTest::newRow("legend title") << QStringLiteral("Талант, интуиция, предчувствие") << false << 0;
        QTest::newRow("axis title, reading upwards") << QStringLiteral("Жизненный уровень") << false << -90;
        QTest::newRow("bold, with quotes and the number sign") << QStringLiteral("«Ёлка» № 5 — ок") << true << 0;
        QTest::newRow("digits") << QStringLiteral("10") << false << 0;
    }

    void textAsTextRecords()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, angle);
        const QFont font = chartFace(11, bold);
        const QSize size(240, 240);
        const QByteArray data = metafileOf(size, [&](QPainter& p) {
            p.translate(120, 120);
            p.rotate(angle);
            p.setFont(font);
            p.setPen(QColor(10, 20, 30));
            p.drawText(QPointF(-100, 0), text);
        });
        QString error;
        const auto metafile = readMetafile(data, &error);
        QVERIFY2(metafile, qPrintable(error));
        QVERIFY2(libwmfReads(data, &error), qPrintable(error));
        const QList<WmfText> texts = metafile->texts();
        QString joined;
        for (const WmfText& t : texts)
            joined += t.text;
        QCOMPARE(joined, text);
        QCOMPARE(metafile->count(kPolyPolygon) + metafile->count(kPolygon), 1);  // the ground, no outlines
        const int units = WmfPaintDevice::unitsPerPixel(size);
        const WmfText& first = texts.front();
        QCOMPARE(first.font.face, QStringLiteral("Tahoma"));
        QCOMPARE(first.font.charSet, 204);
        QCOMPARE(first.font.height, -11 * units);
        QCOMPARE(first.font.weight, bold ? 700 : 400);
        QCOMPARE(first.font.escapement, ((-angle * 10) % 3600 + 3600) % 3600);
        // The advances add up to Qt's width of the text, within a pixel.
        int advance = 0;
        for (const WmfText& t : texts) {
            for (const int dx : t.dx)
                advance += dx;
        }
        QVERIFY2(std::abs(advance - QFontMetricsF(font).horizontalAdvance(text) * units) <= units,
                 qPrintable(QStringLiteral("%1 %2").arg(advance).arg(QFontMetricsF(font).horizontalAdvance(text) * units)));
    }

    // Names with characters outside code page 1251 are drawn as the outlines of their glyphs, as
    // on screen: no text record, no "?", and libwmf draws ink where Qt does.
    void namesOutsideCp1251AsShapes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Latin, CJK and an emoji") << QStringLiteral("Zoë 李 🙂");
        QTest::newRow("accented Latin") << QStringLiteral("Zoë Ångström");
        QTest::newRow("emoji alone") << QStringLiteral("🙂🙂");
    }

    void namesOutsideCp1251AsShapes()
    {
        QFETCH(QString, name);
        const QSize size(200, 40);
        QFont font = chartFace(22);
        font.setStyleStrategy(QFont::NoAntialias);  // libwmf draws without antialiasing
        const Drawing draw = [&](QPainter& p) {
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPointF(5, 28), name);
        };
        const QByteArray data = metafileOf(size, draw);
        QString error;
        const auto metafile = readMetafile(data, &error);
        QVERIFY2(metafile, qPrintable(error));
        for (const WmfText& t : metafile->texts())
            QVERIFY2(!t.text.contains(u'?') && !t.text.contains(u'ë'), qPrintable(t.text));
        QVERIFY(metafile->count(kPolyPolygon) + metafile->count(kPolygon) > 1);  // more than the ground
        QVERIFY2(libwmfReads(data, &error), qPrintable(error));
        const QImage drawn = libwmfImage(data, size);
        const QImage qt = qtImage(size, draw);
        const auto ink = [](const QImage& image) {
            QRect box;
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        box |= QRect(x, y, 1, 1);
                        ++count;
                    }
                }
            }
            return std::make_pair(box, count);
        };
        const auto [drawnBox, drawnInk] = ink(drawn);
        const auto [qtBox, qtInk] = ink(qt);
        QVERIFY(qtInk > 0);
        QVERIFY2(std::abs(drawnBox.left() - qtBox.left()) <= 1 && std::abs(drawnBox.right() - qtBox.right()) <= 1 &&
                     std::abs(drawnBox.top() - qtBox.top()) <= 1 && std::abs(drawnBox.bottom() - qtBox.bottom()) <= 1,
                 qPrintable(QStringLiteral("libwmf's ink %1,%2 %3x%4, Qt's %5,%6 %7x%8")
                                .arg(drawnBox.x()).arg(drawnBox.y()).arg(drawnBox.width()).arg(drawnBox.height())
                                .arg(qtBox.x()).arg(qtBox.y()).arg(qtBox.width()).arg(qtBox.height())));
        // libwmf fills up to and including the outline: more ink, never less, at most twice.
        QVERIFY2(drawnInk >= qtInk * 3 / 4 && drawnInk <= qtInk * 2, qPrintable(QStringLiteral("%1 %2").arg(drawnInk).arg(qtInk)));
    }

    // Coordinates stay within 16 bits: a wide picture gets fewer units per pixel, and a line that
    // runs far outside is cut at the edge of the range.
    void coordinatesStayInRange()
    {
        const QSize size(4000, 300);
        const int units = WmfPaintDevice::unitsPerPixel(size);
        QCOMPARE(units, 8);
        QCOMPARE(WmfPaintDevice::unitsPerPixel(QSize(230, 259)), 16);
        const QByteArray data = metafileOf(size, [](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(-100000, 150), QPointF(100000, 150));
            p.drawRect(QRectF(3999, 299, 1, 1));
        });
        const auto metafile = readMetafile(data);
        QVERIFY(metafile);
        QCOMPARE(metafile->windowExtent, size * units);
        const QList<QPoint> points = metafile->points();
        QVERIFY(!points.isEmpty());
        QVERIFY(std::any_of(points.begin(), points.end(), [](QPoint p) { return p.x() == -32768; }));
        QVERIFY(std::any_of(points.begin(), points.end(), [](QPoint p) { return p.x() == 32767; }));
        QVERIFY(libwmfReads(data));
    }

    // An image becomes a bitmap stretched over its target, with its pixels (on white where it is
    // transparent).
    void imageAsBitmap()
    {
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        image.setPixel(2, 1, qRgb(0, 0, 255));
        image.setPixel(1, 0, qRgb(0, 255, 0));
        const QByteArray data = metafileOf(QSize(60, 40), [&](QPainter& p) { p.drawImage(QRectF(0, 0, 60, 40), image); });
        const auto metafile = readMetafile(data);
        QVERIFY(metafile);
        QCOMPARE(metafile->count(kStretchDib), 1);
        const auto dib = std::find_if(metafile->records.begin(), metafile->records.end(),
                                      [](const WmfRecord& r) { return r.function == kStretchDib; });
        QCOMPARE(dib->word(3), 2);  // source height
        QCOMPARE(dib->word(4), 3);  // source width
        const QByteArray& p = dib->parameters;
        const auto pixel = [&](int x, int yFromTop) {
            const qsizetype at = 22 + 40 + static_cast<qsizetype>(1 - yFromTop) * 12 + x * 3;
            return qRgb(static_cast<unsigned char>(p[at + 2]), static_cast<unsigned char>(p[at + 1]),
                        static_cast<unsigned char>(p[at]));
        };
        QCOMPARE(pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(pixel(1, 0), qRgb(0, 255, 0));
        QCOMPARE(pixel(2, 1), qRgb(0, 0, 255));
        QCOMPARE(pixel(0, 1), qRgb(255, 255, 255));
        QVERIFY(libwmfReads(data));
    }
};

QTEST_MAIN(TestWmfPaintDevice)
#include "tst_wmfpaintdevice.moc"
