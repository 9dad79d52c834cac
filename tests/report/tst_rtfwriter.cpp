#include "metafile/WmfPaintDevice.h"
#include "report/ReportPicture.h"
#include "report/RtfWriter.h"
#include "tests/support/MetafileReading.h"
#include "tests/support/RtfReader.h"
#include "tests/support/SampleReport.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <cstdlib>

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

// Twelve different pictures of flat colour blocks (few colours, so they are written exactly).
QList<ChartPicture> blockPictures()
{
    QList<ChartPicture> pictures;
    for (int i = 0; i < 12; ++i) {
        const QColor colour = QColor::fromHsv(i * 30, 200, 220);
        pictures.append(ChartPicture::record(QSize(40 + i, 30), [colour, i](QPainter& painter) {
            painter.fillRect(QRect(0, 0, 40 + i, 30), Qt::white);
            painter.fillRect(QRect(5, 5, 20, 10 + i), colour);
        }));
    }
    return pictures;
}

// Pictures in this order, some repeated, each after a line of text and in a paragraph of its own.
const QList<int> kPictureOrder = {0, 1, 2, 1, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11, 11, 3};

std::unique_ptr<QTextDocument> pictureDocument(const QList<ChartPicture>& pictures)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (qsizetype k = 0; k < kPictureOrder.size(); ++k) {
        cursor.insertText(QStringLiteral("Рисунок %1").arg(k + 1));
        cursor.insertBlock();
        insertReportPicture(cursor, pictures[kPictureOrder[k]]);
        cursor.insertBlock();
    }
    return document;
}

}  // namespace

class TestRtfWriter : public QObject {
    Q_OBJECT
private slots:
    void escapesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("plain") << QStringLiteral("Ivan 1985") << QByteArray("Ivan 1985");
        QTest::newRow("control word") << QStringLiteral("\\par") << QByteArray("\\\\par");
        QTest::newRow("group") << QStringLiteral("{\\b x}") << QByteArray("\\{\\\\b x\\}");
        QTest::newRow("Cyrillic: code page bytes, the last with \\u") << QStringLiteral("Жя") << QByteArray("\\'c6\\u1103\\'ff");
        QTest::newRow("Cyrillic before ASCII") << QStringLiteral("Жя.") << QByteArray("\\'c6\\'ff.");
        QTest::newRow("punctuation of code page 1251") << QStringLiteral("«№»—x") << QByteArray("\\'ab\\'b9\\'bb\\'97x");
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
        const QList<TPersoneDate> persons = twoPersons();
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

        // Pictures: Windows metafiles with their on-screen size in HIMETRIC and twips, each the
        // metafile of its picture, read whole by libwmf; the profile charts carry their legend as
        // text in code page 1251.
        const QList<RtfMetafilePicture> pictures = rtfMetafilePictures(rtf);
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(rtf.count("{\\pict"), 3);
        QVERIFY(!rtf.contains("blip"));  // no PNG or JPEG left
        const QList<ChartPicture> expected = picturesOf(*document);
        QCOMPARE(expected.size(), 3);  // two profile charts and the life chart, as drawn in the window
        QCOMPARE(expected[0].size(), QSize(230, 259));
        QCOMPARE(expected[2].size(), QSize(361, 219));
        for (int i = 0; i < 3; ++i) {
            const QSize size = expected[i].size();
            QCOMPARE(pictures[i].picwgoal, size.width() * 15);
            QCOMPARE(pictures[i].pichgoal, size.height() * 15);
            QCOMPARE(pictures[i].picw, qRound(size.width() * 2540 / 96.0));  // 0.01 mm
            QCOMPARE(pictures[i].pich, qRound(size.height() * 2540 / 96.0));
            QCOMPARE(pictures[i].metafile, pictureMetafile(expected[i]));
            QString error;
            const auto metafile = readMetafile(pictures[i].metafile, &error);
            QVERIFY2(metafile, qPrintable(error));
            // The window keeps the picture's proportions.
            QCOMPARE(metafile->windowExtent.width() * size.height(), metafile->windowExtent.height() * size.width());
            if (libwmfAvailable())
                QVERIFY2(libwmfReads(pictures[i].metafile, &error), qPrintable(error));
        }
        QStringList legend;
        for (const WmfText& text : readMetafile(pictures[0].metafile)->texts())
            legend.append(text.text);
        for (int k = 0; k < ProfileChart::kSeriesCount; ++k)
            QVERIFY2(legend.contains(ProfileChart::seriesTitle(k)), qPrintable(legend.join(u'|')));
    }

    // A name with a letter of a script no installed face covers (Thaana) beside another: the
    // report is saved whole, the name read back literally, and the life chart's legend holds both
    // names: the Cyrillic as text, the letter drawn (as outlines: a box), in a metafile that holds
    // together.
    void nameWithLetterNoFaceHas()
    {
        const QString name = QStringLiteral("Ибрагим \u079E");
        const QString other = QStringLiteral("Иван Петров");
        const auto document = buildSampleReport({{name, QStringLiteral("25.12.1985"), true},
                                                 {other, QStringLiteral("07.07.1977"), true}});
        const QByteArray rtf = documentToRtf(*document);
        QString error;
        const auto read = readRtf(rtf, &error);
        QVERIFY2(read, qPrintable(error));
        // A right-to-left name stands isolated in its heading.
        const QString heading = QChar(0x2068) + name + QChar(0x2069) + QStringLiteral(" (25.12.1985)");
        QVERIFY2(read->lines.contains(heading), qPrintable(read->lines.join(u'|')));
        const QList<RtfMetafilePicture> pictures = rtfMetafilePictures(rtf);
        QCOMPARE(pictures.size(), 3);  // two profile charts and the life chart
        const auto lifeChart = readMetafile(pictures[2].metafile, &error);
        QVERIFY2(lifeChart, qPrintable(error));
        QStringList texts;
        for (const WmfText& text : lifeChart->texts())
            texts.append(text.text);
        const QString all = texts.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("Ибрагим")) && all.contains(QStringLiteral("Иван")), qPrintable(all));
        QVERIFY2(!all.contains(QChar(0x079E)), qPrintable(all));
        if (libwmfAvailable())
            QVERIFY2(libwmfReads(pictures[2].metafile, &error), qPrintable(error));
    }

    // Pictures are encoded side by side, yet each group stands where its picture stands, and a
    // repeated picture is written with the same bytes.
    void picturesKeepDocumentOrder()
    {
        const QList<ChartPicture> pictures = blockPictures();
        const auto document = pictureDocument(pictures);
        const QByteArray rtf = documentToRtf(*document);
        QCOMPARE(rtf.count("\\par\n"), qsizetype(document->blockCount()));
        const QList<RtfMetafilePicture> groups = rtfMetafilePictures(rtf);
        QCOMPARE(groups.size(), kPictureOrder.size());
        for (qsizetype k = 0; k < kPictureOrder.size(); ++k) {
            const ChartPicture& picture = pictures[kPictureOrder[k]];
            QCOMPARE(QSize(groups[k].picwgoal, groups[k].pichgoal), picture.size() * 15);
            QCOMPARE(groups[k].metafile, pictureMetafile(picture));
            const qsizetype first = kPictureOrder.indexOf(kPictureOrder[k]);
            QCOMPARE(groups[k].group, groups[first].group);
        }
        // Text and pictures alternate as in the document.
        qsizetype at = 0;
        for (qsizetype k = 0; k < kPictureOrder.size(); ++k) {
            const qsizetype text = rtf.indexOf(rtfText(QStringLiteral("Рисунок %1").arg(k + 1)) + '}', at);
            QVERIFY(text > at);
            at = rtf.indexOf("{\\pict", text);
            QVERIFY(at > text);
        }
        QCOMPARE(rtf.indexOf("{\\pict", at + 1), -1);
    }

    // Progress counts the blocks one by one, always on the calling thread, whichever thread
    // encodes the pictures; a stop at any block gives nothing and asks no more.
    void progressCountsBlocksOnCallingThread_data()
    {
        QTest::addColumn<int>("stopAt");  // the block whose count stops the work; 0: none, -1: the last
        QTest::newRow("runs to the end") << 0;
        QTest::newRow("stopped at the first block") << 1;
        QTest::newRow("stopped at the first picture") << 2;
        QTest::newRow("stopped in the middle") << 17;
        QTest::newRow("stopped at the last block") << -1;
    }

    void progressCountsBlocksOnCallingThread()
    {
        QFETCH(int, stopAt);
        const auto document = pictureDocument(blockPictures());
        const int blocks = document->blockCount();
        if (stopAt < 0)
            stopAt = blocks;
        QList<int> steps;
        QList<int> totals;
        bool otherThread = false;
        bool stopped = false;
        bool askedAfterStop = false;
        const ReportProgress progress = [&](int done, int total) {
            askedAfterStop = askedAfterStop || stopped;
            otherThread = otherThread || QThread::currentThread() != thread();
            steps.append(done);
            totals.append(total);
            stopped = stopAt > 0 && done >= stopAt;
            return !stopped;
        };
        const QByteArray rtf = documentToRtf(*document, progress);

        QVERIFY(!otherThread);
        QVERIFY(!askedAfterStop);
        QList<int> expected;
        for (int done = 1; done <= (stopAt > 0 ? stopAt : blocks); ++done)
            expected.append(done);
        QCOMPARE(steps, expected);
        QCOMPARE(totals, QList<int>(expected.size(), blocks));
        if (stopAt > 0)
            QVERIFY(rtf.isEmpty());
        else
            QCOMPARE(rtf, documentToRtf(*document));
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
        QVERIFY(rtf.contains("{\\f1\\fs24\\cf1\\i\\strike \\'d8"));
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
