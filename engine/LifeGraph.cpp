#include "engine/LifeGraph.h"

#include <cassert>

namespace numiva {

std::string lifeNumber(const CalendarDate& date)
{
    // The day's digits followed by the month written with two digits: day * 100 + month.
    const long long dm = static_cast<long long>(date.day) * 100 + date.month;
    return std::to_string(static_cast<long long>(date.year) * dm);
}

std::string lifeNumber(std::string_view dateText, const DateFormat& format, int currentYear)
{
    return lifeNumber(convertDateText(dateText, format, currentYear));
}

void fillLifeGraphArray(std::string_view lifeNumber, std::span<double> values)
{
    assert(values.size() == lifeNumber.size() + 1);
    values[0] = 0.0;
    for (std::size_t i = 0; i < lifeNumber.size(); ++i)
        values[i + 1] = lifeNumber[i] - '0';
}

double lifeLevel(std::string_view lifeNumber)
{
    if (lifeNumber.empty())
        return 0.0;
    int sum = 0;
    for (char c : lifeNumber)
        sum += c - '0';
    return static_cast<double>(sum) / static_cast<double>(lifeNumber.size());
}

void fillLevelGraphArray(std::string_view lifeNumber, std::span<double> values)
{
    assert(values.size() == lifeNumber.size() + 1);
    const double level = lifeLevel(lifeNumber);
    for (double& v : values)
        v = level;
}

std::vector<double> liveGraphArray(std::string_view lifeNumber)
{
    std::vector<double> values(lifeNumber.size() + 1);
    fillLifeGraphArray(lifeNumber, values);
    return values;
}

std::vector<double> levelGraphArray(std::string_view lifeNumber)
{
    std::vector<double> values(lifeNumber.size() + 1);
    fillLevelGraphArray(lifeNumber, values);
    return values;
}

}  // namespace numiva
