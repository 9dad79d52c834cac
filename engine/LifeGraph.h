#pragma once
// The life graph of a person: the life line through the digits of LifeNumber, one point every ten
// years, and the level line at the average of those digits.

#include "engine/DateText.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numiva {

// year x DM, where DM reads the day without leading zeros followed by the two-digit month
// (5 March: 503, 25 December: 2512). At most 9999 x 3112 = 31116888.
std::string lifeNumber(const CalendarDate& date);

// Converts the date text first; raises DateConversionError when it does not convert.
std::string lifeNumber(std::string_view dateText, const DateFormat& format, int currentYear);

// The X position of point i of either line: ten years per point.
constexpr double lifeGraphX(int index)
{
    return 10.0 * index;
}

// Element 0 is 0, element i (1..N) the i-th digit of the life number. values.size() must be N + 1.
void fillLifeGraphArray(std::string_view lifeNumber, std::span<double> values);

// The average of the life number's digits (zeros count in N and add nothing).
double lifeLevel(std::string_view lifeNumber);

// Every element becomes the average. values.size() must be N + 1.
void fillLevelGraphArray(std::string_view lifeNumber, std::span<double> values);

// Convenience forms that size the array themselves.
std::vector<double> liveGraphArray(std::string_view lifeNumber);
std::vector<double> levelGraphArray(std::string_view lifeNumber);

}  // namespace numiva
