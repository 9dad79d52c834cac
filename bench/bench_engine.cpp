// The whole characteristic of every valid date from 01.01.0001 to 31.12.9999 (day-first layout):
// digit profile, characteristic text and life graph (which converts the date text first).

#include "engine/Characteristic.h"
#include "engine/DateText.h"
#include "engine/DigitProfile.h"
#include "engine/LifeGraph.h"

#include <array>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace numiva;

const DateFormat kFormat{DateOrder::DayMonthYear, "."};

std::vector<std::string> allDateTexts()
{
    std::vector<std::string> texts;
    texts.reserve(3652059);
    for (int y = 1; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= daysInMonth(y, m); ++d)
                texts.push_back(formatDateText({y, m, d}, kFormat));
    return texts;
}

void BM_CharacteristicOfEveryDate(benchmark::State& state)
{
    static const std::vector<std::string> texts = allDateTexts();
    std::string text;
    text.reserve(2048);
    std::array<double, 9> life{};
    std::array<double, 9> level{};
    for (auto _ : state) {
        for (const std::string& dateText : texts) {
            const DigitCounts counts = digitProfile(dateText);
            text.clear();
            appendCharacteristicText(counts, text);
            const std::string number = lifeNumber(dateText, kFormat, 2025);
            const std::size_t n = number.size() + 1;
            fillLifeGraphArray(number, std::span(life.data(), n));
            fillLevelGraphArray(number, std::span(level.data(), n));
            benchmark::DoNotOptimize(text.data());
            benchmark::DoNotOptimize(life.data());
            benchmark::DoNotOptimize(level.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
    state.counters["ns_per_date"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<int64_t>(texts.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CharacteristicOfEveryDate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DigitProfile(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(digitProfile("25.12.1985"));
}
BENCHMARK(BM_DigitProfile);

void BM_CharacteristicText(benchmark::State& state)
{
    const DigitCounts counts = digitProfile("25.12.1985");
    std::string text;
    text.reserve(2048);
    for (auto _ : state) {
        text.clear();
        appendCharacteristicText(counts, text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CharacteristicText);

void BM_LifeNumber(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lifeNumber("25.12.1985", kFormat, 2025));
}
BENCHMARK(BM_LifeNumber);

}  // namespace

BENCHMARK_MAIN();
