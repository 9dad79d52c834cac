// A saved report read by LibreOffice: the RTF is converted to PDF once for the whole test
// (soffice --headless --convert-to pdf) and rasterised with pdftoppm; every picture found on the
// pages must look like the chart's own on-screen rendering, also zoomed to 400 %.
//
// Tolerance: LibreOffice draws with antialiasing and sets the text in its stand-in for Tahoma, at
// the positions the metafile gives. A pixel agrees when the chart's rendering has a pixel within
// one pixel whose channels lie within 48 levels (and the other way round); at most 4 % of a
// picture's pixels may disagree, which the text's other glyph shapes take up, while a missing bar,
// a wrong colour or a shifted legend disagrees on far more. The picture's mean colour must match
// within 3 levels per channel (the gradients and fills). Zoomed to 400 %, a pixel may look for its
// match up to three pixels away (less than one pixel at screen size) and at most 1.5 % may
// disagree: Qt's own drawing at 400 % passes with room (0.4 %), its screen-size drawing enlarged
// fails (2.5 %).
#include "report/RtfWriter.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/RtfReader.h"
#include "tests/support/SampleReport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <vector>

using namespace numiva;
using namespace numiva::test;

namespace {

constexpr int kAgreeLevels = 48;
constexpr double kDisagreeShare = 0.04;
constexpr int kMeanLevels = 3;
constexpr int kZoom = 4;
constexpr int kZoomReach = 3;
constexpr double kZoomShare = 0.015;

QList<TPersoneDate> reportPersons()
{
    QList<TPersoneDate> persons = twoPersons();
    persons.append({QStringLiteral("Zoë 李 🙂"), QStringLiteral("07.07.1977")});
    return persons;
}

// Grey levels of an image shrunk by a factor (box average).
std::vector<int> shrunkGrey(const QImage& image, int factor, int* width, int* height)
{
    *width = image.width() / factor;
    *height = image.height() / factor;
    std::vector<int> grey(static_cast<std::size_t>(*width) * *height, 0);
    for (int y = 0; y < *height * factor; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < *width * factor; ++x)
            grey[static_cast<std::size_t>((y / factor) * *width + x / factor)] += qGray(line[x]);
    }
    for (int& g : grey)
        g /= factor * factor;
    return grey;
}

long difference(const QImage& page, const QImage& picture, QPoint at)
{
    long sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(page.constScanLine(at.y() + y)) + at.x();
        const auto* b = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            sum += channelDifference(a[x], b[x]);
    }
    return sum;
}

// Where the picture lies on the page: the few best matches of the shrunk pictures (at places apart
// from each other: two profile charts on one page look alike when shrunk), each refined pixel by
// pixel in colour, the best of them.
QPoint locate(const QImage& page, const QImage& picture, long* best)
{
    constexpr int kShrink = 4;
    constexpr int kCandidates = 4;
    int pw = 0, ph = 0, qw = 0, qh = 0;
    const std::vector<int> p = shrunkGrey(page, kShrink, &pw, &ph);
    const std::vector<int> q = shrunkGrey(picture, kShrink, &qw, &qh);
    if (pw < qw || ph < qh) {
        *best = std::numeric_limits<long>::max();
        return {};
    }
    const int cw = pw - qw + 1;
    const int ch = ph - qh + 1;
    std::vector<long> sums(static_cast<std::size_t>(cw) * ch);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            long sum = 0;
            for (int j = 0; j < qh; ++j) {
                const int* a = &p[static_cast<std::size_t>((y + j) * pw + x)];
                const int* b = &q[static_cast<std::size_t>(j * qw)];
                for (int i = 0; i < qw; ++i)
                    sum += std::abs(a[i] - b[i]);
            }
            sums[static_cast<std::size_t>(y * cw + x)] = sum;
        }
    }
    *best = std::numeric_limits<long>::max();
    QPoint at;
    for (int n = 0; n < kCandidates; ++n) {
        const auto smallest = std::min_element(sums.begin(), sums.end());
        if (*smallest == std::numeric_limits<long>::max())
            break;
        const int index = static_cast<int>(smallest - sums.begin());
        const QPoint coarse = QPoint(index % cw, index / cw) * kShrink;
        // The next candidate lies at least half a picture away.
        for (int y = std::max(0, index / cw - qh / 2); y < std::min(ch, index / cw + qh / 2 + 1); ++y)
            for (int x = std::max(0, index % cw - qw / 2); x < std::min(cw, index % cw + qw / 2 + 1); ++x)
                sums[static_cast<std::size_t>(y * cw + x)] = std::numeric_limits<long>::max();
        for (int dy = -kShrink; dy <= kShrink; ++dy) {
            for (int dx = -kShrink; dx <= kShrink; ++dx) {
                const QPoint candidate = coarse + QPoint(dx, dy);
                if (candidate.x() < 0 || candidate.y() < 0 || candidate.x() + picture.width() > page.width() ||
                    candidate.y() + picture.height() > page.height())
                    continue;
                const long sum = difference(page, picture, candidate);
                if (sum < *best) {
                    *best = sum;
                    at = candidate;
                }
            }
        }
    }
    return at;
}

}  // namespace

class TestRtfMetafiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QList<ChartPicture> pictures_;
    QList<QImage> pages_;
    QList<QImage> zoomedPages_;
    QByteArray rtf_;

    // Finds a picture on the pages rasterised at a scale; the page and where.
    std::pair<QImage, QPoint> find(const QImage& picture, const QList<QImage>& pages)
    {
        long best = std::numeric_limits<long>::max();
        std::pair<QImage, QPoint> found;
        for (const QImage& page : pages) {
            long sum = 0;
            const QPoint at = locate(page, picture, &sum);
            if (sum < best) {
                best = sum;
                found = {page.copy(QRect(at, picture.size())), at};
            }
        }
        return found;
    }

    void compare(const QImage& shown, const QImage& expected, const QString& name, int reach = 1,
                 double share = kDisagreeShare)
    {
        const PictureAgreement agreement = pictureAgreement(shown, expected, kAgreeLevels, reach);
        if (agreement.disagreeing > share) {
            shown.save(dir_.filePath(name + QStringLiteral("-libreoffice.png")));
            expected.save(dir_.filePath(name + QStringLiteral("-qt.png")));
            dir_.setAutoRemove(false);
        }
        QVERIFY2(agreement.disagreeing <= share,
                 qPrintable(QStringLiteral("%1 % of the pixels disagree, most around (%2, %3); pictures in %4")
                                .arg(agreement.disagreeing * 100, 0, 'f', 2)
                                .arg(agreement.worst.x())
                                .arg(agreement.worst.y())
                                .arg(dir_.path())));
        const auto a = meanColour(shown);
        const auto b = meanColour(expected);
        for (int c = 0; c < 3; ++c)
            QVERIFY2(std::abs(a[c] - b[c]) <= kMeanLevels, qPrintable(QStringLiteral("channel %1: %2 against %3").arg(c).arg(a[c]).arg(b[c])));
    }

private slots:
    void initTestCase()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (soffice.isEmpty() || pdftoppm.isEmpty())
            QFAIL("needs LibreOffice (soffice) and pdftoppm (scripts/setup.sh installs them)");
        QVERIFY(dir_.isValid());
        const auto document = buildSampleReport(reportPersons());
        pictures_ = picturesOf(*document);
        QCOMPARE(pictures_.size(), 4);
        rtf_ = documentToRtf(*document);
        const QString rtfFile = dir_.filePath(QStringLiteral("report.rtf"));
        QFile file(rtfFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rtf_);
        file.close();

        // LibreOffice with a profile of its own, so that it runs beside any other instance.
        QString output;
        QVERIFY2(convertWithLibreOffice(soffice, rtfFile, QStringLiteral("pdf"), &output),
                 qPrintable(output));
        const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
        QVERIFY2(QFile::exists(pdf), qPrintable(output));
        QVERIFY2(runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf,
                                dir_.filePath(QStringLiteral("page"))},
                     &output),
                 qPrintable(output));
        QVERIFY2(runTool(pdftoppm, {QStringLiteral("-r"), QString::number(96 * kZoom), QStringLiteral("-f"),
                                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                pdf, dir_.filePath(QStringLiteral("zoom"))},
                     &output),
                 qPrintable(output));
        const QDir folder(dir_.path());
        for (const QString& name : folder.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
            pages_.append(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
        for (const QString& name : folder.entryList({QStringLiteral("zoom-*.png")}, QDir::Files, QDir::Name))
            zoomedPages_.append(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
        QVERIFY(!pages_.isEmpty());
        QCOMPARE(zoomedPages_.size(), 1);
    }

    // Every picture, as LibreOffice draws it, looks like the chart on screen.
    void pictureAsOnScreen_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first profile") << 0;
        QTest::newRow("second profile") << 1;
        QTest::newRow("profile of the name outside cp1251") << 2;
        QTest::newRow("life chart") << 3;
    }

    void pictureAsOnScreen()
    {
        QFETCH(int, index);
        const QImage expected = pictures_[index].toImage(1.0).convertToFormat(QImage::Format_RGB32);
        const auto [shown, at] = find(expected, pages_);
        compare(shown, expected, QStringLiteral("picture%1").arg(index));
    }

    // Zoomed to 400 %, the first profile is as sharp as Qt's drawing at that size: straight edges and
    // text, no enlarged pixels.
    void zoomedPictureStaysSharp()
    {
        const QImage expected = pictures_[0].toImage(kZoom).convertToFormat(QImage::Format_RGB32);
        const auto [shown, at] = find(expected, zoomedPages_);
        compare(shown, expected, QStringLiteral("zoomed"), kZoomReach, kZoomShare);
        // The picture drawn at screen size and enlarged (what a bitmap would show) does not agree.
        const QImage enlarged = pictures_[0].toImage(1.0).scaled(expected.size()).convertToFormat(QImage::Format_RGB32);
        QVERIFY(pictureAgreement(shown, enlarged, kAgreeLevels, kZoomReach).disagreeing > kZoomShare);
    }

    // unrtf still reads every text line, and one picture per chart.
    void unrtfReadsTextAndPictures()
    {
        QString error;
        const auto read = readRtf(rtf_, &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->pictureFiles.size(), 4);
        for (const QString& file : read->pictureFiles)
            QVERIFY2(file.endsWith(QStringLiteral(".wmf")), qPrintable(file));
        for (const TPersoneDate& person : reportPersons()) {
            QVERIFY(read->lines.contains(sampleHeading(person)));
            QVERIFY(read->lines.contains(sampleCharacteristic(person)));
        }
    }
};

QTEST_MAIN(TestRtfMetafiles)
#include "tst_rtfmetafiles.moc"
