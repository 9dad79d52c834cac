#include "report/ReportPicture.h"
#include "report/RtfWriter.h"
#include "tests/support/RtfReader.h"
#include "tests/support/SampleReport.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace numiva;
using namespace numiva::test;

namespace {

// Every brace that is not escaped opens or closes a group; the document is one group.
bool oneBalancedGroup(const QByteArray& rtf, QString* why)
{
    int depth = 0;
    bool closedTop = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;  // the escaped character, or the first letter of a control word
            continue;
        }
        if (closedTop && c != '\n') {
            *why = QStringLiteral("text after the document group at %1").arg(i);
            return false;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0) {
                *why = QStringLiteral("unbalanced } at %1").arg(i);
                return false;
            }
            closedTop = depth == 0;
        }
    }
    if (depth != 0)
        *why = QStringLiteral("%1 groups left open").arg(depth);
    return depth == 0 && closedTop;
}

std::unique_ptr<QTextDocument> headingDocument(const QString& heading)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    QTextCursor cursor(document.get());
    cursor.insertText(heading, sampleHeadingFormat());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("после"));
    return document;
}

struct PictureGroup {
    int picw = 0, pich = 0, picwgoal = 0, pichgoal = 0;
    QImage image;
};

QList<PictureGroup> pictureGroups(const QByteArray& rtf)
{
    static const QRegularExpression re(QStringLiteral(
        "\\{\\\\pict\\\\pngblip\\\\picw(\\d+)\\\\pich(\\d+)\\\\picwgoal(\\d+)\\\\pichgoal(\\d+)\\s*([0-9a-f\\s]+)\\}"));
    QList<PictureGroup> groups;
    auto it = re.globalMatch(QString::fromLatin1(rtf));
    while (it.hasNext()) {
        const auto m = it.next();
        PictureGroup g{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), {}};
        QString hex = m.captured(5);
        hex.remove(QRegularExpression(QStringLiteral("\\s")));
        g.image = QImage::fromData(QByteArray::fromHex(hex.toLatin1()), "PNG");
        groups.append(g);
    }
    return groups;
}

}  // namespace

class TestRtfWriter : public QObject {
    Q_OBJECT
private slots:
    void windows1251Fallback_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("byte");
        QTest::newRow("ASCII") << int(u'A') << 0x41;
        QTest::newRow("first capital") << int(u'А') << 0xC0;
        QTest::newRow("Ж") << int(u'Ж') << 0xC6;
        QTest::newRow("last small") << int(u'я') << 0xFF;
        QTest::newRow("Ё") << int(u'Ё') << 0xA8;
        QTest::newRow("ё") << int(u'ё') << 0xB8;
        QTest::newRow("euro") << 0x20AC << 0x88;
        QTest::newRow("numero") << 0x2116 << 0xB9;
        QTest::newRow("Ukrainian ґ") << 0x0491 << 0xB4;
        QTest::newRow("no-break space") << 0x00A0 << 0xA0;
        QTest::newRow("e acute: none") << 0x00E9 << -1;
        QTest::newRow("U+0098: none") << 0x0098 << -1;
        QTest::newRow("surrogate: none") << 0xD83D << -1;
    }

    void windows1251Fallback()
    {
        QFETCH(int, unit);
        QFETCH(int, byte);
        QCOMPARE(windows1251Byte(static_cast<char16_t>(unit)), byte);
    }

    void escapesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("plain") << QStringLiteral("Ivan 1985") << QByteArray("Ivan 1985");
        QTest::newRow("control word") << QStringLiteral("\\par") << QByteArray("\\\\par");
        QTest::newRow("group") << QStringLiteral("{\\b x}") << QByteArray("\\{\\\\b x\\}");
        QTest::newRow("Cyrillic") << QStringLiteral("Жя") << QByteArray("\\u1046\\'c6\\u1103\\'ff");
        QTest::newRow("no 1251 byte") << QStringLiteral("é") << QByteArray("\\u233\\'3f");
        QTest::newRow("beyond BMP") << QStringLiteral("😀") << QByteArray("\\u-10179\\'3f\\u-8704\\'3f");
        QTest::newRow("top of BMP") << QString(QChar(0xFF5E)) << QByteArray("\\u-162\\'3f");
        QTest::newRow("unpaired surrogate") << QString(QChar(0xD83D)) + u'x' << QByteArray("\\u-3\\'3fx");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
        QTest::newRow("line breaks") << QStringLiteral("a\nb\rc") + QChar(QChar::LineSeparator) + u'd'
                                     << QByteArray("a\\line b\\line c\\line d");
        QTest::newRow("paragraph separator") << QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + u'b'
                                             << QByteArray("a\\par b");
        QTest::newRow("other controls dropped") << QStringLiteral("a\x01\x1f\x7f") + QChar(0x85) + u'b'
                                                << QByteArray("ab");
        QTest::newRow("no-break space, soft hyphen") << QStringLiteral("a\u00a0b\u00adc") << QByteArray("a\\~b\\-c");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void escapesText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QCOMPARE(rtfText(text), rtf);
    }

    // Whatever a name holds, the reader shows it literally and keeps the heading's formatting.
    void namesRoundTripLiterally_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("control word") << QStringLiteral("\\par");
        QTest::newRow("group") << QStringLiteral("{\\b x}");
        QTest::newRow("closing first") << QStringLiteral("}{");
        QTest::newRow("hex escape") << QStringLiteral("Ж\\'e0");
        QTest::newRow("unicode escape") << QStringLiteral("\\u1046?x");
        QTest::newRow("emoji") << QStringLiteral("emoji 😀");
        QTest::newRow("empty") << QString();
        QTest::newRow("HTML-like") << QStringLiteral("<b>&amp;\"'</b>");
        QTest::newRow("Cyrillic with Ё") << QStringLiteral("Ёлкин Щукин-Эйхвальд");
        QTest::newRow("Latin-1 and symbols") << QStringLiteral("Zoë № 5 €");
    }

    void namesRoundTripLiterally()
    {
        QFETCH(QString, name);
        const QString heading = name + QStringLiteral(" (25.12.1985)");
        const QByteArray rtf = documentToRtf(*headingDocument(heading));
        QString why;
        QVERIFY2(oneBalancedGroup(rtf, &why), qPrintable(why));
        for (const char c : rtf)
            QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF must be 7-bit");

        QString error;
        const auto read = readRtf(rtf, &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->lines, QStringList({heading, QStringLiteral("после")}));
        const QList<RtfRun> runs = read->runsContaining(QStringLiteral("(25.12.1985)"));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].text, heading);
        QVERIFY(runs[0].bold);
        QVERIFY(runs[0].underline);
        QCOMPARE(runs[0].color, sampleHighlight());
    }

    // The whole report: header, tables, one paragraph per block, formatting and the pictures.
    void writesWholeReport()
    {
        const QList<Person> persons = twoPersons();
        const auto document = buildSampleReport(persons);
        const QByteArray rtf = documentToRtf(*document);

        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
        QVERIFY(rtf.left(64).contains("\\uc1"));
        QVERIFY(rtf.contains("{\\f0\\fnil\\fcharset204 Tahoma;}"));
        QVERIFY(rtf.contains("{\\colortbl;\\red48\\green140\\blue198;}"));
        QString why;
        QVERIFY2(oneBalancedGroup(rtf, &why), qPrintable(why));
        QCOMPARE(rtf.count("\\par\n"), qsizetype(document->blockCount()));

        // Headings: the highlight colour, bold and underlined, 8 pt; other text automatic colour.
        static const QRegularExpression runs(QStringLiteral("\\{(\\\\[a-z]+-?\\d*)+ "));
        QStringList headingRuns, otherRuns;
        auto it = runs.globalMatch(QString::fromLatin1(rtf));
        while (it.hasNext()) {
            const QString run = it.next().captured(0);
            if (run.contains(QStringLiteral("\\fs")))
                (run.contains(QStringLiteral("\\cf")) ? headingRuns : otherRuns).append(run);
        }
        QCOMPARE(headingRuns, QStringList(2, QStringLiteral("{\\f0\\fs16\\cf1\\b\\ul ")));
        QCOMPARE(otherRuns, QStringList(2, QStringLiteral("{\\f0\\fs16 ")));

        // Pictures: the on-screen size in twips, a PNG at twice the size or more, same pixels.
        const QList<PictureGroup> pictures = pictureGroups(rtf);
        QCOMPARE(pictures.size(), 3);
        const QList<ReportPicture> expected = picturesOf(*document);
        QCOMPARE(expected.size(), 3);  // two profile charts and the life chart, as drawn in the window
        QCOMPARE(expected[0].size(), QSize(230, 259));
        QCOMPARE(expected[2].size(), QSize(361, 219));
        for (int i = 0; i < 3; ++i) {
            const QSize size = expected[i].size();
            QCOMPARE(pictures[i].picwgoal, size.width() * 15);
            QCOMPARE(pictures[i].pichgoal, size.height() * 15);
            QCOMPARE(QSize(pictures[i].picw, pictures[i].pich), size * kRtfPictureScale);
            QCOMPARE(pictures[i].image.size(), size * kRtfPictureScale);
            QCOMPARE(pictures[i].image.convertToFormat(QImage::Format_RGB32),
                     expected[i].toImage(kRtfPictureScale).convertToFormat(QImage::Format_RGB32));
        }
    }

    // Runs keep their own font, size and styles; empty paragraphs keep the size of their mark.
    void writesFontsAndStyles()
    {
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
        QTextCursor cursor(&document);
        QTextCharFormat serif;
        serif.setFontFamilies({QStringLiteral("DejaVu Serif")});
        serif.setFontPointSize(12);
        serif.setFontItalic(true);
        serif.setFontStrikeOut(true);
        serif.setForeground(QColor(0xAA, 0x11, 0x22));
        cursor.insertText(QStringLiteral("Шрифт"), serif);
        cursor.insertBlock(QTextBlockFormat(), serif);

        const QByteArray rtf = documentToRtf(document);
        QVERIFY(rtf.contains("{\\f1\\fnil\\fcharset204 DejaVu Serif;}"));
        QVERIFY(rtf.contains("\\red170\\green17\\blue34;"));
        QVERIFY(rtf.contains("{\\f1\\fs24\\cf1\\i\\strike \\u1064"));
        QVERIFY(rtf.contains("\\pard\\plain\\ql\\f1\\fs24\\cf1\\i\\strike\n\\par\n"));

        QString error;
        const auto read = readRtf(rtf, &error);
        QVERIFY2(read, qPrintable(error));
        const QList<RtfRun> runs = read->runsContaining(QStringLiteral("Шрифт"));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].fontFace, QStringLiteral("DejaVu Serif"));
        QVERIFY(runs[0].italic);
        QVERIFY(runs[0].strikeOut);
        QVERIFY(!runs[0].bold);
        QCOMPARE(runs[0].color, QColor(0xAA, 0x11, 0x22));
    }
};

QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
