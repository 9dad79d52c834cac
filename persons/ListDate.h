#pragma once
// Birth dates as list files write them.
//
// A CSV cell: ДД.ММ.ГГГГ and Д.М.ГГГГ (day first, as Russian and German settings write it),
// ГГГГ-ММ-ДД and ГГГГ/ММ/ДД (ISO), ДД-ММ-ГГГГ, and dates with "/" whose order of day and month the
// column decides (ListDateRules). A time may follow the date, as spreadsheets and databases write
// it ("08.12.1968 0:00", "12/08/68 00:00:00", "1968-12-08T00:00:00Z", "1:30 PM"); the date is
// taken as written, without turning it into another time zone. A year of two digits, as a
// spreadsheet writes a date back in its short form, is the latest such year not after the current
// year (85 → 1985, 11 → 2011 in 2025), and the reading says so (twoDigitYear).
//
// A vCard BDAY holds ГГГГ-ММ-ДД or ГГГГММДД, with or without a time after "T".
//
// Placeholders for a birthday without a year are no date ("без года"): a month and day alone
// ("--0315", vCard 4.0), the year 0000 (no exporter writes a real birth in year 0: it stands for an
// unknown year) and the day 1000-01-01 (the smallest date of MySQL's DATE type, written by
// database exports for a date not filled). Apple's omit-year parameter is the vCard reader's
// business (VCardReader.h). A date is otherwise a real Gregorian date of the years 1 to 9999, as
// the date field accepts it.

#include "engine/DateText.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace numiva {

struct DateReading {
    std::optional<CalendarDate> date;
    QString reason;  // why there is no date, in Russian (empty when there is one): the same for every such date
    QString detail;  // the value it is about («31.02.1985»), may be empty
    bool twoDigitYear = false;  // the year was written with two digits
    bool noYear = false;        // a placeholder for an unknown year

    // The reason with its detail: "нет такой даты: «31.02.1985»".
    QString problem() const { return detail.isEmpty() ? reason : reason + QStringLiteral(": ") + detail; }
};

// The order of day and month in dates written with "/".
enum class SlashOrder { DayFirst, MonthFirst };

struct ListDateRules {
    SlashOrder slashOrder = SlashOrder::DayFirst;
    int currentYear = 2000;  // for years of two digits
};

// A date cell of a CSV list.
DateReading readListDate(QStringView text, const ListDateRules& rules);

// What a cell tells of the order of a column's dates with "/": whether it is such a date with a
// number above 12 first (so the day is first) or second (so the month is first).
struct SlashEvidence {
    bool slashDate = false;
    bool dayFirst = false;
    bool monthFirst = false;
};
SlashEvidence slashEvidence(QStringView cell);

// Whether a cell reads as a date under either order of day and month (for telling which column
// holds the dates).
bool looksLikeListDate(QStringView cell);

// The value of a vCard BDAY property. A birthday without a year ("--0315", "--03-15") is no date.
DateReading readVCardBirthday(QStringView value);

// A date as the list file writes it: ДД.ММ.ГГГГ.
QString listFileDateText(const CalendarDate& date);

// A value as a remark shows it: in «», cut with "…" after 40 characters.
QString quotedValue(QStringView text);

}  // namespace numiva
