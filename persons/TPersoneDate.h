#pragma once

#include <QString>

// The record attached to each person entry: the birth date as the date field showed it.
class TPersoneDate {
public:
    QString DateText;
};
