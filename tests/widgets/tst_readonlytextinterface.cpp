// The text screen readers get from what they read and nobody edits (the charts, the report's
// headings and charts, the report): any range is clamped to the text, there is no selection, the
// caret stays inside the text.

#include "widgets/ReadOnlyTextInterface.h"

#include <QPoint>
#include <QTest>

using namespace numiva;

namespace {

class Text : public ReadOnlyTextInterface {
public:
    QString spoken = QStringLiteral("Иван: 5\nМария: 3");
    QString spokenText() const override { return spoken; }
    QRect spokenRect() const override { return QRect(100, 50, 80, 20); }
};

}  // namespace

class TestReadOnlyTextInterface : public QObject {
    Q_OBJECT
private slots:
    void rangeIsClamped_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 0 << 16 << "Иван: 5\nМария: 3";
        QTest::newRow("inside") << 6 << 9 << "5\nМ";
        QTest::newRow("end -1 is the text's end") << 8 << -1 << "Мария: 3";
        QTest::newRow("end past the text") << 8 << 100 << "Мария: 3";
        QTest::newRow("start below 0") << -5 << 4 << "Иван";
        QTest::newRow("start after end") << 10 << 4 << "";
        QTest::newRow("start past the text") << 40 << 100 << "";
        QTest::newRow("empty range") << 3 << 3 << "";
    }
    void rangeIsClamped()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        Text text;
        QCOMPARE(text.text(start, end), expected);
        QCOMPARE(text.characterCount(), 16);
    }

    // Nothing can be selected: asked for a selection, the answer is an empty one at 0; trying to
    // make one changes nothing.
    void noSelection()
    {
        Text text;
        text.addSelection(2, 5);
        text.setSelection(0, 2, 5);
        QCOMPARE(text.selectionCount(), 0);
        int start = -1;
        int end = -1;
        text.selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 0);
        text.attributes(7, &start, &end);
        QCOMPARE(start, 7);
        QCOMPARE(end, 7);
        QVERIFY(text.attributes(7, &start, &end).isEmpty());
    }

    void caretStaysInside()
    {
        Text text;
        QCOMPARE(text.cursorPosition(), 0);
        text.setCursorPosition(9);
        QCOMPARE(text.cursorPosition(), 9);
        text.setCursorPosition(99);
        QCOMPARE(text.cursorPosition(), 16);
        text.setCursorPosition(-3);
        QCOMPARE(text.cursorPosition(), 0);
        text.setCursorPosition(14);
        text.spoken = QStringLiteral("Иван: 5");  // the text got shorter
        QCOMPARE(text.cursorPosition(), 7);
    }

    // Every character stands for the whole text's place.
    void placeIsTheWholeText()
    {
        Text text;
        QCOMPARE(text.characterRect(3), QRect(100, 50, 80, 20));
        QCOMPARE(text.offsetAtPoint(QPoint(120, 60)), 0);
        QCOMPARE(text.offsetAtPoint(QPoint(10, 10)), -1);
    }
};

QTEST_APPLESS_MAIN(TestReadOnlyTextInterface)
#include "tst_readonlytextinterface.moc"
