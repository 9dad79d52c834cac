#include "report/ReportBuilder.h"

#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "engine/LifeGraph.h"
#include "report/LifeChart.h"
#include "report/ProfileChart.h"
#include "report/ReportPicture.h"

#include <QTextCursor>
#include <QTextDocument>

#include <unordered_map>
#include <vector>

namespace numiva {

namespace {

// Appends lines and pictures at the end of a document, the first line into its first block.
class DocumentWriter {
public:
    explicit DocumentWriter(QTextDocument* document) : cursor_(document)
    {
        cursor_.movePosition(QTextCursor::End);
        empty_ = document->isEmpty();
    }

    void addLine(const QString& text, const QTextCharFormat& format)
    {
        startLine(format);
        cursor_.insertText(text, format);
    }

    void addPicture(const ReportPicture& picture, const QTextCharFormat& format)
    {
        startLine(format);
        insertReportPicture(cursor_, picture);
    }

private:
    void startLine(const QTextCharFormat& format)
    {
        if (empty_) {
            cursor_.setBlockCharFormat(format);
            empty_ = false;
        } else {
            cursor_.insertBlock(QTextBlockFormat(), format);
        }
    }

    QTextCursor cursor_;
    bool empty_ = true;
};

}  // namespace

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

void ReportBuilder::rebuild(const QList<Person>& ticked)
{
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setFontUnderline(false);
    QTextCharFormat heading = plain;
    heading.setForeground(headingColor_);
    heading.setFontWeight(QFont::Bold);
    heading.setFontUnderline(true);

    t_.text->clear();
    t_.lifeChart->freeAllSeries();
    t_.lifeChart->setLegendVisible(ticked.size() != 1);

    // The person blocks are written once into a scratch document that nothing lays out, then
    // copied into both reports. The full report is replaced only when every person's date
    // converted, so a failed rebuild leaves it as it was.
    QTextDocument blocks;
    blocks.setUndoRedoEnabled(false);
    blocks.setDefaultFont(t_.fullText->defaultFont());
    DocumentWriter writer(&blocks);

    for (const Person& entry : ticked) {
        const std::string dateText = utf8(entry.dateText);
        const DigitCounts counts = digitProfile(dateText);
        const QString characteristic =
            QString::fromStdString(characteristicText(counts, t_.profileChart));

        auto it = pictures_.find(counts);
        if (it == pictures_.end()) {
            if (pictures_.size() >= kPictureCacheLimit)
                pictures_.clear();
            it = pictures_.emplace(counts, t_.profileChart->picture()).first;
        }

        writer.addLine(entry.name + QStringLiteral(" (") + entry.dateText + QLatin1Char(')'), heading);
        writer.addLine(QString(), plain);
        writer.addLine(characteristic, plain);
        writer.addLine(QString(), plain);
        writer.addPicture(it->second, plain);
        writer.addLine(QString(), plain);

        const std::string number = lifeNumber(dateText, format_, currentYear_);
        std::vector<double> values(number.size() + 1);

        LifeChart::LineSeries life;
        life.title = entry.name;
        life.pointsVisible = true;
        life.pointSize = 3;
        fillLiveGraphArray(number, values);
        for (std::size_t i = 0; i < values.size(); ++i)
            life.points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));
        const QColor color = t_.lifeChart->attachSeries(life);

        LifeChart::LineSeries level;
        level.showInLegend = false;
        level.penStyle = Qt::DashLine;
        level.color = color;
        fillLevelGraphArray(number, values);
        for (std::size_t i = 0; i < values.size(); ++i)
            level.points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));
        t_.lifeChart->attachSeries(level);
    }

    const QTextDocumentFragment personBlocks(&blocks);
    if (!ticked.isEmpty())
        QTextCursor(t_.text).insertFragment(personBlocks);

    t_.fullText->clear();
    QTextCursor full(t_.fullText);
    full.beginEditBlock();
    if (!ticked.isEmpty()) {
        full.insertFragment(personBlocks);
        full.insertBlock(QTextBlockFormat(), plain);
    }
    full.setBlockCharFormat(plain);
    insertReportPicture(full, t_.lifeChart->picture());
    full.insertBlock(QTextBlockFormat(), plain);
    full.endEditBlock();
}

}  // namespace numiva
