#pragma once
// Birth dates as list files write them. A CSV cell holds ДД.ММ.ГГГГ, Д.М.ГГГГ or ГГГГ-ММ-ДД
// (a four-digit year, so no century is guessed); a vCard BDAY holds ГГГГ-ММ-ДД or ГГГГММДД, with or
// without a time after "T". A date is a real Gregorian date of the years 1 to 9999, as the date
// field accepts it.

#include "engine/DateText.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace numiva {

struct DateReading {
    std::optional<CalendarDate> date;
    QString problem;  // why there is no date, in Russian (empty when there is one)
};

// A date cell of a CSV list.
DateReading readListDate(QStringView text);

// The value of a vCard BDAY property. A birthday without a year ("--0315", "--03-15") is no date.
DateReading readVCardBirthday(QStringView value);

// A date as the list file writes it: ДД.ММ.ГГГГ.
QString listFileDateText(const CalendarDate& date);

}  // namespace numiva
