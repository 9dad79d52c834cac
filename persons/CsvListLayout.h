#pragma once
// What the columns of a CSV person list hold. The list this program saves has the header row
// "Имя;Дата рождения;Отмечена". A first row that names its columns (these titles or the usual
// others: "ФИО", "Дата", "День рождения", "Name", "Birthday" ...; letter case, "ё" and blanks at
// the ends ignored) places name, date and tick by their titles, in any order, other columns left
// out. A first row with no title known but no digit either is a header of unknown titles. What a
// header leaves unnamed takes a column left: the name the first one, the date the first one after
// the name; a header that names no tick column has none. Without a header the columns are name,
// date and tick in this order.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace numiva {

// The titles of the header row the list file is saved with.
QString listNameTitle();  // "Имя"
QString listDateTitle();  // "Дата рождения"
QString listTickTitle();  // "Отмечена"

struct CsvListColumns {
    int name = 0;
    int date = 1;
    int tick = 2;  // -1: no tick column
};

// Whether the first record is a header row; columns set from it (or the order without one).
bool readCsvListHeader(const QStringList& firstRecord, CsvListColumns& columns);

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
