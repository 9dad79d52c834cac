#pragma once
// Builds the report for the ticked persons: the visible report, the full report that is saved and
// printed (the same person blocks followed by the life chart), and the lines of the life chart.

#include "engine/DateText.h"
#include "engine/DigitProfile.h"
#include "persons/Person.h"
#include "report/ReportPicture.h"

#include <QColor>
#include <QList>
#include <QString>

#include <cstddef>
#include <unordered_map>

class QTextDocument;

namespace numiva {

class LifeChart;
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

    explicit ReportBuilder(Targets targets);

    void setDateFormat(const DateFormat& format, int currentYear);
    void setHeadingColor(const QColor& color) { headingColor_ = color; }

    // Rebuilds everything from the ticked entries, in their order. Raises DateConversionError when
    // a date text does not convert; the full report then keeps its previous content.
    void rebuild(const QList<Person>& ticked);

private:
    // Profile pictures by counters, kept across rebuilds (the chart's look does not change).
    static constexpr std::size_t kPictureCacheLimit = 4096;
    std::unordered_map<DigitCounts, ReportPicture, DigitCountsHash> pictures_;

    Targets t_;
    DateFormat format_;
    int currentYear_ = 2000;
    QColor headingColor_ = Qt::blue;
};

}  // namespace numiva
