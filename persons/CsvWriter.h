#pragma once
// The person list as this program saves it: CSV as spreadsheets read it. UTF-8 with a byte order
// mark, ';' between fields, CRLF at the end of every row, the header row "Имя;Дата рождения;
// Отмечена", then one row per person in list order: the name, the birth date as ДД.ММ.ГГГГ and
// the tick as 1 or 0. A field is quoted (RFC 4180, quotes doubled) when it holds the separator, a
// quote or a line break, or begins or ends with a blank, so spreadsheets keep it as it is; a name
// that a spreadsheet would take for a formula is written after an apostrophe (CsvListLayout.h).

#include "engine/DateText.h"
#include "persons/TPersoneDate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace numiva {

// The file's bytes. Each entry's date text is read under format (the register's date texts are in
// the user's layout); one that does not convert is written as it is.
QByteArray listFileCsv(const QList<TPersoneDate>& entries, const DateFormat& format, int currentYear);

// A field as written between separators.
QString csvField(QStringView text, QChar separator = u';');

}  // namespace numiva
