#pragma once
// The cells of a CSV person list: the name written so that spreadsheets keep it as text, and the
// tick. Which column holds what is CsvColumns.h.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace numiva {

// A name as the list file writes it. A spreadsheet takes a cell that begins with "=", "+", "-" or
// "@" for a formula and would run it (a name from a stranger's contact card among them), so such
// a name is written after an apostrophe, which spreadsheets show as text; a name that begins with
// an apostrophe before one of those gets one more. unguardedListName takes it off again, so every
// name reads back as it was.
QString guardedListName(QStringView name);
QString unguardedListName(QStringView cell);

// The tick of a cell: "1", "0" and empty as the list is saved, also "да"/"нет", "true"/"false",
// "истина"/"ложь", "yes"/"no" (a spreadsheet's logical values); nothing for anything else.
std::optional<bool> readListTick(QStringView cell);

}  // namespace numiva
