// The report's pictures: carried by documents as one object character each, and written as
// metafiles that hold together and that libwmf reads.
#include "charts/ProfileChart.h"
#include "engine/DigitProfile.h"
#include "report/ReportPicture.h"
#include "tests/support/MetafileReading.h"
#include "tests/support/SampleReport.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace numiva;
using namespace numiva::test;

namespace {

constexpr std::uint16_t kStretchDib = 0x0F43;

// A 40 x 20 picture: a red square on the left, a blue bar on the right.
ChartPicture samplePicture()
{
    return ChartPicture::record(QSize(40, 20), [](QPainter& p) {
        p.fillRect(QRect(0, 0, 20, 20), QColor(255, 0, 0));
        p.fillRect(QRect(28, 4, 6, 12), QColor(0, 0, 255));
    });
}

}  // namespace

class TestReportPicture : public QObject {
    Q_OBJECT
private slots:
    // Documents carry the picture as one object character; copies keep it and can draw it.
    void travelsWithDocuments()
    {
        QTextDocument document;
        enableReportPictures(&document);
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("a"));
        insertReportPicture(cursor, samplePicture());
        QCOMPARE(document.toPlainText(), QString("a") + QChar::ObjectReplacementCharacter);

        std::unique_ptr<QTextDocument> copy(document.clone());
        enableReportPictures(copy.get());
        QTextCursor at(copy.get());
        at.setPosition(2);  // the format of the character before position 2: the picture
        const auto picture = reportPictureOf(at.charFormat());
        QVERIFY(picture.has_value());
        QCOMPARE(*picture, samplePicture());

        copy->setDocumentMargin(0);
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            copy->drawContents(&painter);
        }
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += QColor(image.pixel(x, y)) == QColor(255, 0, 0);
        QVERIFY2(red >= 20 * 20 - 40, qPrintable(QString::number(red)));
    }

    // The real charts: every metafile holds together and libwmf reads it; the profile chart draws
    // one bitmap per bar that is not zero, its legend and value labels as text.
    void realCharts()
    {
        const auto document = buildSampleReport(twoPersons());
        const QList<ChartPicture> pictures = picturesOf(*document);
        QCOMPARE(pictures.size(), 3);
        for (const ChartPicture& picture : pictures) {
            const QByteArray data = pictureMetafile(picture);
            QString error;
            const auto metafile = readMetafile(data, &error);
            QVERIFY2(metafile, qPrintable(error));
            QVERIFY2(libwmfReads(data, &error), qPrintable(error));
        }
        // A bitmap per bar that is not zero.
        const auto profile = readMetafile(pictureMetafile(pictures[0]));
        const std::array<int, 9> counters = digitProfile("25.12.1985").counts;
        QCOMPARE(profile->count(kStretchDib), static_cast<int>(std::count_if(counters.begin(), counters.end(),
                                                                             [](int c) { return c > 0; })));
        QStringList texts;
        for (const WmfText& t : profile->texts())
            texts.append(t.text);
        for (int k = 0; k < ProfileChart::kSeriesCount; ++k)
            QVERIFY(texts.contains(ProfileChart::seriesTitle(k)));
        QVERIFY(texts.contains(QStringLiteral("0")));
        QStringList lifeTexts;
        for (const WmfText& t : readMetafile(pictureMetafile(pictures[2]))->texts())
            lifeTexts.append(t.text);
        QVERIFY(lifeTexts.contains(QStringLiteral("Годы жизни")));
        QVERIFY(lifeTexts.contains(QStringLiteral("Жизненный уровень")));
    }
};

QTEST_MAIN(TestReportPicture)
#include "tst_reportpicture.moc"
