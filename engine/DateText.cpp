#include "engine/DateText.h"

#include <array>
#include <cstdio>

namespace numiva {

namespace {

constexpr int kTwoDigitYearWindow = 50;

struct Scanner {
    std::string_view text;
    std::size_t pos = 0;

    void skipBlanks()
    {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }

    // Skips blanks, then takes digits until a non-digit comes or the value has reached 1000.
    bool number(int& value, int& digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos < text.size() && value < 1000 && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        return digits > 0;
    }

    // Skips blanks; consumes the separator when it comes next.
    bool separator(std::string_view sep)
    {
        skipBlanks();
        if (sep.empty() || text.substr(pos, sep.size()) != sep)
            return false;
        pos += sep.size();
        return true;
    }

    bool atEnd() const { return pos >= text.size(); }
};

}  // namespace

namespace {

std::string notValidDateMessage(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 24);
    message.append(1, '\'').append(text).append("' is not a valid date");
    return message;
}

}  // namespace

DateConversionError::DateConversionError(std::string_view text)
    : std::runtime_error(notValidDateMessage(text))
{
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool isValidDate(const CalendarDate& date)
{
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1
           && date.day <= daysInMonth(date.year, date.month);
}

std::optional<CalendarDate> parseDateText(std::string_view text, const DateFormat& format, int currentYear)
{
    Scanner s{text};
    int n1 = 0, n2 = 0, n3 = 0;
    int l1 = 0, l2 = 0, l3 = 0;
    if (!s.number(n1, l1) || !s.separator(format.separator) || !s.number(n2, l2))
        return std::nullopt;

    CalendarDate date;
    if (s.separator(format.separator)) {
        if (!s.number(n3, l3))
            return std::nullopt;
        int yearDigits = 0;
        switch (format.order) {
        case DateOrder::DayMonthYear:
            date = {n3, n2, n1};
            yearDigits = l3;
            break;
        case DateOrder::MonthDayYear:
            date = {n3, n1, n2};
            yearDigits = l3;
            break;
        case DateOrder::YearMonthDay:
            date = {n1, n2, n3};
            yearDigits = l1;
            break;
        }
        if (yearDigits <= 2) {
            const int centuryBase = currentYear - kTwoDigitYearWindow;
            date.year += centuryBase / 100 * 100;
            if (date.year < centuryBase)
                date.year += 100;
        }
    } else if (format.order == DateOrder::DayMonthYear) {
        date = {currentYear, n2, n1};
    } else {
        date = {currentYear, n1, n2};
    }

    // After the last number: at most one more separator, then blanks only.
    s.separator(format.separator);
    s.skipBlanks();
    if (!s.atEnd() || !isValidDate(date))
        return std::nullopt;
    return date;
}

CalendarDate convertDateText(std::string_view text, const DateFormat& format, int currentYear)
{
    if (auto date = parseDateText(text, format, currentYear))
        return *date;
    throw DateConversionError(text);
}

std::string formatDateText(const CalendarDate& date, const DateFormat& format)
{
    char day[8], month[8], year[8];
    std::snprintf(day, sizeof day, "%02d", date.day % 100);
    std::snprintf(month, sizeof month, "%02d", date.month % 100);
    std::snprintf(year, sizeof year, "%04d", date.year % 10000);
    const std::string& sep = format.separator;
    switch (format.order) {
    case DateOrder::MonthDayYear:
        return month + sep + day + sep + year;
    case DateOrder::YearMonthDay:
        return year + sep + month + sep + day;
    case DateOrder::DayMonthYear:
        break;
    }
    return day + sep + month + sep + year;
}

std::string dateLayoutPattern(const DateFormat& format)
{
    const std::string& sep = format.separator;
    switch (format.order) {
    case DateOrder::MonthDayYear:
        return "MM" + sep + "DD" + sep + "YYYY";
    case DateOrder::YearMonthDay:
        return "YYYY" + sep + "MM" + sep + "DD";
    case DateOrder::DayMonthYear:
        break;
    }
    return "DD" + sep + "MM" + sep + "YYYY";
}

}  // namespace numiva
