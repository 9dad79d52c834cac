// Windows' own metafile player draws the report's pictures as Qt draws them (run under Wine by
// scripts/windows/test.sh). Each metafile is taken from a saved report's RTF, played by GDI's
// PlayMetaFile onto a memory device context of the picture's size (what a rich edit control such as
// WordPad's does with a \wmetafile8 picture) and compared with Qt's own rendering of the chart.
//
// Tolerance: GDI draws without antialiasing and sets the text with its own rasteriser, at the
// positions the metafile gives. A pixel agrees when Qt's rendering has a pixel within one pixel
// whose channels lie within 48 levels (and the other way round); at most 4 % of a picture's pixels
// may disagree, and its mean colour must match within 3 levels per channel. Dashed lines must show
// the screen's dashes (tests/support/DashedLines.h).
#include "metafile/WmfPaintDevice.h"
#include "report/RtfWriter.h"
#include "tests/support/DashedLines.h"
#include "tests/support/MetafileReading.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/SampleReport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using namespace numiva;
using namespace numiva::test;

namespace {

constexpr int kAgreeLevels = 48;
constexpr double kDisagreeShare = 0.04;
constexpr int kMeanLevels = 3;

// The metafile played by GDI onto a white bitmap of the given size; a null image when GDI refuses it.
QImage playedByGdi(const QByteArray& metafile, QSize size)
{
    HMETAFILE handle = SetMetaFileBitsEx(static_cast<UINT>(metafile.size()),
                                         reinterpret_cast<const BYTE*>(metafile.constData()));
    if (!handle)
        return {};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.width();
    info.bmiHeader.biHeight = -size.height();  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    QImage image;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, size.width(), size.height()};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The picture's frame: the metafile sets its window, the player the viewport.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SetViewportExtEx(dc, size.width(), size.height(), nullptr);
        const bool played = PlayMetaFile(dc, handle);
        GdiFlush();
        if (played) {
            image = QImage(static_cast<const uchar*>(bits), size.width(), size.height(), size.width() * 4,
                           QImage::Format_RGB32)
                        .copy();
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    DeleteMetaFile(handle);
    return image;
}

}  // namespace

class TestWindowsMetafile : public QObject {
    Q_OBJECT

    QList<ChartPicture> pictures_;
    QList<RtfMetafilePicture> metafiles_;
    QTemporaryDir kept_;

private slots:
    void initTestCase()
    {
        QList<TPersoneDate> persons = twoPersons();
        persons.append({QStringLiteral("Zoë 李 🙂"), QStringLiteral("07.07.1977")});
        const auto document = buildSampleReport(persons);
        pictures_ = picturesOf(*document);
        metafiles_ = rtfMetafilePictures(documentToRtf(*document));
        QCOMPARE(pictures_.size(), 4);
        QCOMPARE(metafiles_.size(), 4);
    }

    void playsAsQtDraws_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first profile") << 0;
        QTest::newRow("second profile") << 1;
        QTest::newRow("profile of the name outside cp1251") << 2;
        QTest::newRow("life chart") << 3;
    }

    void playsAsQtDraws()
    {
        QFETCH(int, index);
        const ChartPicture& picture = pictures_[index];
        // The size the RTF gives the picture: twips at 15 a pixel.
        const QSize size(metafiles_[index].picwgoal / 15, metafiles_[index].pichgoal / 15);
        QCOMPARE(size, picture.size());
        const QImage played = playedByGdi(metafiles_[index].metafile, size);
        QVERIFY2(!played.isNull(), "GDI does not play the metafile");
        const QImage expected = picture.toImage(1.0).convertToFormat(QImage::Format_RGB32);
        const PictureAgreement agreement = pictureAgreement(played, expected, kAgreeLevels);
        qInfo("%.2f %% of the pixels disagree", agreement.disagreeing * 100);
        if (agreement.disagreeing > kDisagreeShare || qEnvironmentVariableIsSet("NUMIVA_KEEP_PICTURES")) {
            kept_.setAutoRemove(false);
            played.save(QDir(kept_.path()).filePath(QStringLiteral("picture%1-gdi.png").arg(index)));
            expected.save(QDir(kept_.path()).filePath(QStringLiteral("picture%1-qt.png").arg(index)));
        }
        QVERIFY2(agreement.disagreeing <= kDisagreeShare,
                 qPrintable(QStringLiteral("%1 % of the pixels disagree, most around (%2, %3); pictures in %4")
                                .arg(agreement.disagreeing * 100, 0, 'f', 2)
                                .arg(agreement.worst.x())
                                .arg(agreement.worst.y())
                                .arg(kept_.path())));
        const auto a = meanColour(played);
        const auto b = meanColour(expected);
        for (int c = 0; c < 3; ++c) {
            QVERIFY2(std::abs(a[c] - b[c]) <= kMeanLevels,
                     qPrintable(QStringLiteral("channel %1: %2 against %3").arg(c).arg(a[c]).arg(b[c])));
        }
    }

    // Dashed and dotted lines (the charts' grid and level lines) as GDI plays them: the screen's
    // dashes, as many and as long, not dashes of GDI's own length (17/6 for a dashed pen).
    void dashesAsOnScreen()
    {
        const QByteArray metafile =
            WmfPaintDevice::metafileOf(dashedLinesSize(), [](QPainter& painter) { drawDashedLines(painter); });
        const QImage played = playedByGdi(metafile, dashedLinesSize());
        QVERIFY2(!played.isNull(), "GDI does not play the metafile");
        QImage screen(dashedLinesSize(), QImage::Format_RGB32);
        {
            QPainter painter(&screen);
            drawDashedLines(painter);
        }
        for (const DashedLine& line : dashedLines()) {
            const DashRuns expected = dashRunsOf(screen, line.colour);
            const DashRuns seen = dashRunsOf(played, line.colour);
            QVERIFY2(dashesAgree(seen, expected),
                     qPrintable(QStringLiteral("%1: %2; on screen %3").arg(line.name, seen.describe(), expected.describe())));
        }
    }
};

QTEST_MAIN(TestWindowsMetafile)
#include "tst_metafile.moc"
