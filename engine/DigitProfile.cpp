#include "engine/DigitProfile.h"

namespace numiva {

std::vector<int> workingDigits(std::string_view dateText)
{
    std::vector<int> digits;
    collectWorkingDigits(dateText, [&digits](int d) { digits.push_back(d); });
    return digits;
}

DigitCounts digitProfile(std::string_view dateText)
{
    DigitCounts result;
    collectWorkingDigits(dateText, [&result](int d) {
        if (d > 0 && d < 10)
            ++result[d];
    });
    return result;
}

}  // namespace numiva
