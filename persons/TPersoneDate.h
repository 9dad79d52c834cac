#pragma once

#include <QString>

namespace numiva {

// The record attached to each person entry: the birth date as the date field showed it.
class TPersoneDate {
public:
    QString DateText;
};

}  // namespace numiva
