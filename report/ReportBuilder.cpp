#include "report/ReportBuilder.h"

#include "charts/ChartPalette.h"
#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "engine/LifeGraph.h"
#include "persons/PersonName.h"
#include "report/ReportPicture.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace numiva {

std::size_t DigitCountsHash::operator()(const DigitCounts& c) const
{
    std::size_t h = 0;
    for (int v : c.counts)
        h = h * 131 + static_cast<std::size_t>(v);
    return h;
}

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

}  // namespace

QString characteristicOf(const QString& dateText, ProfileChart& profileChart)
{
    const std::string text = characteristicText(digitProfile(utf8(dateText)), &profileChart);
    return QString::fromStdString(text);
}

QString lifeNumberOf(const QString& dateText, const DateFormat& format, int currentYear)
{
    return QString::fromStdString(lifeNumber(utf8(dateText), format, currentYear));
}

namespace {

constexpr int kLines = ReportBuilder::kLinesPerPerson;

bool sameFormat(const DateFormat& a, const DateFormat& b)
{
    return a.order == b.order && a.separator == b.separator;
}

// The position at the end of a block's text (before its paragraph separator).
int endOf(const QTextBlock& block)
{
    return block.position() + block.length() - 1;
}

}  // namespace

ReportBuilder::ReportBuilder(Targets targets) : t_(targets)
{
    t_.text->setUndoRedoEnabled(false);
    t_.fullText->setUndoRedoEnabled(false);
    enableReportPictures(t_.text);
    enableReportPictures(t_.fullText);
}

void ReportBuilder::setDateFormat(const DateFormat& format, int currentYear)
{
    format_ = format;
    currentYear_ = currentYear;
}

ReportBuilder::PersonReport ReportBuilder::reportOf(const TPersoneDate& person)
{
    PersonReport report;
    report.person = person;
    const std::string dateText = utf8(person.DateText);
    // The life number first: it is what raises on a date that does not convert.
    const std::string number = lifeNumber(dateText, format_, currentYear_);
    report.counts = digitProfile(dateText);
    report.characteristic = QString::fromStdString(characteristicText(report.counts, t_.profileChart));

    auto it = pictures_.find(report.counts);
    if (it == pictures_.end()) {
        it = pictures_.emplace(report.counts, t_.profileChart->picture()).first;
        pictureBytes_ += it->second.data().size();
    }
    report.picture = it->second;

    std::vector<double> values(number.size() + 1);
    report.life.title = person.name;
    report.life.pointsVisible = true;
    report.life.pointSize = 3;
    fillLifeGraphArray(number, values);
    for (std::size_t i = 0; i < values.size(); ++i)
        report.life.points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));

    report.level.showInLegend = false;
    report.level.penStyle = Qt::DashLine;
    fillLevelGraphArray(number, values);
    for (std::size_t i = 0; i < values.size(); ++i)
        report.level.points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));
    return report;
}

// The colour of the person in a place: the palette's free colours in their order, as the chart
// hands them out to lines attached one after the other (a person's level line takes its colour).
QColor ReportBuilder::lineColor(int index)
{
    while (lineColors_.size() <= index) {
        if (lineColors_.size() > ChartPalette::kColorCount) {
            lineColors_.append(lineColors_.constLast());  // none free any more: it stays so
            continue;
        }
        lineColors_.append(ChartPalette::firstFree(lineColors_, t_.lifeChart->chartColor(), LifeChart::backColor()));
    }
    return lineColors_.at(index);
}

void ReportBuilder::rebuild(const QList<TPersoneDate>& ticked)
{
    if (!built_ || !sameFormat(format_, builtFormat_) || currentYear_ != builtYear_
        || headingColor_ != builtHeadingColor_ || t_.lifeChart->chartColor() != builtChartColor_) {
        rebuildAll(ticked);
        return;
    }

    // What came and what went: everything between the persons that stayed in front and the ones
    // that stayed at the end.
    const qsizetype oldCount = shown_.size();
    const qsizetype newCount = ticked.size();
    qsizetype front = 0;
    while (front < oldCount && front < newCount && shown_.at(front).person == ticked.at(front))
        ++front;
    qsizetype back = 0;
    while (back < oldCount - front && back < newCount - front
           && shown_.at(oldCount - 1 - back).person == ticked.at(newCount - 1 - back))
        ++back;
    const qsizetype gone = oldCount - front - back;
    const qsizetype come = newCount - front - back;
    // Everyone gone, or mostly new: building anew is as quick. Building anew also lets the documents
    // forget the pictures of persons gone (see picturesInserted_).
    const qsizetype picturesGone = picturesInserted_ - oldCount + gone;
    if (gone == oldCount || come == newCount || (gone + come > 16 && (gone + come) * 2 > newCount)
        || picturesGone > std::max<qsizetype>(kPicturesGoneBeforeBuildingAnew, newCount)) {
        rebuildAll(ticked);
        return;
    }

    QList<PersonReport> coming;
    coming.reserve(come);
    for (qsizetype i = front; i < front + come; ++i)
        coming.append(reportOf(ticked.at(i)));

    QTextCursor visibleEdit(t_.text);
    QTextCursor fullEdit(t_.fullText);
    visibleEdit.beginEditBlock();
    fullEdit.beginEditBlock();
    for (qsizetype i = 0; i < gone; ++i)
        removePerson(static_cast<int>(front));
    for (qsizetype i = 0; i < come; ++i)
        insertPerson(static_cast<int>(front + i), coming.at(i));
    finish();
    fullEdit.endEditBlock();
    visibleEdit.endEditBlock();
}

void ReportBuilder::rebuildAll(const QList<TPersoneDate>& ticked)
{
    QList<PersonReport> reports;
    reports.reserve(ticked.size());
    for (const TPersoneDate& person : ticked)
        reports.append(reportOf(person));

    plain_ = QTextCharFormat();
    plain_.setFontWeight(QFont::Normal);
    plain_.setFontUnderline(false);
    heading_ = plain_;
    heading_.setForeground(headingColor_);
    heading_.setFontWeight(QFont::Bold);
    heading_.setFontUnderline(true);
    builtFormat_ = format_;
    builtYear_ = currentYear_;
    builtHeadingColor_ = headingColor_;
    builtChartColor_ = t_.lifeChart->chartColor();
    lineColors_.clear();

    shown_.clear();
    t_.lifeChart->freeAllSeries();
    t_.text->clear();
    t_.fullText->clear();
    picturesInserted_ = 0;
    QTextCursor visibleEdit(t_.text);
    QTextCursor fullEdit(t_.fullText);
    visibleEdit.beginEditBlock();
    fullEdit.beginEditBlock();
    // The full report ends with the life chart and a blank line.
    fullEdit.setBlockCharFormat(plain_);
    fullEdit.insertBlock(QTextBlockFormat(), plain_);
    for (qsizetype i = 0; i < reports.size(); ++i)
        insertPerson(static_cast<int>(i), reports.at(i));
    built_ = true;
    finish();
    fullEdit.endEditBlock();
    visibleEdit.endEditBlock();
}

namespace {

// The block format of a person's lines: the heading (name and birth date) is a heading, so that
// screen readers can jump from person to person.
QTextBlockFormat blockFormatOf(int line)
{
    QTextBlockFormat format;
    if (line == 0)
        format.setHeadingLevel(2);
    return format;
}

// Writes one person's lines into a document that holds `persons` persons' lines, followed by the
// tail lines when there are any.
void writePersonLines(QTextDocument* document, int index, int persons, bool tail, const QString& heading,
                      const QString& characteristic, const ChartPicture& picture, const QString& pictureText,
                      const QTextCharFormat& headingFormat, const QTextCharFormat& plainFormat)
{
    const auto formatOf = [&](int line) -> const QTextCharFormat& { return line == 0 ? headingFormat : plainFormat; };
    const auto writeLine = [&](QTextCursor& cursor, int line) {
        if (line == 0) {
            cursor.insertText(heading, headingFormat);
        } else if (line == 2) {
            cursor.insertText(characteristic, plainFormat);
        } else if (line == 4) {
            insertReportPicture(cursor, picture);
            // What a screen reader says for the picture: the chart's counters.
            QTextCharFormat spoken;
            spoken.setProperty(QTextFormat::ImageTitle, ProfileChart::spokenTitle());
            spoken.setProperty(QTextFormat::ImageAltText, pictureText);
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
        for (int line = 0; line < kLines; ++line) {
            cursor.insertBlock(blockFormatOf(line), formatOf(line));
            writeLine(cursor, line);
        }
        return;
    }
    // In front: the first line goes into the first block, and what was there moves down whole.
    cursor.setPosition(0);
    const bool empty = persons == 0 && !tail;
    const QTextCharFormat following = cursor.blockCharFormat();
    const QTextBlockFormat followingBlock = cursor.blockFormat();
    cursor.setBlockFormat(blockFormatOf(0));
    cursor.setBlockCharFormat(formatOf(0));
    writeLine(cursor, 0);
    for (int line = 1; line < kLines; ++line) {
        cursor.insertBlock(blockFormatOf(line), formatOf(line));
        writeLine(cursor, line);
    }
    if (!empty)
        cursor.insertBlock(followingBlock, following);
}

// Takes one person's lines out of a document laid out as writePersonLines leaves it.
void removePersonLines(QTextDocument* document, int index, int persons, bool tail)
{
    // (A report losing its only person is built anew instead.)
    QTextCursor cursor(document);
    const QTextBlock first = document->findBlockByNumber(index * kLines);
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
    const QTextBlock next = document->findBlockByNumber((index + 1) * kLines);
    const QTextCharFormat format = next.charFormat();
    const QTextBlockFormat blockFormat = next.blockFormat();
    cursor.setPosition(first.position());
    cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setBlockFormat(blockFormat);
    cursor.setBlockCharFormat(format);
}

}  // namespace

void ReportBuilder::insertPerson(int index, const PersonReport& report)
{
    const int persons = static_cast<int>(shown_.size());
    const QString heading = isolatedPersonName(report.person.name) + QStringLiteral(" (") + report.person.DateText + QLatin1Char(')');
    const QString pictureText = ProfileChart::spokenCounters(report.counts).join(QLatin1Char('\n'));
    writePersonLines(t_.text, index, persons, false, heading, report.characteristic, report.picture, pictureText,
                     heading_, plain_);
    writePersonLines(t_.fullText, index, persons, true, heading, report.characteristic, report.picture, pictureText,
                     heading_, plain_);

    LifeChart::LineSeries life = report.life;
    LifeChart::LineSeries level = report.level;
    life.color = level.color = lineColor(index);
    t_.lifeChart->insertSeries(2 * index, life);
    t_.lifeChart->insertSeries(2 * index + 1, level);
    shown_.insert(index, report);
    ++picturesInserted_;
}

void ReportBuilder::removePerson(int index)
{
    const int persons = static_cast<int>(shown_.size());
    removePersonLines(t_.text, index, persons, false);
    removePersonLines(t_.fullText, index, persons, true);
    t_.lifeChart->removeSeries(2 * index + 1);
    t_.lifeChart->removeSeries(2 * index);
    shown_.removeAt(index);
}

void ReportBuilder::dropUnusedPictures()
{
    if (pictureBytes_ <= kPictureCacheBytes)
        return;
    std::unordered_set<DigitCounts, DigitCountsHash> used;
    for (const PersonReport& report : std::as_const(shown_))
        used.insert(report.counts);
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (used.count(it->first)) {
            ++it;
            continue;
        }
        pictureBytes_ -= it->second.data().size();
        it = pictures_.erase(it);
    }
}

void ReportBuilder::finish()
{
    dropUnusedPictures();
    // Colours follow the places: a person who moved up takes the colour of the place.
    for (int i = 0; i < shown_.size(); ++i) {
        const QColor color = lineColor(i);
        if (!ChartPalette::sameColor(t_.lifeChart->seriesColor(2 * i), color)) {
            t_.lifeChart->setSeriesColor(2 * i, color);
            t_.lifeChart->setSeriesColor(2 * i + 1, color);
        }
    }
    // One person needs no legend; none or several show it (an empty legend draws nothing).
    t_.lifeChart->setLegendVisible(shown_.size() != 1);
    t_.lifeChart->fitAxesToData();
    // The profile chart holds the counters of the last person, as after drawing everyone in turn.
    if (!shown_.isEmpty())
        characteristicText(shown_.constLast().counts, t_.profileChart);

    // The life chart picture is drawn when the full report is asked for: drawing it costs as much
    // as all the rest of a one-person change, and the chart changes without a rebuild too (the
    // window's size, the splitter, a zoom).
}

QTextDocument* ReportBuilder::fullReport()
{
    if (!built_)
        return t_.fullText;
    // The chart as it is on screen now, drawn afresh for every delivery; the document changes only
    // when the drawing differs from the one it holds.
    const ChartPicture picture = t_.lifeChart->picture();
    const QTextBlock block = t_.fullText->findBlockByNumber(static_cast<int>(shown_.size()) * kLines);
    QTextCursor cursor(t_.fullText);
    cursor.setPosition(block.position());
    cursor.setPosition(endOf(block), QTextCursor::KeepAnchor);
    const QTextBlock::iterator first = block.begin();
    const std::optional<ChartPicture> held =
        first.atEnd() ? std::nullopt : reportPictureOf(first.fragment().charFormat());
    if (!held || !(*held == picture)) {
        cursor.removeSelectedText();
        insertReportPicture(cursor, picture);
    }
    return t_.fullText;
}

}  // namespace numiva
