#pragma once
// Which columns of a CSV list hold the name, the birth date and the tick, from the first records of
// the file: as this program saves it, as spreadsheets, mail clients, phones and databases export
// contacts.
//
// Titles are compared with letter case, "ё"/"е", blanks, "_", "-" and "." ignored, so
// "ДатаРождения", "Дата_рождения", "birth_date", "BirthDate", "Date of Birth" and "Д.Р." all name
// the birth date.
//  - The name: a whole-name column ("Имя" of this program's list, "ФИО", "Name", "Display Name",
//    "Full Name") wins when its cell is filled; otherwise the name is put together from its parts:
//    "Фамилия Имя Отчество" in this order (as Russian lists write names; "Имя" is then the first
//    name), "First Name Middle Name Last Name" (also "Given Name", "Additional Name", "Family Name",
//    "Surname").
//  - The date: a date column ("Дата рождения", "Birthday", "DOB" ...), or a birthday split into
//    year, month and day columns ("Birth Year", "Birth Month", "Birth Day"; "Год рождения", "Месяц
//    рождения", "День рождения"; "Birth Day" and "День рождения" are the day only when the year and
//    month have columns of their own). When no title names it, the date column is the one whose
//    filled cells mostly read as dates.
//  - The tick: a column the header names ("Отмечена" ...); in a file without a header, a column
//    whose filled cells are all tick values. No other column ticks anybody.
//
// The first record is a header when it names one of these columns by title, or when its cells are
// all titles (filled, with a letter, none a date or a number) and its would-be date is not a date.
// Without a header and without a date column by content, the columns are name, date, tick as this
// program writes them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace numiva {

struct CsvColumns {
    bool header = false;
    QStringList titles;  // the header's cells (empty without a header)

    int fullName = -1;                             // a whole-name column
    int lastName = -1, firstName = -1, middleName = -1;  // name parts
    bool familyFirst = true;                       // parts put together as "Фамилия Имя Отчество"

    int date = -1;                    // one date column
    int year = -1, month = -1, day = -1;  // a birthday split into columns
    bool dateByContent = false;       // the date column was found by its cells, not by a title

    int tick = -1;

    bool hasName() const { return fullName >= 0 || lastName >= 0 || firstName >= 0 || middleName >= 0; }
    bool hasDate() const { return date >= 0 || (year >= 0 && month >= 0 && day >= 0); }

    // The person's name from a record.
    QString name(const QStringList& fields) const;
    // The birth date cell of a record; a split birthday as ДД.ММ.ГГГГ (empty when all parts are
    // empty; a missing year gives "ДД.ММ." which reads as no year).
    QString dateCell(const QStringList& fields, bool* noYear = nullptr) const;

    // How the columns were understood, for the summary ("имя — «Фамилия» «Имя» «Отчество», дата
    // рождения — «ДатаРождения»"). Empty without a header.
    QString description() const;
};

// A title as compared: case folded, "ё" as "е", without blanks, "_", "-" and ".".
QString normalizedTitle(QStringView title);

// The columns of a file from its first records (the first one may be a header).
CsvColumns inferCsvColumns(const QList<QStringList>& firstRecords);

// The titles of the header row the list file is saved with.
QString listNameTitle();  // "Имя"
QString listDateTitle();  // "Дата рождения"
QString listTickTitle();  // "Отмечена"

}  // namespace numiva
