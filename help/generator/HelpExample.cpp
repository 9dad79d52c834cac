#include "engine/Characteristic.h"
#include "engine/DateText.h"
#include "engine/DigitProfile.h"
#include "engine/LifeGraph.h"
#include "HelpExample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

namespace numiva::help {

namespace {

// The example is told for a date text in the Russian layout.
const DateFormat kExampleFormat{DateOrder::DayMonthYear, "."};
// Only a two-digit year would need the current year; the example date has four digits.
constexpr int kAnyCurrentYear = 2000;

void mismatch(const std::string& what)
{
    throw HelpPageError("the worked example no longer matches the engine: " + what);
}

std::string span(const std::string& key, const std::string& html)
{
    return "<span class=\"v\" data-k=\"" + key + "\">" + html + "</span>";
}

std::string cell(const std::string& tag, const std::string& key, const std::string& html, bool centred = true)
{
    return "<" + tag + (centred ? " class=\"n\" align=\"center\"" : "") + " data-k=\"" + key + "\">" + html + "</" + tag
           + ">";
}

std::string joined(const std::vector<int>& values, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += separator;
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<int> digitsOf(std::string_view text, bool withZeros)
{
    std::vector<int> digits;
    for (char c : text) {
        if (c >= '1' && c <= '9')
            digits.push_back(c - '0');
        else if (c == '0' && withZeros)
            digits.push_back(0);
    }
    return digits;
}

int sum(const std::vector<int>& values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

// "= 6", "= 4,5" for exact values; "≈ 4,57" otherwise (two decimals, Russian decimal comma).
std::string levelText(double level)
{
    const double hundredths = std::round(level * 100.0);
    const bool exact = std::fabs(level * 100.0 - hundredths) < 1e-9;
    const long long h = std::llround(hundredths);
    std::string text = std::to_string(h / 100);
    const int fraction = static_cast<int>(h % 100);
    if (fraction != 0) {
        text += ',';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0 || !exact)
            text += static_cast<char>('0' + fraction % 10);
    }
    return (exact ? "= " : "≈ ") + text;
}

std::string integerText(double value)
{
    return std::to_string(std::llround(value));
}

const std::array<const char*, 8> kOrdinals{"первая", "вторая", "третья", "четвёртая",
                                           "пятая",  "шестая", "седьмая", "восьмая"};

const char* kTable = "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n";

}  // namespace

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

PageValues workedExampleValues(std::string_view dateText)
{
    PageValues v;
    const CalendarDate date = convertDateText(dateText, kExampleFormat, kAnyCurrentYear);
    v["date"] = span("date", escapeHtml(dateText));

    // Step 1: the working digits, told as three groups.
    const std::vector<int> dateDigits = digitsOf(dateText, false);
    const int firstSum = sum(dateDigits);
    const std::string firstSumText = std::to_string(firstSum);
    const std::vector<int> sumDigits = digitsOf(firstSumText, false);
    std::string reduction;
    std::string reduced = firstSumText;
    if (reduced.size() == 1)
        reduction = "первая сумма уже состоит из одной цифры, " + reduced;
    while (reduced.size() > 1) {
        const std::vector<int> digits = digitsOf(reduced, true);
        reduced = std::to_string(sum(digits));
        if (!reduction.empty())
            reduction += ", ";
        reduction += joined(digits, " + ") + " = " + reduced;
    }
    const int finalDigit = reduced[0] - '0';

    std::vector<int> told = dateDigits;
    told.insert(told.end(), sumDigits.begin(), sumDigits.end());
    told.push_back(finalDigit);
    const std::vector<int> working = workingDigits(dateText);
    if (working != told)
        mismatch("working digits " + joined(working, " ") + ", the page tells " + joined(told, " "));

    v["date.digits"] = span("date.digits", joined(dateDigits, ", "));
    v["sum.expr"] = span("sum.expr", joined(dateDigits, " + "));
    v["sum"] = span("sum", firstSumText);
    v["sum.digits"] = span("sum.digits", joined(sumDigits, ", "));
    v["reduction"] = span("reduction", reduction);
    v["final"] = span("final", std::to_string(finalDigit));
    v["working"] = span("working", joined(working, ", "));

    // Step 2: the counters.
    const DigitCounts counts = digitProfile(dateText);
    for (int digit = 1; digit <= 9; ++digit) {
        const auto occurrences = std::count(working.begin(), working.end(), digit);
        if (counts[digit] != occurrences)
            mismatch("the counter of " + std::to_string(digit) + " is " + std::to_string(counts[digit])
                     + ", the working digits hold it " + std::to_string(occurrences) + " times");
    }
    std::string counters = kTable;
    counters += "<tr><th>Цифра</th>";
    for (int digit = 1; digit <= 9; ++digit)
        counters += cell("th", "digit." + std::to_string(digit), std::to_string(digit));
    counters += "</tr>\n<tr><th>Счётчик</th>";
    for (int digit = 1; digit <= 9; ++digit)
        counters += cell("td", "count." + std::to_string(digit), std::to_string(counts[digit]));
    counters += "</tr>\n</table>";
    v["counters"] = counters;

    // Step 3: one sentence per digit, and the extra one after digit 1.
    std::string told3;
    std::string sentences = kTable;
    sentences += "<tr><th>Цифра</th><th>Характеристика</th><th>Счётчик</th><th>Предложение</th></tr>\n";
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string d = std::to_string(digit);
        const std::string_view sentence = sentenceFor(digit, counts[digit]);
        told3 += sentence;
        sentences += "<tr>" + cell("td", "digit." + d, d)
                     + "<td>" + escapeHtml(characteristicTable()[static_cast<std::size_t>(digit - 1)].title) + "</td>"
                     + cell("td", "count." + d, std::to_string(counts[digit]))
                     + cell("td", "sentence." + d, sentence.empty() ? "—" : escapeHtml(sentence), false) + "</tr>\n";
        if (digit == 1 && counts[1] > 1 && counts[2] == 0) {
            told3 += extraLeaderSentence();
            sentences += "<tr><td></td><td colspan=\"2\">дополнительное предложение</td>"
                         + cell("td", "sentence.extra", escapeHtml(extraLeaderSentence()), false) + "</tr>\n";
        }
    }
    sentences += "</table>";
    const std::string text = characteristicText(counts);
    if (text != told3)
        mismatch("the characteristic text is \"" + text + "\", the page tells \"" + told3 + "\"");
    v["sentences"] = sentences;
    v["text"] = span("text", escapeHtml(text));

    // Step 4: the life number.
    const std::string dmText = std::to_string(date.day) + (date.month < 10 ? "0" : "") + std::to_string(date.month);
    const std::string life = lifeNumber(date);
    if (std::to_string(static_cast<long long>(date.year) * std::atoll(dmText.c_str())) != life)
        mismatch("the life number is " + life + ", the page tells " + std::to_string(date.year) + " x " + dmText);
    v["day"] = span("day", std::to_string(date.day));
    v["month"] = span("month", (date.month < 10 ? "0" : "") + std::to_string(date.month));
    v["year"] = span("year", std::to_string(date.year));
    v["dm"] = span("dm", dmText);
    v["life"] = span("life", life);

    // Step 5: the points of both lines.
    const std::vector<int> lifeDigits = digitsOf(life, true);
    const std::vector<double> lifeLine = liveGraphArray(life);
    const std::vector<double> levelLine = levelGraphArray(life);
    if (lifeLine.size() != lifeDigits.size() + 1 || levelLine.size() != lifeLine.size())
        mismatch("the lines have " + std::to_string(lifeLine.size()) + " points for " + std::to_string(lifeDigits.size())
                 + " digits");
    if (lifeDigits.size() > kOrdinals.size())
        mismatch("the life number " + life + " has more digits than the page can name");
    std::string points = kTable;
    points += "<tr><th>Годы жизни</th><th>Жизненный уровень</th><th>Откуда</th></tr>\n";
    for (std::size_t i = 0; i < lifeLine.size(); ++i) {
        const double expected = i == 0 ? 0.0 : lifeDigits[i - 1];
        if (lifeLine[i] != expected)
            mismatch("point " + std::to_string(i) + " of the life line lies at " + integerText(lifeLine[i]));
        const std::string n = std::to_string(i);
        points += "<tr>" + cell("td", "x." + n, integerText(lifeGraphX(static_cast<int>(i))))
                  + cell("td", "y." + n, integerText(lifeLine[i]))
                  + "<td>" + (i == 0 ? std::string("начальная точка") : std::string(kOrdinals[i - 1]) + " цифра жизненного числа")
                  + "</td></tr>\n";
    }
    points += "</table>";
    v["points"] = points;

    const int lifeSum = sum(lifeDigits);
    const double level = lifeLevel(life);
    if (std::fabs(level - static_cast<double>(lifeSum) / static_cast<double>(lifeDigits.size())) > 1e-12)
        mismatch("the level is " + std::to_string(level));
    for (double value : levelLine) {
        if (value != level)
            mismatch("the level line is not flat");
    }
    v["life.expr"] = span("life.expr", joined(lifeDigits, " + "));
    v["life.sum"] = span("life.sum", std::to_string(lifeSum));
    v["life.count"] = span("life.count", std::to_string(lifeDigits.size()));
    v["level"] = span("level", levelText(level));
    v["level.to"] = span("level.to", integerText(lifeGraphX(static_cast<int>(lifeDigits.size()))));
    return v;
}

PageValues referenceValues()
{
    PageValues v;
    // DM is the life number of the year 1.
    for (auto [day, month] : {std::pair{5, 3}, std::pair{25, 12}, std::pair{1, 12}}) {
        const std::string key = "dm." + std::to_string(day) + "." + std::to_string(month);
        v[key] = span(key, lifeNumber(CalendarDate{1, month, day}));
    }
    std::string_view extra = extraLeaderSentence();
    while (!extra.empty() && extra.back() == ' ')
        extra.remove_suffix(1);
    // The page quotes the sentence and puts the full stop after the closing quote.
    if (!extra.empty() && extra.back() == '.')
        extra.remove_suffix(1);
    v["extra.sentence"] = escapeHtml(extra);

    static const std::array<const char*, 4> levels{"1", "2", "3", "4 и больше"};
    std::string table = kTable;
    table += "<tr><th>Счётчик</th><th>Предложение</th></tr>\n";
    for (int digit = 1; digit <= 9; ++digit) {
        const DigitCharacteristic& c = characteristicTable()[static_cast<std::size_t>(digit - 1)];
        table += "<tr><th colspan=\"2\" id=\"d" + std::to_string(digit) + "\">Цифра " + std::to_string(digit) + " — «"
                 + escapeHtml(c.title) + "»</th></tr>\n";
        for (std::size_t level = 0; level < 4; ++level)
            table += "<tr><td class=\"n\" align=\"center\">" + std::string(levels[level]) + "</td><td>" + escapeHtml(c.level[level])
                     + "</td></tr>\n";
        if (digit == 1)
            table += "<tr><td>больше 1, а цифры 2 нет</td><td>дополнительно после предложения цифры 1: "
                     + escapeHtml(extraLeaderSentence()) + "</td></tr>\n";
    }
    table += "</table>";
    v["sentence.table"] = table;
    return v;
}

std::string fillTemplate(std::string_view pageTemplate, const PageValues& values, std::string_view fileName)
{
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = pageTemplate.find("{{", at);
        out.append(pageTemplate.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
        if (open == std::string_view::npos)
            break;
        const auto line = [&] {
            return std::to_string(1 + std::count(pageTemplate.begin(), pageTemplate.begin() + static_cast<long>(open), '\n'));
        };
        const std::size_t close = pageTemplate.find("}}", open + 2);
        if (close == std::string_view::npos)
            throw HelpPageError(std::string(fileName) + ":" + line() + ": \"{{\" without \"}}\"");
        const std::string key(pageTemplate.substr(open + 2, close - open - 2));
        const auto found = values.find(key);
        if (found == values.end())
            throw HelpPageError(std::string(fileName) + ":" + line() + ": unknown value {{" + key + "}}");
        out += found->second;
        at = close + 2;
    }
    return out;
}

}  // namespace numiva::help
