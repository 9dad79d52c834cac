#pragma once
// The user's short date format as the date field and the date-text engine need it: the order of
// day, month and year, and the date separator. Read from the system locale's short date pattern.

#include "engine/DateText.h"

#include <QString>

#include <optional>

namespace numiva {

// Derives order and separator from a Qt date pattern such as "dd.MM.yyyy", "M/d/yy" or
// "yyyy-MM-dd".
//  - Order: by where the first day (d), month (M) and year (y) letters stand; quoted text does not
//    count. A pattern that lacks one of the three fields gives day, month, year.
//  - Separator: one character, as the platform's date separator always is: the first character
//    between the first and the second field that is neither a letter, a digit, a blank nor an invisible
//    direction mark ("d. M. yyyy" gives "."). Quoted literals count as characters. When the fields
//    are separated only by blanks or not at all, the separator is "/".
// The separator is returned in UTF-8.
DateFormat dateFormatFromPattern(const QString& qtPattern);

// The user's short date format: on Windows the user locale's short date pattern (LOCALE_SSHORTDATE)
// for the order and its date separator (LOCALE_SDATE); elsewhere the system locale's short date
// pattern (QLocale::system()) for both.
DateFormat systemDateFormat();

// The current year for completing and placing short years; the override when one is set.
int currentYear();

// Fixes the year currentYear() gives (tests); std::nullopt goes back to the clock.
void setCurrentYearOverride(std::optional<int> year);

}  // namespace numiva
