// Qt's dash patterns walked along lines: the dashes are where Qt's screen drawing puts them.
#include "metafile/DashPattern.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

using namespace numiva;

namespace {

// Start and end of each dash of a horizontal line, along x.
using Spans = QList<QPair<double, double>>;

Spans spans(const std::vector<QPolygonF>& dashes)
{
    Spans result;
    for (const QPolygonF& dash : dashes)
        result.append({dash.front().x(), dash.back().x()});
    return result;
}

const QRectF kEverywhere(-1e6, -1e6, 2e6, 2e6);

// The pixel columns a one-pixel line along row 5 inks on screen, drawn by Qt.
QList<bool> screenInk(const QPen& pen, int length)
{
    QImage image(length + 10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, 5), QPointF(length, 5));
    }
    QList<bool> ink;
    for (int x = 0; x < length; ++x)
        ink.append(qGray(image.pixel(x, 5)) < 128);
    return ink;
}

}  // namespace

class TestDashPattern : public QObject {
    Q_OBJECT

private slots:
    void dashesOfALine_data()
    {
        QTest::addColumn<QList<qreal>>("pattern");
        QTest::addColumn<double>("unit");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("length");
        QTest::addColumn<Spans>("expected");
        const QList<qreal> dash{4, 2};
        QTest::newRow("4/2, a pixel wide") << dash << 1.0 << 0.0 << 13.0 << Spans{{0, 4}, {6, 10}, {12, 13}};
        QTest::newRow("4/2, two pixels wide: twice as long") << dash << 2.0 << 0.0 << 25.0 << Spans{{0, 8}, {12, 20}, {24, 25}};
        QTest::newRow("dots") << QList<qreal>{1, 2} << 1.0 << 0.0 << 8.0 << Spans{{0, 1}, {3, 4}, {6, 7}};
        QTest::newRow("offset into the first dash") << dash << 1.0 << 3.0 << 10.0 << Spans{{0, 1}, {3, 7}, {9, 10}};
        QTest::newRow("offset into the gap") << dash << 1.0 << 5.0 << 10.0 << Spans{{1, 5}, {7, 10}};
        QTest::newRow("negative offset: counted back") << dash << 1.0 << -2.0 << 8.0 << Spans{{2, 6}};
        QTest::newRow("odd pattern: a gap of one pen width added") << QList<qreal>{3} << 1.0 << 0.0 << 9.0
                                                                  << Spans{{0, 3}, {4, 7}, {8, 9}};
        QTest::newRow("no pattern: the whole line") << QList<qreal>{} << 1.0 << 0.0 << 9.0 << Spans{{0, 9}};
    }

    void dashesOfALine()
    {
        QFETCH(QList<qreal>, pattern);
        QFETCH(double, unit);
        QFETCH(double, offset);
        QFETCH(double, length);
        QFETCH(Spans, expected);
        const DashPattern dashes(pattern, unit, offset);
        QCOMPARE(dashes.isSolid(), pattern.isEmpty());
        QCOMPARE(spans(dashes.dashes(QPolygonF({QPointF(0, 0), QPointF(length, 0)}), kEverywhere)), expected);
    }

    // Around a corner the pattern runs on, and a dash that crosses it keeps the corner.
    void aroundACorner()
    {
        const DashPattern pattern({4, 2}, 1.0);
        const auto dashes = pattern.dashes(QPolygonF({QPointF(0, 0), QPointF(3, 0), QPointF(3, 10)}), kEverywhere);
        QCOMPARE(dashes.size(), std::size_t(3));
        QCOMPARE(dashes[0], QPolygonF({QPointF(0, 0), QPointF(3, 0), QPointF(3, 1)}));
        QCOMPARE(dashes[1], QPolygonF({QPointF(3, 3), QPointF(3, 7)}));
        QCOMPARE(dashes[2], QPolygonF({QPointF(3, 9), QPointF(3, 10)}));
    }

    // Only what shows within the area is walked out, with the pattern where it would be: a line a
    // million units long costs no more than its visible part.
    void onlyWithinTheArea()
    {
        const DashPattern pattern({4, 2}, 1.0);
        const QRectF area(100, -5, 14, 10);
        const auto dashes = pattern.dashes(QPolygonF({QPointF(-1e6 + 2, 0), QPointF(1e6, 0)}), area);
        // The pattern began at x = -999998; 1000098 units later (a multiple of 6) a dash begins.
        QCOMPARE(spans(dashes), (Spans{{100, 104}, {106, 110}, {112, 114}}));
        // Begun 3 units later, the walk enters in the middle of a dash.
        const auto later = pattern.dashes(QPolygonF({QPointF(-1e6 + 5, 0), QPointF(1e6, 0)}), area);
        QCOMPARE(spans(later), (Spans{{100, 101}, {103, 107}, {109, 113}}));
        QVERIFY(pattern.dashes(QPolygonF({QPointF(0, 50), QPointF(200, 50)}), area).empty());
    }

    // The dashes of Qt's own styles for a thin pen ink the columns Qt's screen drawing inks.
    void asQtDrawsThinLines_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("dashed") << int(Qt::DashLine);
        QTest::newRow("dotted") << int(Qt::DotLine);
        QTest::newRow("dash and dot") << int(Qt::DashDotLine);
        QTest::newRow("dash, dot, dot") << int(Qt::DashDotDotLine);
    }

    void asQtDrawsThinLines()
    {
        QFETCH(int, style);
        const QPen pen(Qt::black, 1, Qt::PenStyle(style));
        constexpr int kLength = 60;
        const QList<bool> screen = screenInk(pen, kLength);
        QList<bool> walked(kLength, false);
        const DashPattern pattern(pen.dashPattern(), 1.0);
        for (const QPolygonF& dash : pattern.dashes(QPolygonF({QPointF(0, 0), QPointF(kLength, 0)}), kEverywhere)) {
            for (int x = qRound(dash.front().x()); x < qRound(dash.back().x()); ++x)
                walked[x] = true;
        }
        QCOMPARE(walked, screen);
    }
};

QTEST_MAIN(TestDashPattern)
#include "tst_dashpattern.moc"
