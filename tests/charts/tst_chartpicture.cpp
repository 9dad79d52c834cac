#include "charts/ChartPicture.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace numiva;

namespace {

// A 40 x 20 picture: red left half, text in the right half.
ChartPicture samplePicture()
{
    return ChartPicture::record(QSize(40, 20), [](QPainter& p) {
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

class TestChartPicture : public QObject {
    Q_OBJECT
private slots:
    void rendersAtAnyScale()
    {
        const ChartPicture picture = samplePicture();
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

};

QTEST_MAIN(TestChartPicture)
#include "tst_chartpicture.moc"
