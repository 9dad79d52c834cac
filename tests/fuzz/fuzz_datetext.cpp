// Date texts: parseDateText on arbitrary text under every date order, a range of date separators
// and current years. Checks it against a reading of the acceptance rules written here on its own,
// that every accepted date is a real one, and that the full layout of an accepted date reads back
// as the same date.
//
// Input: byte 0 chooses the order (value % 3) and the separator (value / 3), byte 1 the current
// year (2000 + value % 100); the rest is the text.

#include "engine/DateText.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace numiva;

namespace {

// Date separators a short date format can have: visible characters that are neither letters nor
// digits, ASCII and a few beyond it.
constexpr std::array<std::string_view, 36> kSeparators = {
    ".", "/", "-", ",", "\\", "'", ":", ";", "_", "|", "!", "\"", "#", "$", "%", "&", "(", ")",
    "*", "+", "<", "=", ">", "?", "@", "[", "]", "^", "`", "{", "}", "~",
    "\xC2\xB7",      // middle dot
    "\xEF\xBC\x8F",  // fullwidth solidus
    "\xE2\x80\x90",  // hyphen
    "\xD9\xAB",      // Arabic decimal separator
};

[[noreturn]] void fail(const char* what, std::string_view text, const DateFormat& format, int currentYear)
{
    std::fprintf(stderr, "date text finding: %s\n  text: \"%.*s\"  order %d  separator \"%s\"  current year %d\n",
                 what, static_cast<int>(text.size()), text.data(), static_cast<int>(format.order),
                 format.separator.c_str(), currentYear);
    std::abort();
}

int monthLength(int year, int month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2: {
        const bool leap = year % 400 == 0 || (year % 100 != 0 && year % 4 == 0);
        return leap ? 29 : 28;
    }
    default:
        return 31;
    }
}

// The acceptance rules read one by one, without sharing code with the parser under test.
std::optional<CalendarDate> referenceParse(std::string_view text, const DateFormat& format, int currentYear)
{
    std::size_t at = 0;
    const auto blanks = [&] {
        while (at < text.size() && text[at] == ' ')
            ++at;
    };
    struct Number {
        int value = 0;
        int digits = 0;
    };
    // Blanks, then digits until a non-digit comes or the value has reached 1000.
    const auto number = [&]() -> std::optional<Number> {
        blanks();
        Number n;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && n.value < 1000) {
            n.value = 10 * n.value + (text[at] - '0');
            ++n.digits;
            ++at;
        }
        if (n.digits == 0)
            return std::nullopt;
        return n;
    };
    const auto separator = [&] {
        blanks();
        if (text.compare(at, format.separator.size(), format.separator) != 0)
            return false;
        at += format.separator.size();
        return true;
    };

    const auto first = number();
    if (!first || !separator())
        return std::nullopt;
    const auto second = number();
    if (!second)
        return std::nullopt;
    std::optional<Number> third;
    if (separator()) {
        third = number();
        if (!third)
            return std::nullopt;
    }

    int day = 0, month = 0, year = currentYear;
    int yearDigits = 4;
    if (third) {
        switch (format.order) {
        case DateOrder::DayMonthYear:
            day = first->value, month = second->value, year = third->value, yearDigits = third->digits;
            break;
        case DateOrder::MonthDayYear:
            month = first->value, day = second->value, year = third->value, yearDigits = third->digits;
            break;
        case DateOrder::YearMonthDay:
            year = first->value, yearDigits = first->digits, month = second->value, day = third->value;
            break;
        }
        if (yearDigits <= 2) {
            // Into the hundred years that begin 50 years before the current year.
            const int start = currentYear - 50;
            while (year < start)
                year += 100;
        }
    } else if (format.order == DateOrder::DayMonthYear) {
        day = first->value, month = second->value;
    } else {
        month = first->value, day = second->value;
    }

    if (third)
        separator();  // one more separator may follow the last number
    blanks();
    if (at != text.size())
        return std::nullopt;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > monthLength(year, month))
        return std::nullopt;
    return CalendarDate{year, month, day};
}

std::string fullLayout(const CalendarDate& date, const DateFormat& format)
{
    char d[3], m[3], y[5];
    std::snprintf(d, sizeof d, "%02d", date.day);
    std::snprintf(m, sizeof m, "%02d", date.month);
    std::snprintf(y, sizeof y, "%04d", date.year);
    const std::string& s = format.separator;
    switch (format.order) {
    case DateOrder::MonthDayYear:
        return m + s + d + s + y;
    case DateOrder::YearMonthDay:
        return y + s + m + s + d;
    case DateOrder::DayMonthYear:
        break;
    }
    return d + s + m + s + y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    DateFormat format;
    format.order = static_cast<DateOrder>(data[0] % 3);
    format.separator = std::string(kSeparators[(data[0] / 3) % kSeparators.size()]);
    const int currentYear = 2000 + data[1] % 100;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::optional<CalendarDate> parsed = parseDateText(text, format, currentYear);
    const std::optional<CalendarDate> expected = referenceParse(text, format, currentYear);
    if (parsed.has_value() != expected.has_value())
        fail(parsed ? "accepted a text the rules refuse" : "refused a text the rules accept", text, format,
             currentYear);

    bool raised = false;
    try {
        const CalendarDate converted = convertDateText(text, format, currentYear);
        if (!parsed || !(converted == *parsed))
            fail("convertDateText disagrees with parseDateText", text, format, currentYear);
    } catch (const DateConversionError&) {
        raised = true;
    }
    if (raised == parsed.has_value())
        fail("convertDateText raised for an accepted text or kept quiet for a refused one", text, format,
             currentYear);

    if (!parsed)
        return 0;
    const CalendarDate date = *parsed;
    if (!(date == *expected))
        fail("accepted as another date than the rules give", text, format, currentYear);
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > monthLength(date.year, date.month))
        fail("accepted a date that does not exist", text, format, currentYear);

    const std::string layout = formatDateText(date, format);
    if (layout != fullLayout(date, format))
        fail("full layout is not two-digit day and month and four-digit year", text, format, currentYear);
    const std::optional<CalendarDate> again = parseDateText(layout, format, currentYear);
    if (!again || !(*again == date))
        fail("the full layout of an accepted date does not read back as that date", text, format, currentYear);
    return 0;
}
