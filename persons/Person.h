#pragma once
// A person as a value: the name and the birth date text exactly as the date field showed it.
//
// The register itself keeps the two apart, as the list control works: the name is the entry's text
// and the date lives in the entry's own TPersoneDate record. A Person is the copy of both that
// leaves the register (the ticked entries for the report builder), so that its users need not know
// the list control.

#include <QString>

namespace numiva {

struct Person {
    QString name;
    QString dateText;

    friend bool operator==(const Person&, const Person&) = default;
};

}  // namespace numiva
