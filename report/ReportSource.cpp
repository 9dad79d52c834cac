/*
 * Lays persons out as groups of kLines text blocks and builds the report documents from them,
 * whole or in pieces. Person i's heading is block i * kLines and, with a tail, the tail's picture
 * line is block persons * kLines; writeReportPerson and removeReportPerson keep this numbering,
 * and setReportTailPicture relies on it. document() writes the tail first, appends the persons in
 * order in front of it, then puts in the life chart, all inside one edit block.
 */
#include "report/ReportSource.h"

#include "charts/ProfileChart.h"
#include "engine/Characteristic.h"
#include "persons/PersonName.h"
#include "report/ReportPicture.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <utility>

namespace numiva {

namespace {

// Heading, blank, characteristic, blank, profile chart, blank; every block number below is counted
// in these steps.
constexpr int kLines = 6;  // a person's lines

// The position at the end of a block's text (before its paragraph separator).
int endOf(const QTextBlock& block)
{
    return block.position() + block.length() - 1;
}

// The block format of a person's lines: the heading (name and birth date) is a heading, so that
// screen readers can jump from person to person.
QTextBlockFormat blockFormatOf(int line)
{
    QTextBlockFormat format;
    if (line == 0)
        format.setHeadingLevel(2);
    return format;
}

}  // namespace

void writeReportPerson(QTextDocument* document, int index, int persons, bool tail, const ReportSource::Person& person,
                       const QTextCharFormat& headingFormat, const QTextCharFormat& plainFormat)
{
    const QString heading =
        isolatedPersonName(person.person.name) + QStringLiteral(" (") + person.person.DateText + QLatin1Char(')');
    const QString characteristic = QString::fromStdString(characteristicText(person.counts));
    const QString pictureText = ProfileChart::spokenCounters(person.counts).join(QLatin1Char('\n'));

    const auto formatOf = [&](int line) -> const QTextCharFormat& { return line == 0 ? headingFormat : plainFormat; };
    const auto writeLine = [&](QTextCursor& cursor, int line) {
        if (line == 0) {
            cursor.insertText(heading, headingFormat);
        } else if (line == 2) {
            cursor.insertText(characteristic, plainFormat);
        } else if (line == 4) {
            insertReportPicture(cursor, person.picture);
            // What a screen reader says for the picture: the chart's counters.
            QTextCharFormat spoken;
            spoken.setProperty(QTextFormat::ImageTitle, ProfileChart::spokenTitle());
            spoken.setProperty(QTextFormat::ImageAltText, pictureText);
            // The picture is the one character just before the cursor: selecting it merges the
            // spoken title and text into its format, and the cursor then returns behind it so the
            // next block follows the picture.
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(spoken);
            cursor.clearSelection();
            cursor.movePosition(QTextCursor::NextCharacter);
        }
    };

    QTextCursor cursor(document);
    if (index > 0) {
        // After the blank line that closes the person before.
        cursor.setPosition(endOf(document->findBlockByNumber(index * kLines - 1)));
        // The cursor sits at the end of the blank line closing person index - 1; for index 2 that
        // is block 11, so these lines become blocks 12 to 17 and whatever followed moves down by
        // six.
        for (int line = 0; line < kLines; ++line) {
            cursor.insertBlock(blockFormatOf(line), formatOf(line));
            writeLine(cursor, line);
        }
        return;
    }
    // In front: the first line goes into the first block, and what was there moves down whole.
    cursor.setPosition(0);
    // No persons and no tail means the document is one empty block that the heading takes over, so
    // no old first block is kept below the person.
    const bool empty = persons == 0 && !tail;
    const QTextCharFormat following = cursor.blockCharFormat();
    const QTextBlockFormat followingBlock = cursor.blockFormat();
    cursor.setBlockFormat(blockFormatOf(0));
    cursor.setBlockCharFormat(formatOf(0));
    // The heading goes in before the old first block's text, and each insertBlock below splits
    // behind the cursor, so that text travels down until the last insertBlock leaves it in its own
    // block with its saved formats.
    writeLine(cursor, 0);
    for (int line = 1; line < kLines; ++line) {
        cursor.insertBlock(blockFormatOf(line), formatOf(line));
        writeLine(cursor, line);
    }
    if (!empty)
        cursor.insertBlock(followingBlock, following);
}

void removeReportPerson(QTextDocument* document, int index, int persons, bool tail)
{
    // (A document losing its only person is written anew instead.)
    QTextCursor cursor(document);
    const QTextBlock first = document->findBlockByNumber(index * kLines);
    // This branch cuts from the end of the previous person's blank line to the document's end, so
    // it needs index > 0; that blank line becomes the last block and gets its saved formats back
    // after the cut.
    if (index == persons - 1 && !tail) {
        // The last lines: from the end of the blank line before them to the end.
        const QTextBlock before = first.previous();
        const QTextCharFormat format = before.charFormat();
        const QTextBlockFormat blockFormat = before.blockFormat();
        cursor.setPosition(endOf(before));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(format);
        return;
    }
    // Block (index + 1) * kLines starts the next person or the tail; for index 1 that is block 12,
    // so blocks 6 to 11 go and that block moves to 6.
    const QTextBlock next = document->findBlockByNumber((index + 1) * kLines);
    const QTextCharFormat format = next.charFormat();
    const QTextBlockFormat blockFormat = next.blockFormat();
    cursor.setPosition(first.position());
    cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // The block now at first's place holds next's text, so next's saved formats are set on it to
    // keep its look.
    cursor.setBlockFormat(blockFormat);
    cursor.setBlockCharFormat(format);
}

void startReportTail(QTextDocument* document, const QTextCharFormat& plain)
{
    QTextCursor cursor(document);
    cursor.setBlockCharFormat(plain);
    cursor.insertBlock(QTextBlockFormat(), plain);
}

bool setReportTailPicture(QTextDocument* document, int persons, const ChartPicture& picture)
{
    const QTextBlock block = document->findBlockByNumber(persons * kLines);
    QTextCursor cursor(document);
    cursor.setPosition(block.position());
    cursor.setPosition(endOf(block), QTextCursor::KeepAnchor);
    const QTextBlock::iterator first = block.begin();
    const std::optional<ChartPicture> held =
        first.atEnd() ? std::nullopt : reportPictureOf(first.fragment().charFormat());
    // An unchanged picture makes no edit, so the contents stay as they were, and false reports it.
    if (held && *held == picture)
        return false;
    cursor.removeSelectedText();
    insertReportPicture(cursor, picture);
    return true;
}

ReportSource::ReportSource(QList<Person> persons, ChartPicture lifeChart, QTextCharFormat heading,
                           QTextCharFormat plain, QFont defaultFont)
    : persons_(std::move(persons)), lifeChart_(std::move(lifeChart)), heading_(std::move(heading)),
      plain_(std::move(plain)), font_(std::move(defaultFont))
{
}

int ReportSource::pieceCount() const
{
    // Ceiling of persons / kPersonsPerPiece, at least 1 so an empty report still has the piece
    // with the life chart: 0 or 32 persons give 1, 33 give 2, 65 give 3.
    return std::max(1, static_cast<int>((persons_.size() + kPersonsPerPiece - 1) / kPersonsPerPiece));
}

std::unique_ptr<QTextDocument> ReportSource::piece(int index) const
{
    const int first = index * kPersonsPerPiece;
    const int last = std::min(personCount(), first + kPersonsPerPiece);
    return document(first, last, index == pieceCount() - 1);
}

std::unique_ptr<QTextDocument> ReportSource::whole() const
{
    return document(0, personCount(), true);
}

std::unique_ptr<QTextDocument> ReportSource::document(int first, int last, bool tail) const
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font_);
    enableReportPictures(document.get());
    QTextCursor edit(document.get());
    edit.beginEditBlock();
    if (tail)
        startReportTail(document.get(), plain_);
    // index and persons are both the count written so far, so each person is appended after the
    // last one and before the tail.
    for (int i = first; i < last; ++i)
        writeReportPerson(document.get(), i - first, i - first, tail, persons_.at(i), heading_, plain_);
    if (tail)
        setReportTailPicture(document.get(), last - first, lifeChart_);
    edit.endEditBlock();
    return document;
}

}  // namespace numiva
