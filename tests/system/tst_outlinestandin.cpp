// Text as outlines never loses a character: a colour emoji, whose glyph is a picture without an
// outline, takes a stand-in face's glyph at its place; where no stand-in has one, a hollow box.
#include "system/OutlineStandIn.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace numiva;

namespace {

const QString kColourFace = QStringLiteral("Noto Color Emoji");

QFont colourFont()
{
    QFont font(kColourFace);
    font.setPixelSize(24);
    return font;
}

QFont plainFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    return font;
}

}  // namespace

class TestOutlineStandIn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFontDatabase::families().contains(kColourFace))
            QFAIL("needs the colour emoji face Noto Color Emoji (fonts-noto-color-emoji, scripts/setup.sh)");
        if (!QFontDatabase::families().contains(QStringLiteral("Symbola")))
            QFAIL("needs the stand-in face Symbola (fonts-symbola, scripts/setup.sh)");
    }

    void emojiTakeAStandIn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("smiling face") << QStringLiteral("🙂");
        QTest::newRow("with the emoji selector") << QStringLiteral("☺️");
        QTest::newRow("two faces") << QStringLiteral("🙂😀");
    }

    void emojiTakeAStandIn()
    {
        QFETCH(QString, text);
        const QFont font = colourFont();
        QVERIFY(!OutlineStandIn::hasOutlines(font, text));
        const QPainterPath path = OutlineStandIn::textPath(QPointF(10, 30), font, text);
        QVERIFY(!path.isEmpty());
        // Where the text is: from the origin along the text's advance, above the baseline.
        const QRectF box = path.boundingRect();
        const double advance = QFontMetricsF(font).horizontalAdvance(text);
        QVERIFY2(box.left() >= 9 && box.right() <= 10 + advance + 2 && box.bottom() <= 38 && box.top() >= 0,
                 qPrintable(QStringLiteral("%1,%2 %3x%4, advance %5").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).arg(advance)));
        QVERIFY(box.width() >= advance / 2 && box.height() >= 10);
        const auto standIn = OutlineStandIn::standInFor(font, text);
        QVERIFY(standIn);
        QCOMPARE(standIn->family(), QStringLiteral("Symbola"));
    }

    // Text with outlines is the text as Qt's addText gives it; letters beside an emoji keep their
    // places.
    void lettersStayAsTheyAre()
    {
        const QFont font = plainFont();
        const QString text = QStringLiteral("Zoë 李");
        QVERIFY(OutlineStandIn::hasOutlines(font, text));
        QPainterPath plain;
        plain.addText(QPointF(5, 30), font, text);
        QCOMPARE(OutlineStandIn::textPath(QPointF(5, 30), font, text), plain);

        // "A" and "B" in the colour face come from Qt's fallback face, as on screen.
        const QFont colour = colourFont();
        const QString mixed = QStringLiteral("A🙂B");
        const QPainterPath path = OutlineStandIn::textPath(QPointF(5, 30), colour, mixed);
        QPainterPath a;
        a.addText(QPointF(5, 30), colour, QStringLiteral("A"));
        QVERIFY(!a.isEmpty());
        QCOMPARE(path.boundingRect().left(), a.boundingRect().left());
        const double bAt = 5 + QFontMetricsF(colour).horizontalAdvance(QStringLiteral("A🙂"));
        QVERIFY(path.boundingRect().right() > bAt);
    }

    // No stand-in face has the character: a hollow box of its width, visible.
    void boxWhereNoFaceHasIt()
    {
        const QFont font = colourFont();
        const QString text = QStringLiteral("🙂");
        QVERIFY(!OutlineStandIn::standInFor(font, text, {QStringLiteral("No Such Face")}));
        const QPainterPath path = OutlineStandIn::textPath(QPointF(0, 30), font, text, {});
        QVERIFY(!path.isEmpty());
        const QRectF box = path.boundingRect();
        QVERIFY(box.width() >= 8 && box.height() >= 8);
        QVERIFY(box.bottom() <= 30.01);
        // Hollow: the middle of the box is not inside the outline.
        QVERIFY(!path.contains(box.center()));
    }

    // A document for paper: the runs without outlines take a stand-in face, or a white square where
    // no stand-in face has them (U+1F972 is newer than Symbola); everything else stays as it was.
    void documentForPaper()
    {
        QTextDocument document;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(16);
        document.setDefaultFont(font);
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setForeground(Qt::red);
        cursor.insertText(QStringLiteral("Анна "), bold);
        QTextCharFormat colourFace = bold;
        colourFace.setFontFamilies(QStringList{kColourFace});
        cursor.insertText(QStringLiteral("🙂"), colourFace);  // set in the colour face itself
        cursor.insertText(QStringLiteral(" и 🥲 ok"), bold);  // Qt's fallback for it: the colour face
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Текст без эмодзи."));
        QCOMPARE(OutlineStandIn::standInDocument(document), 2);
        QCOMPARE(document.toPlainText(), QStringLiteral("Анна 🙂 и \u25A1 ok\nТекст без эмодзи."));
        int checked = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QFont used = fragment.charFormat().font().resolve(document.defaultFont());
                QVERIFY2(OutlineStandIn::hasOutlines(used, fragment.text()), qPrintable(fragment.text()));
                if (fragment.text() == QStringLiteral("🙂")) {
                    QCOMPARE(fragment.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Symbola")});
                    ++checked;
                }
                if (block == document.begin()) {  // the heading keeps its weight and colour
                    QCOMPARE(fragment.charFormat().fontWeight(), int(QFont::Bold));
                    QCOMPARE(fragment.charFormat().foreground().color(), QColor(Qt::red));
                }
            }
        }
        QCOMPARE(checked, 1);
        // Done once, nothing is left to do.
        QCOMPARE(OutlineStandIn::standInDocument(document), 0);
    }

    // A character that no installed face has: Qt shows a box for it on screen (a box of its own
    // for a script no face covers, the face's own empty-glyph box otherwise); as outlines it is a
    // visible box too, never a crash.
    void characterNoFaceHas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Thaana letter") << QStringLiteral("\u079E");
        QTest::newRow("private use") << QStringLiteral("\uE000");
        QTest::newRow("unassigned") << QStringLiteral("\u0378");
    }

    void characterNoFaceHas()
    {
        QFETCH(QString, text);
        const QFont font = plainFont();
        const QPainterPath path = OutlineStandIn::textPath(QPointF(0, 30), font, text, {});
        const QRectF box = path.boundingRect();
        QVERIFY2(box.width() >= 8 && box.height() >= 8,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    // In a text: the letters beside it stay letters.
    void characterNoFaceHasBesideLetters()
    {
        const QFont font = plainFont();
        const QString text = QStringLiteral("R\u079E");
        QVERIFY(!OutlineStandIn::hasOutlines(font, text));
        QPainterPath r;
        r.addText(QPointF(0, 30), font, QStringLiteral("R"));
        const QPainterPath path = OutlineStandIn::textPath(QPointF(0, 30), font, text, {});
        QCOMPARE(path.boundingRect().left(), r.boundingRect().left());
        QVERIFY(path.boundingRect().right() > r.boundingRect().right() + 8);
    }

    // Blanks and joiners need no outline.
    void blanksNeedNone()
    {
        QVERIFY(OutlineStandIn::hasOutlines(colourFont(), QStringLiteral(" \u200D\t")));
        QVERIFY(OutlineStandIn::textPath(QPointF(0, 30), colourFont(), QStringLiteral(" ")).isEmpty());
    }
};

QTEST_MAIN(TestOutlineStandIn)
#include "tst_outlinestandin.moc"
