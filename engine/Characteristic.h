#pragma once
// The characteristic text: one fixed Russian sentence per digit, chosen by the level of its
// counter, and the nine counters handed to the profile chart.

#include "engine/DigitProfile.h"

#include <array>
#include <string>
#include <string_view>

namespace numiva {

// Receives the nine counters the way the profile chart is loaded: first every series is cleared,
// index 0 to 8, then each series gets one value (series index = digit - 1).
class ProfileChartSink {
public:
    virtual ~ProfileChartSink() = default;
    virtual void clearSeries(int seriesIndex) = 0;
    virtual void addValue(int seriesIndex, double value) = 0;
};

struct DigitCharacteristic {
    std::string_view title;                 // name of the characteristic (bar series title)
    std::array<std::string_view, 4> level;  // sentences for the levels 1, 2, 3 and 4 or more
};

// The nine characteristics, for the digits 1 to 9.
const std::array<DigitCharacteristic, 9>& characteristicTable();

// Said of a strong digit 1 (counter above 1) when the digit 2 is missing.
std::string_view extraLeaderSentence();

// The sentence for a counter: none for 0, the level's sentence for 1 to 3, the fourth one above.
std::string_view sentenceFor(int digit, int counter);

// Composes the characteristic text (UTF-8, sentences simply joined, each ending with ". ")
// and, when a sink is given, loads the nine counters into it in chart order.
std::string characteristicText(const DigitCounts& counts, ProfileChartSink* sink = nullptr);

// Appends the text to out instead of returning it (no allocation when out has room).
void appendCharacteristicText(const DigitCounts& counts, std::string& out, ProfileChartSink* sink = nullptr);

}  // namespace numiva
