#pragma once
// Russian nouns after a number: the one rule of their three forms, for every count the program
// writes ("1 год", "2 года", "5 лет", "11 лет", "21 год", "1023 байта").

#include <string>
#include <string_view>

namespace numiva {

enum class RussianPluralForm {
    One,   // 1, 21, 101 … (not 11, 111): "год", "байт"
    Few,   // 2–4, 22–24 … (not 12–14): "года", "байта"
    Many,  // 0, 5–20, 25–30, 11–14 after any hundred: "лет", "байт"
};

// The form a noun takes after n (the sign does not matter).
RussianPluralForm russianPluralForm(long long n);

// The word of the three that goes after n.
std::string_view russianPlural(long long n, std::string_view one, std::string_view few, std::string_view many);

// n and its word: "2 года". The words are UTF-8.
std::string russianCount(long long n, std::string_view one, std::string_view few, std::string_view many);

}  // namespace numiva
