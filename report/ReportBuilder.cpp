#include "report/ReportBuilder.h"

#include "charts/ChartPalette.h"
#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "engine/LifeGraph.h"
#include "persons/PersonName.h"
#include "report/ReportPicture.h"

#include <QElapsedTimer>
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

bool sameFormat(const DateFormat& a, const DateFormat& b)
{
    return a.order == b.order && a.separator == b.separator;
}

// Work between two reports of progress: short enough that the window answers at once.
constexpr int kStepMs = 25;

// Reports progress when a step's time is up; false once the user stopped the work.
class Steps {
public:
    explicit Steps(const ReportProgress& progress) : progress_(progress) { clock_.start(); }
    bool next(int done, int total)
    {
        if (!progress_ || clock_.elapsed() < kStepMs)
            return true;
        clock_.restart();
        return continueWork(progress_, done, total);
    }

private:
    const ReportProgress& progress_;
    QElapsedTimer clock_;
};

// The chart drawn once when its lines are all in, not at every step in between.
class HeldDrawing {
public:
    explicit HeldDrawing(LifeChart& chart) : chart_(chart), wasHeld_(chart.drawingHeld()) { chart_.holdDrawing(true); }
    ~HeldDrawing() { chart_.holdDrawing(wasHeld_); }
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;

private:
    LifeChart& chart_;
    bool wasHeld_;
};

// What came and what went between two lists: the lengths of the run that stayed in front and of
// the one that stayed at the end.
template <class Old, class New, class Same>
std::pair<qsizetype, qsizetype> unchangedEnds(qsizetype oldCount, qsizetype newCount, const Old& oldAt,
                                              const New& newAt, const Same& same)
{
    qsizetype front = 0;
    while (front < oldCount && front < newCount && same(oldAt(front), newAt(front)))
        ++front;
    qsizetype back = 0;
    while (back < oldCount - front && back < newCount - front
           && same(oldAt(oldCount - 1 - back), newAt(newCount - 1 - back)))
        ++back;
    return {front, back};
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

ReportBuilder::Person ReportBuilder::personOf(const TPersoneDate& person)
{
    Person report;
    report.person = person;
    const std::string dateText = utf8(person.DateText);
    // The life number first: it is what raises on a date that does not convert.
    (void)lifeNumber(dateText, format_, currentYear_);
    report.counts = digitProfile(dateText);

    auto it = pictures_.find(report.counts);
    if (it == pictures_.end()) {
        characteristicText(report.counts, t_.profileChart);  // loads the profile chart
        it = pictures_.emplace(report.counts, t_.profileChart->picture()).first;
        pictureBytes_ += it->second.data().size();
        picturesAdded_ = true;
    }
    report.picture = it->second;
    return report;
}

void ReportBuilder::lineSeriesOf(const TPersoneDate& person, LifeChart::LineSeries& life,
                                 LifeChart::LineSeries& level) const
{
    const std::string number = lifeNumber(utf8(person.DateText), format_, currentYear_);
    std::vector<double> values(number.size() + 1);
    life.title = person.name;
    life.pointsVisible = true;
    life.pointSize = 3;
    fillLifeGraphArray(number, values);
    life.points.reserve(static_cast<qsizetype>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        life.points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));

    level.showInLegend = false;
    level.penStyle = Qt::DashLine;
    fillLevelGraphArray(number, values);
    level.points.reserve(static_cast<qsizetype>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        level.points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));
}

void ReportBuilder::addChartLines(int index, const TPersoneDate& person)
{
    LifeChart::LineSeries life;
    LifeChart::LineSeries level;
    lineSeriesOf(person, life, level);
    life.color = level.color = lineColor(index);
    t_.lifeChart->insertSeries(2 * index, life);
    t_.lifeChart->insertSeries(2 * index + 1, level);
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
    return lineColors_.at(std::min<qsizetype>(index, lineColors_.size() - 1));
}

bool ReportBuilder::settingsChanged() const
{
    return !built_ || !sameFormat(format_, builtFormat_) || currentYear_ != builtYear_
           || headingColor_ != builtHeadingColor_ || t_.lifeChart->chartColor() != builtChartColor_;
}

void ReportBuilder::rebuild(const QList<TPersoneDate>& ticked)
{
    rebuild(ticked, ReportProgress());
}

ReportResult ReportBuilder::rebuild(const QList<TPersoneDate>& ticked, const ReportProgress& progress)
{
    if (settingsChanged())
        return rebuildAll(ticked, progress);

    const qsizetype oldCount = shown_.size();
    const qsizetype newCount = ticked.size();
    const auto [front, back] = unchangedEnds(
        oldCount, newCount, [&](qsizetype i) -> const TPersoneDate& { return shown_.at(i).person; },
        [&](qsizetype i) -> const TPersoneDate& { return ticked.at(i); },
        [](const TPersoneDate& a, const TPersoneDate& b) { return a == b; });
    const qsizetype gone = oldCount - front - back;
    const qsizetype come = newCount - front - back;
    // Everyone gone, or mostly new, or many lines to move in the chart: building anew is as quick.
    if (gone == oldCount || come == newCount || (gone + come > 16 && (gone + come) * 2 > newCount)
        || gone + come > 1000)
        return rebuildAll(ticked, progress);

    Steps steps(progress);
    QList<Person> coming;
    coming.reserve(come);
    for (qsizetype i = front; i < front + come; ++i) {
        coming.append(personOf(ticked.at(i)));
        if (!steps.next(static_cast<int>(i - front + 1), static_cast<int>(come + gone + come)))
            return ReportResult::Cancelled;
    }

    // From here the work is finished whatever the user asks: the chart must match the report.
    const HeldDrawing held(*t_.lifeChart);
    const int total = static_cast<int>(come + gone + come);
    bool stopped = false;
    // The lines of the persons gone, in one step: each change has the chart look at all its lines.
    t_.lifeChart->removeSeries(static_cast<int>(2 * front), static_cast<int>(2 * gone));
    if (gone > 0 && !steps.next(static_cast<int>(come + gone), total))
        stopped = true;
    shown_.remove(front, gone);
    for (qsizetype i = 0; i < come; ++i) {
        addChartLines(static_cast<int>(front + i), coming.at(i).person);
        shown_.insert(front + i, coming.at(i));
        if (!stopped && !steps.next(static_cast<int>(come + gone + i + 1), total))
            stopped = true;
    }
    // Taking a line out or putting one between others fits the scales to all lines already; only
    // lines appended at the end leave them to be fitted here.
    const bool onlyAppended = gone == 0 && front + come == newCount;
    finish(onlyAppended);
    return ReportResult::Done;
}

void ReportBuilder::rebuildAll(const QList<TPersoneDate>& ticked)
{
    rebuildAll(ticked, ReportProgress());
}

ReportResult ReportBuilder::rebuildAll(const QList<TPersoneDate>& ticked, const ReportProgress& progress)
{
    // First what the report holds of everyone (nothing on screen changes, so this may stop), then
    // the chart's lines and the page shown.
    const int total = static_cast<int>(2 * ticked.size());
    Steps steps(progress);
    QList<Person> persons;
    persons.reserve(ticked.size());
    for (const TPersoneDate& person : ticked) {
        persons.append(personOf(person));
        if (!steps.next(static_cast<int>(persons.size()), total))
            return ReportResult::Cancelled;
    }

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
    onPage_.clear();
    t_.text->clear();
    picturesInserted_ = 0;
    // From here the work is finished whatever the user asks: the chart must match the report.
    const HeldDrawing held(*t_.lifeChart);
    t_.lifeChart->freeAllSeries();
    bool stopped = false;
    for (qsizetype i = 0; i < persons.size(); ++i) {
        addChartLines(static_cast<int>(i), persons.at(i).person);
        if (!stopped && !steps.next(static_cast<int>(ticked.size() + i + 1), total))
            stopped = true;
    }
    shown_ = std::move(persons);
    built_ = true;
    // Every line was appended to the empty chart, which widened its scales to each in turn: they
    // fit the data already.
    finish(false);
    return ReportResult::Done;
}

int ReportBuilder::pageCount() const
{
    return std::max(1, static_cast<int>((shown_.size() + kPersonsPerPage - 1) / kPersonsPerPage));
}

void ReportBuilder::setPage(int page)
{
    const int wanted = std::clamp(page, 0, pageCount() - 1);
    if (wanted == page_)
        return;
    page_ = wanted;
    showPage();
}

// Brings the visible report to the persons of its page: only those that came or went on it are
// written or taken out.
void ReportBuilder::showPage()
{
    page_ = std::clamp(page_, 0, pageCount() - 1);
    const qsizetype first = static_cast<qsizetype>(page_) * kPersonsPerPage;
    const qsizetype count = std::clamp<qsizetype>(shown_.size() - first, 0, kPersonsPerPage);

    const qsizetype oldCount = onPage_.size();
    const auto [front, back] = unchangedEnds(
        oldCount, count, [&](qsizetype i) -> const TPersoneDate& { return onPage_.at(i); },
        [&](qsizetype i) -> const TPersoneDate& { return shown_.at(first + i).person; },
        [](const TPersoneDate& a, const TPersoneDate& b) { return a == b; });
    const qsizetype gone = oldCount - front - back;
    const qsizetype come = count - front - back;
    if (gone == 0 && come == 0)
        return;
    const qsizetype picturesGone = picturesInserted_ - oldCount + gone;
    QTextCursor edit(t_.text);
    edit.beginEditBlock();
    if (gone == oldCount || come == count || (gone + come > 16 && (gone + come) * 2 > count)
        || picturesGone > std::max<qsizetype>(kPicturesGoneBeforeBuildingAnew, count)) {
        // Written anew (which also lets the document forget the pictures of persons gone).
        edit.endEditBlock();
        t_.text->clear();
        onPage_.clear();
        picturesInserted_ = 0;
        edit = QTextCursor(t_.text);
        edit.beginEditBlock();
        for (qsizetype i = 0; i < count; ++i) {
            writeReportPerson(t_.text, static_cast<int>(i), static_cast<int>(i), false, shown_.at(first + i), heading_,
                              plain_);
            onPage_.append(shown_.at(first + i).person);
        }
        picturesInserted_ = count;
    } else {
        for (qsizetype i = 0; i < gone; ++i) {
            removeReportPerson(t_.text, static_cast<int>(front), static_cast<int>(onPage_.size()), false);
            onPage_.removeAt(front);
        }
        for (qsizetype i = 0; i < come; ++i) {
            const Person& person = shown_.at(first + front + i);
            writeReportPerson(t_.text, static_cast<int>(front + i), static_cast<int>(onPage_.size()), false, person,
                              heading_, plain_);
            onPage_.insert(front + i, person.person);
        }
        picturesInserted_ += come;
    }
    edit.endEditBlock();
}

void ReportBuilder::dropUnusedPictures()
{
    // Only a picture added can take the cache over its size: a change that only takes persons out
    // leaves the pictures be (and spares a look at every person).
    if (pictureBytes_ <= kPictureCacheBytes || !picturesAdded_)
        return;
    picturesAdded_ = false;
    std::unordered_set<DigitCounts, DigitCountsHash> used;
    for (const Person& report : std::as_const(shown_))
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

void ReportBuilder::finish(bool fitAxes)
{
    ++generation_;
    dropUnusedPictures();
    // Colours follow the places: a person who moved up takes the colour of the place. Beyond the
    // palette every place has the same colour.
    const int coloured = std::min(static_cast<int>(shown_.size()), static_cast<int>(ChartPalette::kColorCount) + 2);
    for (int i = 0; i < coloured; ++i) {
        const QColor color = lineColor(i);
        if (!ChartPalette::sameColor(t_.lifeChart->seriesColor(2 * i), color)) {
            t_.lifeChart->setSeriesColor(2 * i, color);
            t_.lifeChart->setSeriesColor(2 * i + 1, color);
        }
    }
    // One person needs no legend; none or several show it (an empty legend draws nothing).
    t_.lifeChart->setLegendVisible(shown_.size() != 1);
    if (fitAxes)
        t_.lifeChart->fitAxesToData();
    // The profile chart holds the counters of the last person, as after drawing everyone in turn.
    if (!shown_.isEmpty())
        characteristicText(shown_.constLast().counts, t_.profileChart);
    showPage();

    // The life chart picture is drawn when the report is asked for: drawing it costs as much as
    // all the rest of a one-person change, and the chart changes without a rebuild too (the
    // window's size, the splitter, a zoom).
}

ReportSource ReportBuilder::source()
{
    return ReportSource(shown_, built_ ? t_.lifeChart->picture() : ChartPicture(), heading_, plain_,
                        t_.fullText->defaultFont());
}

QTextDocument* ReportBuilder::fullReport()
{
    if (!built_)
        return t_.fullText;
    const int persons = static_cast<int>(shown_.size());
    if (fullMadeFor_ != generation_) {
        fullMadeFor_ = generation_;
        t_.fullText->clear();
        QTextCursor edit(t_.fullText);
        edit.beginEditBlock();
        startReportTail(t_.fullText, plain_);
        for (int i = 0; i < persons; ++i)
            writeReportPerson(t_.fullText, i, i, true, shown_.at(i), heading_, plain_);
        edit.endEditBlock();
    }
    // The chart as it is on screen now, drawn afresh for every delivery; the document changes only
    // when the drawing differs from the one it holds.
    setReportTailPicture(t_.fullText, persons, t_.lifeChart->picture());
    return t_.fullText;
}

}  // namespace numiva
