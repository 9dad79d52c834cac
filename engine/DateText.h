#pragma once
// Date texts as the add-person dialog's date field shows them, and their conversion to dates
// under the user's short date format (order of day, month and year plus the date separator).

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numiva {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// The user's short date format as far as date texts are concerned.
struct DateFormat {
    DateOrder order = DateOrder::DayMonthYear;
    std::string separator = ".";  // UTF-8, usually one character
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Raised when a date text does not convert; what() is "'<text>' is not a valid date".
class DateConversionError : public std::runtime_error {
public:
    explicit DateConversionError(std::string_view text);
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValidDate(const CalendarDate& date);

// Reads a date text the way the date field accepts it: numbers separated by the date separator,
// blanks allowed before each number and at the end, one trailing separator allowed, two-digit
// years placed in the hundred years that begin 50 years before currentYear, a missing year taken
// from currentYear, and the result a real Gregorian date in the years 1 to 9999.
std::optional<CalendarDate> parseDateText(std::string_view text, const DateFormat& format, int currentYear);

// Like parseDateText, but raises DateConversionError for a text that does not convert.
CalendarDate convertDateText(std::string_view text, const DateFormat& format, int currentYear);

// The full layout: two-digit day and month, four-digit year, in the format's order.
std::string formatDateText(const CalendarDate& date, const DateFormat& format);

// The field layout as a pattern, e.g. "DD.MM.YYYY" or "YYYY-MM-DD".
std::string dateLayoutPattern(const DateFormat& format);

}  // namespace numiva
