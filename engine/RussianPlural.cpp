#include "engine/RussianPlural.h"

namespace numiva {

RussianPluralForm russianPluralForm(long long n)
{
    // The last two digits of the magnitude decide; computed without negating, which would
    // overflow for the smallest long long.
    const int lastTwo = static_cast<int>(n % 100 < 0 ? -(n % 100) : n % 100);
    const int last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return RussianPluralForm::Many;
    if (last == 1)
        return RussianPluralForm::One;
    if (last >= 2 && last <= 4)
        return RussianPluralForm::Few;
    return RussianPluralForm::Many;
}

std::string_view russianPlural(long long n, std::string_view one, std::string_view few, std::string_view many)
{
    switch (russianPluralForm(n)) {
    case RussianPluralForm::One:
        return one;
    case RussianPluralForm::Few:
        return few;
    case RussianPluralForm::Many:
        break;
    }
    return many;
}

std::string russianCount(long long n, std::string_view one, std::string_view few, std::string_view many)
{
    std::string text = std::to_string(n);
    text += ' ';
    text += russianPlural(n, one, few, many);
    return text;
}

}  // namespace numiva
