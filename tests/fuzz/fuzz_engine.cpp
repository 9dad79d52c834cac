// The characteristic engine on arbitrary date texts: digit profile, characteristic text with the
// chart loading, and, for texts that convert to a date, the life number with its two lines.
//
// Input: the whole input is the date text.

#include "engine/Characteristic.h"
#include "engine/DateText.h"
#include "engine/DigitProfile.h"
#include "engine/LifeGraph.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace numiva;

namespace {

std::string_view g_text;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "engine finding: %s\n  text (%zu bytes): \"%.*s\"\n", what, g_text.size(),
                 static_cast<int>(g_text.size()), g_text.data());
    std::abort();
}

void check(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

// Records what the profile chart is asked to do.
class RecordingSink : public ProfileChartSink {
public:
    struct Call {
        bool clear;
        int series;
        double value;
    };
    std::vector<Call> calls;

    void clearSeries(int seriesIndex) override { calls.push_back({true, seriesIndex, 0.0}); }
    void addValue(int seriesIndex, double value) override { calls.push_back({false, seriesIndex, value}); }
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2, code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, code = b & 0x07;
        } else {
            return false;
        }
        if (s.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            code = code << 6 | (c & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The counters worked out here independently: the digits 1 to 9 of the text, the digits 1 to 9 of
// their sum, and the digital root of that sum (none for a sum of 0).
struct Expected {
    std::array<int, 10> counts{};
    std::size_t bound = 0;  // most entries WorkingDigits can have
};

Expected expectedCounts(std::string_view text)
{
    Expected e;
    std::uint64_t sum = 0;
    std::size_t textDigits = 0;
    for (const char c : text) {
        if (c >= '1' && c <= '9') {
            ++e.counts[static_cast<std::size_t>(c - '0')];
            sum += static_cast<std::uint64_t>(c - '0');
            ++textDigits;
        }
    }
    const std::string sumText = std::to_string(sum);
    for (const char c : sumText) {
        if (c != '0')
            ++e.counts[static_cast<std::size_t>(c - '0')];
    }
    if (sum > 0)
        ++e.counts[static_cast<std::size_t>(1 + (sum - 1) % 9)];
    e.bound = textDigits + sumText.size() + 1;
    return e;
}

void checkProfileAndText(std::string_view text)
{
    const DigitCounts counts = digitProfile(text);
    const Expected expected = expectedCounts(text);
    std::size_t total = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        check(counts[digit] >= 0, "negative counter");
        check(static_cast<std::size_t>(counts[digit]) <= expected.bound, "a counter exceeds the bound");
        check(counts[digit] == expected.counts[static_cast<std::size_t>(digit)], "counter differs from the digits");
        total += static_cast<std::size_t>(counts[digit]);
    }
    check(total <= expected.bound, "the counters together exceed the bound");

    const std::vector<int> working = workingDigits(text);
    check(working.size() <= expected.bound, "WorkingDigits exceeds the bound");
    std::size_t counted = 0;
    for (const int entry : working) {
        check(entry >= 0 && entry <= 9, "WorkingDigits holds a non-digit");
        counted += entry > 0 ? 1 : 0;
    }
    check(counted == total, "counters do not count the entries 1 to 9 of WorkingDigits");

    RecordingSink sink;
    const std::string characteristic = characteristicText(counts, &sink);
    check(validUtf8(characteristic), "characteristic text is not valid UTF-8");
    check(characteristic.empty() == (total == 0), "characteristic text empty although a counter is set, or not");
    check(characteristic.empty() || characteristic.back() == ' ', "characteristic text does not end with a blank");
    const bool extra = counts[1] > 1 && counts[2] == 0;
    check((characteristic.find(extraLeaderSentence()) != std::string::npos) == extra,
          "extra sentence present without a strong 1 and a missing 2, or missing with them");

    check(sink.calls.size() == 18, "the chart is not cleared and loaded series by series");
    for (int i = 0; i < 9; ++i) {
        const auto& clear = sink.calls[static_cast<std::size_t>(i)];
        check(clear.clear && clear.series == i, "the nine series are not cleared first, index 0 to 8");
        const auto& add = sink.calls[static_cast<std::size_t>(9 + i)];
        check(!add.clear && add.series == i, "the nine values do not follow, index 0 to 8");
        check(add.value == counts[i + 1], "a bar value differs from its counter");
    }

    std::string appended = "x";
    appendCharacteristicText(counts, appended);
    check(appended == "x" + characteristic, "appending gives another text");
}

void checkLifeGraph(std::string_view text, const DateFormat& format, int currentYear)
{
    const std::optional<CalendarDate> date = parseDateText(text, format, currentYear);
    if (!date) {
        bool raised = false;
        try {
            (void)lifeNumber(text, format, currentYear);
        } catch (const DateConversionError&) {
            raised = true;
        }
        check(raised, "life number of a text that does not convert");
        return;
    }
    const std::string number = lifeNumber(text, format, currentYear);
    check(number == lifeNumber(*date), "life number of the text and of its date differ");
    check(!number.empty() && number.size() <= 8, "life number is empty or has more than 8 digits");
    check(number.front() != '0', "life number has a leading zero");
    int sum = 0;
    for (const char c : number) {
        check(c >= '0' && c <= '9', "life number holds a non-digit");
        sum += c - '0';
    }
    std::string dm = std::to_string(date->day);
    if (date->month < 10)
        dm += '0';
    dm += std::to_string(date->month);
    check(number == std::to_string(static_cast<long long>(date->year) * std::stoll(dm)),
          "life number is not year times day-and-month");

    const std::size_t n = number.size();
    const std::vector<double> life = liveGraphArray(number);
    const std::vector<double> level = levelGraphArray(number);
    check(life.size() == n + 1 && level.size() == n + 1, "the lines do not have N + 1 points");
    check(life[0] == 0.0, "the life line does not start at 0");
    const double average = static_cast<double>(sum) / static_cast<double>(n);
    check(lifeLevel(number) == average, "the level is not the average of the digits");
    for (std::size_t i = 0; i <= n; ++i) {
        if (i > 0)
            check(life[i] == number[i - 1] - '0', "a life point is not its digit");
        check(level[i] == average, "a level point is not the average");
    }
    std::vector<double> filled(n + 1, -1.0);
    fillLifeGraphArray(number, filled);
    check(filled == life, "filling in place gives another life line");
    fillLevelGraphArray(number, filled);
    check(filled == level, "filling in place gives another level line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    g_text = text;
    checkProfileAndText(text);
    for (const char* separator : {".", "/", "-"}) {
        for (const DateOrder order : {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay})
            checkLifeGraph(text, DateFormat{order, separator}, 2025);
    }
    return 0;
}
