// Dashed and dotted lines in the metafile look as on screen in every reader: libwmf (wmf2gd, which
// draws both end pixels of each dash) and
// LibreOffice (the picture in an RTF converted to PDF by soffice --headless, rasterised at 400 %
// by pdftoppm) show the screen's dashes, as many and as long, where a metafile pen style would give
// a solid line (LibreOffice) or dashes of the reader's own length. Windows' own player is checked
// on the same picture under Wine (tests/windows/tst_metafile.cpp).
#include "metafile/WmfPaintDevice.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/DashedLines.h"
#include "tests/support/MetafileReading.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace numiva;
using namespace numiva::test;

namespace {

constexpr int kZoom = 4;

QImage screenDrawing()
{
    QImage image(dashedLinesSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    drawDashedLines(painter);
    return image;
}

QByteArray metafile()
{
    return WmfPaintDevice::metafileOf(dashedLinesSize(), [](QPainter& painter) { drawDashedLines(painter); });
}

// An RTF document holding the metafile as its one picture, at its size (96 pixels an inch).
QByteArray rtfWithPicture(const QByteArray& data, QSize size)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838"
                     "\\margl1134\\margr1134\\margt1134\\margb1134\n";
    rtf += QStringLiteral("{\\pict\\wmetafile8\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
               .arg(size.width() * 2540 / 96)
               .arg(size.height() * 2540 / 96)
               .arg(size.width() * 15)
               .arg(size.height() * 15)
               .toLatin1();
    const QByteArray hex = data.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        rtf += hex.mid(i, 128) + '\n';
    rtf += "}\\par}\n";
    return rtf;
}


}  // namespace

class TestWmfDashes : public QObject {
    Q_OBJECT

    QImage screen_;

    void agree(const QImage& shown, int scale, const QString& reader, double tolerance = 0.75)
    {
        for (const DashedLine& line : dashedLines()) {
            const DashRuns expected = dashRunsOf(screen_, line.colour);
            const DashRuns seen = dashRunsOf(shown, line.colour, scale);
            QVERIFY2(dashesAgree(seen, expected, tolerance),
                     qPrintable(QStringLiteral("%1, %2: %3; on screen %4")
                                    .arg(reader, line.name, seen.describe(), expected.describe())));
        }
    }

private slots:
    void initTestCase()
    {
        screen_ = screenDrawing();
        // The screen's own dashes, as the picture means them: Qt's 4/2 and 1/2 patterns in pen widths.
        const DashRuns thinDashes = dashRunsOf(screen_, dashedLines()[0].colour);
        QCOMPARE(thinDashes.dash, 4.0);
        QCOMPARE(thinDashes.gap, 2.0);
        const DashRuns thinDots = dashRunsOf(screen_, dashedLines()[1].colour);
        QCOMPARE(thinDots.dash, 1.0);
        QCOMPARE(thinDots.gap, 2.0);
    }

    void libwmfDrawsTheScreensDashes()
    {
        if (!libwmfAvailable())
            QFAIL("libwmf's wmf2svg and wmf2gd are needed (Debian package libwmf-bin, scripts/setup.sh)");
        const QImage drawn = libwmfImage(metafile(), dashedLinesSize());
        QCOMPARE(drawn.size(), dashedLinesSize());
        // libwmf draws both end pixels of a line: every dash a pixel longer, every gap a pixel shorter.
        agree(drawn, 1, QStringLiteral("libwmf"), 1.0);
    }

    void libreOfficeDrawsTheScreensDashes()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (soffice.isEmpty() || pdftoppm.isEmpty())
            QFAIL("needs LibreOffice (soffice) and pdftoppm (scripts/setup.sh installs them)");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString rtfFile = dir.filePath(QStringLiteral("dashes.rtf"));
        QFile file(rtfFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rtfWithPicture(metafile(), dashedLinesSize()));
        file.close();
        QString output;
        // A profile of its own, so that it runs beside any other instance.
        QVERIFY2(convertWithLibreOffice(soffice, rtfFile, QStringLiteral("pdf"), &output),
                 qPrintable(output));
        const QString pdf = dir.filePath(QStringLiteral("dashes.pdf"));
        QVERIFY2(QFile::exists(pdf), qPrintable(output));
        QVERIFY2(runTool(pdftoppm, {QStringLiteral("-r"), QString::number(96 * kZoom), QStringLiteral("-f"),
                                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))},
                     &output),
                 qPrintable(output));
        const QImage page = QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        agree(page, kZoom, QStringLiteral("LibreOffice"));
    }
};

QTEST_MAIN(TestWmfDashes)
#include "tst_wmfpaintdevice_dashes.moc"
