#pragma once
// Builds the report for the ticked persons: what the report holds of each person, the lines of the
// life chart, and the visible report, which shows one page of persons at a time. The report that
// is saved and printed is handed out as a ReportSource (pieces of a few persons each), so no
// document of all persons is ever laid out.

#include "charts/LifeChart.h"
#include "engine/DateText.h"
#include "engine/DigitProfile.h"
#include "persons/TPersoneDate.h"
#include "report/ReportPicture.h"
#include "report/ReportProgress.h"
#include "report/ReportSource.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <cstddef>
#include <unordered_map>

class QTextDocument;

namespace numiva {

class ProfileChart;

// The characteristic text of a date text; loads the profile chart with the nine counters.
QString characteristicOf(const QString& dateText, ProfileChart& profileChart);

// The life number of a date text; raises DateConversionError when the text does not convert.
QString lifeNumberOf(const QString& dateText, const DateFormat& format, int currentYear);

struct DigitCountsHash {
    std::size_t operator()(const DigitCounts& counts) const;
};

class ReportBuilder {
public:
    struct Targets {
        ProfileChart* profileChart = nullptr;  // loaded per person, then drawn into the report
        LifeChart* lifeChart = nullptr;        // gets two lines per person
        QTextDocument* text = nullptr;         // the visible report: one page of persons
        QTextDocument* fullText = nullptr;     // the whole report, made only when asked for (fullReport)
    };

    // Lines (blocks) of one person in both reports: heading, blank, characteristic, blank,
    // profile chart, blank.
    static constexpr int kLinesPerPerson = 6;
    // Persons on one page of the visible report.
    static constexpr int kPersonsPerPage = 100;

    explicit ReportBuilder(Targets targets);

    void setDateFormat(const DateFormat& format, int currentYear);
    void setHeadingColor(const QColor& color) { headingColor_ = color; }

    // Brings the report to the ticked entries, in their order. Only the persons that came or went
    // since the last report are worked out and put in or taken out (their two chart lines, their
    // blocks on the page shown); the line colours and the scales follow. The result is the same as
    // rebuildAll's. Raises DateConversionError when a date text does not convert; the report then
    // stays as it was.
    //
    // With progress, the work goes in steps of a few milliseconds, each reported (persons done of
    // all to do). Stopped while the persons are worked out, the report stays as it was (Cancelled);
    // once the chart takes the new lines the work is finished, as the report must match its chart.
    void rebuild(const QList<TPersoneDate>& ticked);
    ReportResult rebuild(const QList<TPersoneDate>& ticked, const ReportProgress& progress);

    // Builds everything anew from the ticked entries (what rebuild does the first time, and after
    // the date format, the current year, the heading colour or the life chart's colour changed).
    void rebuildAll(const QList<TPersoneDate>& ticked);
    ReportResult rebuildAll(const QList<TPersoneDate>& ticked, const ReportProgress& progress);

    // The report that is saved and printed, in pieces, with the life chart as it is on screen now:
    // its picture is drawn here, at every delivery, not on every rebuild (the chart also changes
    // with the window's size, the splitter and a zoom).
    ReportSource source();

    // The same as one document (fullText): for short reports and for looking at the whole. Before
    // the first rebuild it is empty.
    QTextDocument* fullReport();

    // The persons in the report, and the page of them the visible report shows.
    int personCount() const { return static_cast<int>(shown_.size()); }
    int pageCount() const;
    int page() const { return page_; }
    // Shows another page (clamped to the pages there are).
    void setPage(int page);
    // The first person on the page shown and the number of persons on it.
    int pageFirst() const { return page_ * kPersonsPerPage; }
    int pagePersons() const { return static_cast<int>(onPage_.size()); }

    // The profile pictures kept across rebuilds: those of the persons in the report, and pictures
    // no person uses any more while all of them together take at most kPictureCacheBytes.
    static constexpr qsizetype kPictureCacheBytes = 4 * 1024 * 1024;

    // A document keeps every character format it was ever given until it is cleared, and a
    // profile picture lives in its format: when more pictures of persons no longer shown are held
    // by the visible report than this (or than its page has persons, if it has more), the page is
    // written anew.
    static constexpr qsizetype kPicturesGoneBeforeBuildingAnew = 32;
    int cachedPictureCount() const { return static_cast<int>(pictures_.size()); }
    qsizetype cachedPictureBytes() const { return pictureBytes_; }

private:
    using Person = ReportSource::Person;

    Person personOf(const TPersoneDate& person);
    void lineSeriesOf(const TPersoneDate& person, LifeChart::LineSeries& life, LifeChart::LineSeries& level) const;
    void addChartLines(int index, const TPersoneDate& person);
    void finish(bool fitAxes = true);
    void showPage();
    QColor lineColor(int index);
    bool settingsChanged() const;

    // Profile pictures by counters, kept across rebuilds (the chart's look does not change): those
    // of the persons in the report, and pictures no person uses any more while all of them together
    // take at most kPictureCacheBytes; beyond that the unused ones go.
    std::unordered_map<DigitCounts, ChartPicture, DigitCountsHash> pictures_;
    // Pictures put into the visible report since it was last cleared (those of persons gone too).
    qsizetype picturesInserted_ = 0;
    qsizetype pictureBytes_ = 0;
    bool picturesAdded_ = false;  // since the cache was last looked over
    void dropUnusedPictures();

    Targets t_;
    DateFormat format_;
    int currentYear_ = 2000;
    QColor headingColor_ = Qt::blue;

    // The report as built: its persons and the settings it was built with.
    QList<Person> shown_;
    QList<TPersoneDate> onPage_;  // the persons the visible report holds, in order
    int page_ = 0;
    bool built_ = false;
    int fullMadeFor_ = -1;  // the generation fullText was made for
    int generation_ = 0;    // counts the rebuilds that changed the report
    DateFormat builtFormat_;
    int builtYear_ = 0;
    QColor builtHeadingColor_;
    QColor builtChartColor_;  // the palette skips it
    QTextCharFormat plain_;
    QTextCharFormat heading_;
    QList<QColor> lineColors_;  // the automatic colours by place, as far as worked out
};

}  // namespace numiva
