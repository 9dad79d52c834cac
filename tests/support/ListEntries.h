#pragma once
// Person list entries in tests: one line each, "name|date|tick" (tick 1 or 0), to compare lists
// as text.

#include "persons/TPersoneDate.h"

#include <QList>
#include <QStringList>

namespace numiva::test {

inline QStringList describe(const QList<TPersoneDate>& entries)
{
    QStringList out;
    for (const TPersoneDate& entry : entries)
        out.append(entry.name + u'|' + entry.DateText + u'|' + (entry.ticked ? u'1' : u'0'));
    return out;
}

}  // namespace numiva::test
