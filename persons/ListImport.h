#pragma once
// The persons a list file brings, accepted by the same rules as the add-person dialog: every name
// cleaned as the name field cleans it (PersonName.h: control and space characters as blanks, no
// direction controls, normal form C, at most 50 characters as the user sees them, a longer name
// shortened as a paste into the field is), visible (not only invisible characters) and unique
// regardless of letter case, of the kind of space and of invisible characters, among the file's
// persons and the names already taken; every date one that the date field accepts under the user's short date
// format, kept as the text the field would show. What is refused is counted with its line and
// reason; nothing of it reaches the list until the whole file has been read.

#include "engine/DateText.h"
#include "persons/ImportIssues.h"
#include "persons/ListDate.h"
#include "persons/TPersoneDate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace numiva {

class ListImport {
public:
    // More persons than this in one file are not taken (memory for a list stays within reason).
    static constexpr int kMaxPersons = 100000;

    // format and currentYear: the user's short date format and the current year, as the date field
    // uses them. takenNames: the names in the list already, when the file's persons are added to it.
    ListImport(const DateFormat& format, int currentYear, const QStringList& takenNames = {});

    // One person as the file gives it, on line (from 1).
    void add(int line, const QString& name, const DateReading& date, bool ticked);

    // A line or card that gives nobody, and why (detail: the value it is about).
    void skip(int line, const QString& name, const QString& reason, const QString& detail = QString());

    const QList<TPersoneDate>& entries() const { return entries_; }
    // The line each entry came from.
    const QList<int>& lines() const { return lines_; }
    const ImportIssues& issues() const { return issues_; }

    // Whether the file held more than kMaxPersons persons (the rest was not taken).
    bool tooMany() const { return tooMany_; }

    // The persons taken whose year was written with two digits, and the range of those years.
    int twoDigitYears() const { return twoDigitYears_; }
    int twoDigitYearFirst() const { return twoDigitFirst_; }
    int twoDigitYearLast() const { return twoDigitLast_; }

private:
    DateFormat format_;
    int currentYear_;
    QHash<QString, int> taken_;  // name key -> line in the file, 0 for a name in the list
    QList<TPersoneDate> entries_;
    QList<int> lines_;
    int twoDigitYears_ = 0;
    int twoDigitFirst_ = 0;
    int twoDigitLast_ = 0;
    ImportIssues issues_;
    bool tooMany_ = false;
};

}  // namespace numiva
