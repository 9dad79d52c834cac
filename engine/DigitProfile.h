#pragma once
// The digit profile of a birth date text: how often each digit 1 to 9 occurs among the digits of
// the text and of its digit sums.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numiva {

// Nine counters, for the digits 1 to 9.
struct DigitCounts {
    std::array<int, 9> counts{};

    int operator[](int digit) const { return counts[static_cast<std::size_t>(digit - 1)]; }
    int& operator[](int digit) { return counts[static_cast<std::size_t>(digit - 1)]; }
    friend bool operator==(const DigitCounts&, const DigitCounts&) = default;
};

// Hands every entry of WorkingDigits, in order, to append(int):
//  1. each digit '1'..'9' of the text (every other character, '0' included, is skipped);
//  2. each digit '1'..'9' of the first sum (the sum of those digits) written in decimal;
//  3. the first sum reduced to a single digit by repeated digit sums; this entry comes even when
//     the first sum already had one digit, and is 0 when the first sum is 0.
template <class Append>
void collectWorkingDigits(std::string_view dateText, Append&& append)
{
    std::int64_t firstSum = 0;  // wide enough for any text that fits in memory
    for (char c : dateText) {
        if (c >= '1' && c <= '9') {
            append(c - '0');
            firstSum += c - '0';
        }
    }
    std::string sumText = std::to_string(firstSum);
    for (char c : sumText) {
        if (c >= '1' && c <= '9')
            append(c - '0');
    }
    while (sumText.size() > 1) {
        std::int64_t sum = 0;
        for (char c : sumText)
            sum += c - '0';
        sumText = std::to_string(sum);
    }
    append(sumText[0] - '0');
}

// The ordered list of working digits of a date text.
std::vector<int> workingDigits(std::string_view dateText);

// Counts the entries 1..9 of WorkingDigits. Every text, empty or not, yields nine counters.
DigitCounts digitProfile(std::string_view dateText);

}  // namespace numiva
