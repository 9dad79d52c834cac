#pragma once
// One person of a list file: the name, the birth date text as the register keeps it (the user's
// short date layout, as the add-person dialog stores it) and the tick.

#include <QString>

namespace numiva {

struct ListEntry {
    QString name;
    QString dateText;
    bool ticked = false;

    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

}  // namespace numiva
