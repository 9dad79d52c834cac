#pragma once
// A person as the list, the list files and the report know it: the name as the list shows it, the
// birth date text exactly as the date field showed it (DateText keeps the name the designs give
// the entry's record) and the tick.

#include <QString>

namespace numiva {

struct TPersoneDate {
    QString name;
    QString DateText;
    bool ticked = false;

    friend bool operator==(const TPersoneDate&, const TPersoneDate&) = default;
};

}  // namespace numiva
