#pragma once
// Builds the report for the ticked persons: the visible report, the full report that is saved and
// printed (the same person blocks followed by the life chart), and the lines of the life chart.

#include "charts/LifeChart.h"
#include "engine/DateText.h"
#include "engine/DigitProfile.h"
#include "persons/TPersoneDate.h"
#include "report/ReportPicture.h"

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
        QTextDocument* text = nullptr;         // the visible report
        QTextDocument* fullText = nullptr;     // the report that is saved and printed
    };

    // Lines (blocks) of one person in both reports: heading, blank, characteristic, blank,
    // profile chart, blank.
    static constexpr int kLinesPerPerson = 6;

    explicit ReportBuilder(Targets targets);

    void setDateFormat(const DateFormat& format, int currentYear);
    void setHeadingColor(const QColor& color) { headingColor_ = color; }

    // Brings the report to the ticked entries, in their order. Only the persons that came or went
    // since the last report are written or taken out (their blocks, their two chart lines); the
    // line colours and the scales follow. The result is the same as
    // rebuildAll's. Raises DateConversionError when a date text does not convert; the report then
    // stays as it was.
    void rebuild(const QList<TPersoneDate>& ticked);

    // The report that is saved and printed, with the life chart as it is on screen now: its picture
    // is drawn here, at every delivery, not on every rebuild (the chart also changes with the
    // window's size, the splitter and a zoom). Before the first rebuild it is empty.
    QTextDocument* fullReport();

    // Builds everything anew from the ticked entries (what rebuild does the first time, and after
    // the date format, the current year, the heading colour or the life chart's colour changed).
    void rebuildAll(const QList<TPersoneDate>& ticked);

    // The profile pictures kept across rebuilds: those of the persons in the report, and pictures
    // no person uses any more while all of them together take at most kPictureCacheBytes.
    static constexpr qsizetype kPictureCacheBytes = 4 * 1024 * 1024;

    // A document keeps every character format it was ever given until it is cleared, and a
    // profile picture lives in its format: when more pictures of persons no longer shown are held
    // than this (or than the report has persons, if it has more), the next rebuild builds anew.
    static constexpr qsizetype kPicturesGoneBeforeBuildingAnew = 32;
    int cachedPictureCount() const { return static_cast<int>(pictures_.size()); }
    qsizetype cachedPictureBytes() const { return pictureBytes_; }

private:
    // What the report shows of one person, worked out before any document is touched.
    struct PersonReport {
        TPersoneDate person;
        DigitCounts counts;
        QString characteristic;
        ChartPicture picture;
        LifeChart::LineSeries life;   // without its colour, which follows the person's place
        LifeChart::LineSeries level;
    };

    PersonReport reportOf(const TPersoneDate& person);
    void insertPerson(int index, const PersonReport& report);
    void removePerson(int index);
    void finish();
    QColor lineColor(int index);

    // Profile pictures by counters, kept across rebuilds (the chart's look does not change): those
    // of the persons in the report, and pictures no person uses any more while all of them together
    // take at most kPictureCacheBytes; beyond that the unused ones go.
    std::unordered_map<DigitCounts, ChartPicture, DigitCountsHash> pictures_;
    // Pictures put into the documents since they were last cleared (those of persons gone too).
    qsizetype picturesInserted_ = 0;
    qsizetype pictureBytes_ = 0;
    void dropUnusedPictures();

    Targets t_;
    DateFormat format_;
    int currentYear_ = 2000;
    QColor headingColor_ = Qt::blue;

    // The report as built: its persons and the settings it was built with.
    QList<PersonReport> shown_;
    bool built_ = false;
    DateFormat builtFormat_;
    int builtYear_ = 0;
    QColor builtHeadingColor_;
    QColor builtChartColor_;  // the palette skips it
    QTextCharFormat plain_;
    QTextCharFormat heading_;
    QList<QColor> lineColors_;  // the automatic colours by place, as far as worked out
};

}  // namespace numiva
