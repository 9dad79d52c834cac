#include "report/ReportPicture.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace numiva;

namespace {

// A 40 x 20 picture: red left half, text in the right half.
ReportPicture samplePicture()
{
    return ReportPicture::record(QSize(40, 20), [](QPainter& p) {
        p.fillRect(QRect(0, 0, 20, 20), QColor(255, 0, 0));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(20, 0, 20, 20), Qt::AlignCenter, QStringLiteral("Ж"));
    });
}

// Bounding box of the dark pixels of an image.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100 && qRed(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class TestReportPicture : public QObject {
    Q_OBJECT
private slots:
    void rendersAtAnyScale()
    {
        const ReportPicture picture = samplePicture();
        QCOMPARE(picture.size(), QSize(40, 20));

        const QImage one = picture.toImage(1.0);
        const QImage three = picture.toImage(3.0);
        QCOMPARE(one.size(), QSize(40, 20));
        QCOMPARE(three.size(), QSize(120, 60));
        QCOMPARE(QColor(one.pixel(5, 5)), QColor(255, 0, 0));
        QCOMPARE(QColor(three.pixel(65, 3)), QColor(255, 255, 255));
        QCOMPARE(QColor(three.pixel(15, 45)), QColor(255, 0, 0));

        // Text scales with the picture instead of keeping its pixel size.
        const QRect small = inkBox(one);
        const QRect large = inkBox(three);
        QVERIFY(!small.isEmpty());
        QVERIFY2(qAbs(large.height() - 3 * small.height()) <= 4,
                 qPrintable(QString("%1 vs %2").arg(large.height()).arg(small.height())));
        QVERIFY(large.left() >= 60);
    }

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
};

QTEST_MAIN(TestReportPicture)
#include "tst_reportpicture.moc"
