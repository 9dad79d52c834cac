#pragma once
// Checks shared by the list-file fuzz targets: every person an import gives is one the add-person
// dialog could have added (a name within the limit, unique, a date the field accepts), and the list
// saved and opened again is the same list.

#include "engine/DateText.h"
#include "persons/CsvWriter.h"
#include "persons/ListFileImport.h"
#include "persons/PersonName.h"

#include <QSet>

#include <cstdio>
#include <cstdlib>

namespace numiva::fuzz {

[[noreturn]] inline void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "list file finding: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

inline void checkImport(const ListFileImport& result, const DateFormat& format, int currentYear, bool vcard)
{
    if (!result.ok() && !result.entries.isEmpty())
        fail("a failed import gives persons", result.failure);
    if (result.ok() && result.entries.isEmpty())
        fail("an import without persons is not a failure");
    if (result.issues.shown().size() > ImportIssues::kShown || result.issues.notShown() < 0)
        fail("remarks beyond the shown limit");

    QSet<QString> keys;
    for (const TPersoneDate& entry : result.entries) {
        if (!personNameIsVisible(entry.name) || personNameLength(entry.name) > kPersonNameMaxLength)
            fail("name out of limits", entry.name);
        if (cleanedPersonName(entry.name) != entry.name)
            fail("name not cleaned", entry.name);
        const QString key = personNameKey(entry.name);
        if (keys.contains(key))
            fail("name twice", entry.name);
        keys.insert(key);
        if (!parseDateText(entry.DateText.toStdString(), format, currentYear))
            fail("date the field refuses", entry.DateText);
        if (vcard && entry.ticked)
            fail("a contact came ticked", entry.name);
    }

    if (!result.ok())
        return;
    // Saved and opened again: the same list.
    const QByteArray saved = listFileCsv(result.entries, format, currentYear);
    const ListFileImport back = importListData(saved, ListFileKind::Csv, format, currentYear);
    if (!back.ok())
        fail("the saved list does not open", back.failure);
    if (back.issues.total() != 0)
        fail("the saved list opens with remarks", back.issues.text());
    if (back.entries != result.entries)
        fail("the saved list opens different");
}

}  // namespace numiva::fuzz
