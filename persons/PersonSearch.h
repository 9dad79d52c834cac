#pragma once
// What the search field above the person list finds: a person whose name contains the text, with
// letter case, «ё» against «е», the kind and number of blanks and invisible format characters not
// counting, or whose birth date text starts with the text.

#include <QString>

namespace numiva {

// The name as the search compares it: case-folded, «ё» as «е», every run of blanks of any kind one
// blank, invisible format characters left out. A search text goes through the same.
QString personSearchKey(const QString& text);

// Whether a person with the given search key of the name and date text is found by a search
// text whose key is searchKey (the text as typed is given as well, for the date).
bool personSearchMatches(const QString& nameKey, const QString& dateText, const QString& searchKey,
                         const QString& searchText);

}  // namespace numiva
