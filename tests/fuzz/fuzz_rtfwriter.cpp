// The RTF writer on arbitrary names and texts: a report document like the real one (a heading in a
// colour, bold and underlined; plain paragraphs; optionally one picture) goes through
// documentToRtf. The RTF must be 7-bit and one balanced group, and unrtf, a real RTF reader, must
// read the texts back literally.
//
// The picture is drawn like a chart, from the input: nine gradient bars whose heights are counters,
// outlined, clipped to a plot area, a dashed level line, and the name as a legend text (rotated
// when an option says so). Its metafile must hold together (header, record sizes, object table,
// end record), keep every coordinate inside the 16-bit range it declares, and carry the name as a
// text record in code page 1251 exactly when every character of it exists there; otherwise the
// name is drawn as glyph outlines and no text record holds it.
//
// Input: byte 0 holds the options (bit 0: a picture; bits 1-3: its size; bits 4-7: the heading
// colour); the rest is split at the bytes 0xFF (never part of UTF-8) into the name, the date text
// and two paragraph texts, each read as UTF-8 with invalid sequences replaced. The date text's
// bytes are the nine counters (0-15, from the low four bits) and the picture's text angle.
//
// What the comparison leaves aside, because the format or the reader cannot carry it:
//  - characters the writer drops on purpose: control characters other than tab and the line
//    breaks, and object replacement characters that are not pictures;
//  - soft hyphens (an optional hyphen shows as nothing in unrtf's HTML);
//  - the number of blanks in a row: unrtf's HTML collapses a run of blanks into one;
//  - in a line with a tab: unrtf expands a tab into no-break spaces up to the next column of
//    eight, so in such a line tabs, no-break spaces and blanks all count as one blank.

#include "report/ReportPicture.h"
#include "report/RtfWriter.h"
#include "system/CodePage1251.h"
#include "tests/support/MetafileReading.h"
#include "tests/support/RtfReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace numiva;

namespace {

constexpr int kPieces = 4;

constexpr std::array<QRgb, 4> kHeadingColours = {qRgb(0x30, 0x8c, 0xc6), qRgb(0xff, 0, 0), qRgb(0, 0x80, 0),
                                                 qRgb(0, 0, 0)};

QString g_inputForReport;

[[noreturn]] void fail(const QString& what, const QByteArray& rtf = {})
{
    std::fprintf(stderr, "RTF writer finding: %s\n  input: %s\n", qPrintable(what), qPrintable(g_inputForReport));
    if (!rtf.isEmpty())
        std::fprintf(stderr, "  RTF:\n%s\n", rtf.constData());
    std::abort();
}

// Characters that start a new block when inserted into a document.
bool isParagraphBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Characters the writer turns into a line break inside a paragraph.
bool isLineBreak(QChar c)
{
    return c == u'\v' || c == u'\f' || c == QChar::LineSeparator;
}

// Characters the writer leaves out.
bool isDropped(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F) || u == QChar::ObjectReplacementCharacter;
}

// The texts of the blocks a text makes when inserted into a document (CR LF is one break).
QStringList blocksOf(const QString& text)
{
    QStringList blocks{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isParagraphBreak(c)) {
            blocks.append(QString());
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            blocks.back() += c;
        }
    }
    return blocks;
}

QStringList linesOf(const QString& block)
{
    QStringList lines{QString()};
    for (const QChar c : block) {
        if (isLineBreak(c))
            lines.append(QString());
        else
            lines.back() += c;
    }
    return lines;
}

struct ExpectedLine {
    QString text;
    bool picture = false;
};

// The text of a line as unrtf can show it (see the list at the top).
QString comparable(const QString& line, bool tabbed)
{
    QString out;
    for (const QChar c : line) {
        if (isDropped(c) || c == QChar(0x00AD))
            continue;
        const QChar shown = tabbed && (c == u'\t' || c == QChar(0x00A0)) ? QChar(u' ') : c;
        if (shown == u' ' && out.endsWith(u' '))
            continue;
        out += shown;
    }
    return out;
}

// 7-bit, and one group whose braces balance when \{, \}, \\ and \'hh are read as escapes.
void checkRtfShape(const QByteArray& rtf)
{
    int depth = 0;
    bool closed = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const auto c = static_cast<unsigned char>(rtf[i]);
        if (c >= 0x80)
            fail(QStringLiteral("byte 0x%1 at %2 is not 7-bit").arg(c, 2, 16, QLatin1Char('0')).arg(i), rtf);
        if (closed && c != '\n' && c != '\r')
            fail(QStringLiteral("text after the document group at %1").arg(i), rtf);
        if (c == '\\') {
            if (i + 1 >= rtf.size())
                fail(QStringLiteral("backslash at the end"), rtf);
            if (rtf[i + 1] == '\'') {
                const auto hex = [&](qsizetype at) {
                    return at < rtf.size() && QByteArrayView("0123456789abcdefABCDEF").contains(rtf[at]);
                };
                if (!hex(i + 2) || !hex(i + 3))
                    fail(QStringLiteral("\\' without two hex digits at %1").arg(i), rtf);
                i += 3;
            } else {
                ++i;  // the escaped character or the first letter of a control word
            }
            continue;
        }
        if (c == '{') {
            if (i == 0 || depth > 0)
                ++depth;
            else
                fail(QStringLiteral("a second top-level group at %1").arg(i), rtf);
        } else if (c == '}') {
            if (--depth < 0)
                fail(QStringLiteral("unbalanced } at %1").arg(i), rtf);
            closed = depth == 0;
        } else if (i == 0) {
            fail(QStringLiteral("the document does not start with a group"), rtf);
        }
    }
    if (!closed || depth != 0)
        fail(QStringLiteral("%1 groups left open").arg(depth), rtf);
}

// A chart-like picture: gradient bars for the counters, a clipped dashed line, the name as text.
ChartPicture chartPicture(int size, const QString& name, const QByteArray& counters)
{
    const int width = 40 + 10 * size;
    const int height = 30 + 8 * size;
    return ChartPicture::record(QSize(width, height), [&](QPainter& p) {
        p.fillRect(QRect(0, 0, width, height), Qt::white);
        const QRectF plot(4, 4, width - 8, height / 2.0);
        p.setClipRect(plot.adjusted(-1, -1, 1, 1));
        for (int k = 0; k < 9; ++k) {
            const int counter = k < counters.size() ? static_cast<unsigned char>(counters[k]) & 0x0F : k % 4;
            if (counter == 0)
                continue;
            const double barHeight = plot.height() * counter / 15.0;
            const QRectF bar(plot.left() + k * plot.width() / 9, plot.bottom() - barHeight, plot.width() / 9, barHeight);
            QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
            gradient.setColorAt(0, QColor::fromHsv(k * 40, 255, 200));
            gradient.setColorAt(1, Qt::white);
            p.setPen(QPen(Qt::gray, 1));
            p.setBrush(gradient);
            p.drawPolygon(QPolygonF(bar));
        }
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        p.drawLine(QPointF(-width, plot.center().y()), QPointF(2.0 * width, plot.center().y() + counters.size()));
        p.setClipping(false);
        p.setPen(Qt::black);
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        p.setFont(font);
        if (counters.size() > 9 && (counters[9] & 1)) {
            p.translate(width / 2.0, height - 2.0);
            p.rotate(-90);
            p.drawText(QPointF(0, 0), name);
        } else {
            p.drawText(QPointF(2, height - 4), name);
        }
    });
}

// Whether the name, as painted, is all characters of code page 1251 (and a painter draws some).
bool allCp1251(const QString& text)
{
    for (const QChar c : text) {
        const int byte = windows1251Byte(c.unicode());
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

void checkMetafile(const QByteArray& rtf, const QString& name)
{
    const QList<test::RtfMetafilePicture> pictures = test::rtfMetafilePictures(rtf);
    if (pictures.size() != 1)
        fail(QStringLiteral("%1 metafile pictures in the RTF").arg(pictures.size()), rtf);
    QString error;
    const auto metafile = test::readMetafile(pictures.front().metafile, &error);
    if (!metafile)
        fail(QStringLiteral("the metafile does not hold together: ") + error, rtf);
    for (const QPoint& p : metafile->points()) {
        if (p.x() < -32768 || p.x() > 32767 || p.y() < -32768 || p.y() > 32767)
            fail(QStringLiteral("a point outside 16 bits"), rtf);
    }
    const QList<test::WmfText> texts = metafile->texts();
    bool named = false;
    for (const test::WmfText& text : texts) {
        if (text.font.charSet != 204)
            fail(QStringLiteral("a text in character set %1").arg(text.font.charSet), rtf);
        if (text.dx.size() != text.text.size())
            fail(QStringLiteral("a text with %1 advances for %2 characters").arg(text.dx.size()).arg(text.text.size()), rtf);
        named = named || (!name.isEmpty() && name.contains(text.text) && !text.text.trimmed().isEmpty());
    }
    const QString shown = name.trimmed();
    if (shown.isEmpty())
        return;
    if (allCp1251(name) && !named)
        fail(QStringLiteral("the name is all code page 1251 but no text record holds it"), rtf);
    if (!allCp1251(name) && texts.size() > 0) {
        // Runs of one font may still be text where a painter splits the name; none may hold a
        // character outside the code page as a stand-in.
        for (const test::WmfText& text : texts) {
            if (text.text.contains(u'?') && !name.contains(u'?'))
                fail(QStringLiteral("a text record holds a stand-in \"?\""), rtf);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    static QGuiApplication app(qtArgc, qtArgv);
    if (!test::unrtfAvailable()) {
        std::fprintf(stderr, "fuzz_rtfwriter needs the unrtf program\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t options = data[0];
    const bool withPicture = options & 1;
    const int pictureSize = 4 + 4 * ((options >> 1) & 7);
    const QColor headingColour = QColor::fromRgb(kHeadingColours[(options >> 4) % kHeadingColours.size()]);

    std::array<QString, kPieces> pieces;
    {
        const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
        qsizetype at = 0;
        for (int i = 0; i < kPieces; ++i) {
            qsizetype end = i + 1 < kPieces ? rest.indexOf('\xFF', at) : -1;
            if (end < 0)
                end = rest.size();
            pieces[static_cast<std::size_t>(i)] = QString::fromUtf8(rest.mid(at, end - at));
            at = qMin(end + 1, rest.size());
        }
    }
    const QString& name = pieces[0];
    const QString& dateText = pieces[1];
    const QString heading = name + QStringLiteral(" (") + dateText + QStringLiteral(")");
    g_inputForReport.clear();
    for (const QString& piece : pieces) {
        g_inputForReport += u'"';
        for (const QChar c : piece)
            g_inputForReport += c.unicode() >= 0x20 && c.unicode() < 0x7F ? QString(c)
                                                                            : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        g_inputForReport += QStringLiteral("\" ");
    }

    // The document, block by block, and the lines a reader must show for it.
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    enableReportPictures(&document);
    QTextCursor cursor(&document);
    QList<ExpectedLine> expected;
    bool firstBlock = true;
    const auto newBlock = [&] {
        if (!firstBlock)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        firstBlock = false;
    };
    const auto paragraph = [&](const QString& text, const QTextCharFormat& format) {
        newBlock();
        cursor.insertText(text, format);
        for (const QString& block : blocksOf(text)) {
            for (const QString& line : linesOf(block))
                expected.append({line, false});
        }
    };

    QTextCharFormat headingFormat;
    headingFormat.setForeground(headingColour);
    headingFormat.setFontWeight(QFont::Bold);
    headingFormat.setFontUnderline(true);
    QTextCharFormat otherFormat;
    otherFormat.setFontItalic(true);

    paragraph(heading, headingFormat);
    paragraph(QString(), QTextCharFormat());
    paragraph(pieces[2], QTextCharFormat());
    paragraph(QString(), QTextCharFormat());
    if (withPicture) {
        newBlock();
        insertReportPicture(cursor, chartPicture(pictureSize, name, dateText.toUtf8()));
        expected.append({QString(QChar::ObjectReplacementCharacter), true});
    }
    paragraph(pieces[3], otherFormat);
    paragraph(QString(), QTextCharFormat());

    qsizetype expectedBlocks = 0;
    for (const QString& text : {heading, QString(), pieces[2], QString(), pieces[3], QString()})
        expectedBlocks += blocksOf(text).size();
    if (document.blockCount() != expectedBlocks + (withPicture ? 1 : 0))
        fail(QStringLiteral("the document has %1 blocks, the texts make %2").arg(document.blockCount()).arg(expectedBlocks));

    const QByteArray rtf = documentToRtf(document);
    checkRtfShape(rtf);
    if (withPicture)
        checkMetafile(rtf, name);

    QString error;
    const auto read = test::readRtf(rtf, &error);
    if (!read)
        fail(QStringLiteral("unrtf cannot read the RTF: ") + error, rtf);

    if (read->lines.size() != expected.size()) {
        fail(QStringLiteral("unrtf shows %1 lines, the document has %2:\n  %3")
                 .arg(read->lines.size())
                 .arg(expected.size())
                 .arg(read->lines.join(QStringLiteral("|\n  "))),
             rtf);
    }
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const ExpectedLine& line = expected[i];
        const QString& shown = read->lines[i];
        if (line.picture) {
            if (shown != line.text)
                fail(QStringLiteral("line %1 should be the picture, unrtf shows \"%2\"").arg(i).arg(shown), rtf);
            continue;
        }
        const bool tabbed = line.text.contains(u'\t');
        const QString want = comparable(line.text, tabbed);
        const QString got = comparable(shown, tabbed);
        if (want != got) {
            fail(QStringLiteral("line %1: unrtf shows \"%2\" (%3), the document has \"%4\" (%5)")
                     .arg(i)
                     .arg(got, QString::fromLatin1(got.toUtf8().toHex(' ')), want,
                          QString::fromLatin1(want.toUtf8().toHex(' '))),
                 rtf);
        }
    }
    if (read->pictures.size() != (withPicture ? 1 : 0))
        fail(QStringLiteral("unrtf finds %1 pictures").arg(read->pictures.size()), rtf);
    if (withPicture && !test::readMetafile(read->pictureData.front()))
        fail(QStringLiteral("unrtf's picture is not the metafile"), rtf);
    return 0;
}
