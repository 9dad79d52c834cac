#pragma once
// A person as the register keeps it and the report shows it: the name and the birth date text
// exactly as the date field showed it.

#include <QString>

namespace numiva {

struct Person {
    QString name;
    QString dateText;

    friend bool operator==(const Person&, const Person&) = default;
};

}  // namespace numiva
