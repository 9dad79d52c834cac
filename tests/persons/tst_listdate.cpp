/*
 * Tests the date readers behind the person list, using Qt Test data-driven cases. readListDate
 * reads one CSV cell under a slash order and a reference year. readVCardBirthday reads a vCard
 * BDAY value. slashEvidence reports what a single slash-separated cell says about the column's
 * order. listFileDateText writes a date back out. shown turns each reading into y-m-d text, and
 * problem text is matched by substring, so each row pins only the part of the reason it names.
 */
#include "persons/ListDate.h"

#include <QTest>

using namespace numiva;

namespace {

// "" when there is no date.
QString shown(const DateReading& reading)
{
    // An absent date becomes an empty string, the same value the data rows use for "none", so an
    // expected refusal compares equal.
    if (!reading.date)
        return QString();
    // Fields are not zero-padded: a day of 5 and a month of 3 in 1985 give 1985-3-5, which is why
    // the expected columns write one-digit months and days.
    return QStringLiteral("%1-%2-%3").arg(reading.date->year).arg(reading.date->month).arg(reading.date->day);
}

}  // namespace

class TestListDate : public QObject {
    Q_OBJECT
private slots:
    void csvDates_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("date");     // y-m-d, "" for none
        QTest::addColumn<QString>("problem");  // part of the reason
        QTest::newRow("ДД.ММ.ГГГГ") << "25.12.1985" << "1985-12-25" << "";
        QTest::newRow("Д.М.ГГГГ") << "5.3.1985" << "1985-3-5" << "";
        QTest::newRow("ISO") << "1985-12-25" << "1985-12-25" << "";
        QTest::newRow("ISO with one digit") << "1985-3-5" << "1985-3-5" << "";
        QTest::newRow("blanks around") << "  25.12.1985 " << "1985-12-25" << "";
        QTest::newRow("29 February of a leap year") << "29.02.2000" << "2000-2-29" << "";
        QTest::newRow("first day") << "01.01.0001" << "1-1-1" << "";
        QTest::newRow("last day") << "31.12.9999" << "9999-12-31" << "";
        // The full reason quotes the cell in guillemets after the kind of fault; this row checks
        // the quoted part, and the rows below check only the kind.
        QTest::newRow("29 February of 1900") << "29.02.1900" << "" << "нет такой даты: «29.02.1900»";
        QTest::newRow("31 February") << "31.02.1985" << "" << "нет такой даты";
        QTest::newRow("month 13") << "01.13.1985" << "" << "нет такой даты";
        QTest::newRow("day 0") << "00.01.1985" << "" << "нет такой даты";
        // Year 0000 and the fixed value 1000-01-01 are well-formed but mark an unknown date, so
        // each gets its own reason instead of the no-such-date one.
        QTest::newRow("year 0: a year not known") << "01.01.0000" << "" << "без года";
        QTest::newRow("1000-01-01: a date not filled") << "1000-01-01" << "" << "дата-заглушка";
        QTest::newRow("Outlook's empty date") << "0/0/00" << "" << "нет даты рождения";
        QTest::newRow("ISO 30 February") << "2001-02-30" << "" << "нет такой даты";
        // Two-digit years are placed against the reference year 2025 given below: 85 gives 1985,
        // 11 gives 2011 and 25 gives 2025, while 26, one past the reference, falls back a century
        // to 1926.
        QTest::newRow("two-digit year, as a spreadsheet writes it back") << "25.12.85" << "1985-12-25" << "";
        QTest::newRow("two-digit year of this century") << "01.02.11" << "2011-2-1" << "";
        QTest::newRow("two-digit year of this year") << "01.02.25" << "2025-2-1" << "";
        QTest::newRow("two-digit year after this year") << "01.02.26" << "1926-2-1" << "";
        QTest::newRow("three-digit year") << "25.12.985" << "" << "не распознана";
        QTest::newRow("no year") << "25.12" << "" << "не распознана";
        QTest::newRow("slashes, day first") << "25/12/1985" << "1985-12-25" << "";
        // Under SlashOrder::DayFirst the ambiguous 12/08 reads as day 12, month 8, and 12/31 fails
        // because 31 cannot be a month; monthFirstSlashes reads the same cells the other way.
        QTest::newRow("slashes, ambiguous") << "12/08/1968" << "1968-8-12" << "";
        QTest::newRow("slashes, month first in a day-first column") << "12/31/1968" << "" << "нет такой даты";
        QTest::newRow("ISO with slashes") << "1985/12/25" << "1985-12-25" << "";
        QTest::newRow("day-month-year with dashes") << "25-12-1985" << "1985-12-25" << "";
        QTest::newRow("words") << "вчера" << "" << "дата не распознана (нужно ДД.ММ.ГГГГ или ГГГГ-ММ-ДД): «вчера»";
        // A time is dropped only when a blank or T separates it from the date and it is shaped as
        // a time; words after the date, or a time glued to the year, make the whole cell
        // unreadable.
        QTest::newRow("time after it") << "25.12.1985 10:00" << "1985-12-25" << "";
        QTest::newRow("spreadsheet time") << "08.12.1968 0:00" << "1968-12-8" << "";
        QTest::newRow("database time, two-digit year") << "12/08/68 00:00:00" << "1968-8-12" << "";
        QTest::newRow("ISO with T and Z") << "1968-12-08T00:00:00Z" << "1968-12-8" << "";
        QTest::newRow("ISO with fraction and offset") << "1968-12-08T10:30:00.000+03:00" << "1968-12-8" << "";
        QTest::newRow("twelve-hour time") << "12/8/1968 1:30 PM" << "1968-8-12" << "";
        QTest::newRow("time that is no time") << "25.12.1985 вечером" << "" << "не распознана";
        QTest::newRow("time without a blank") << "25.12.198510:00" << "" << "не распознана";
        QTest::newRow("empty") << "" << "" << "нет даты рождения";
        QTest::newRow("blanks") << "   " << "" << "нет даты рождения";
        // The reason quotes at most 40 characters of the cell and marks the cut with an ellipsis,
        // so a 200-character cell cannot flood the message.
        QTest::newRow("long text is cut in the reason") << QString(200, u'x') << "" << QStringLiteral("«") + QString(40, u'x') + QStringLiteral("…»");
        QTest::newRow("digits overflowing") << "99999999999999999999.1.1985" << "" << "не распознана";
    }
    void csvDates()
    {
        QFETCH(QString, cell);
        QFETCH(QString, date);
        QFETCH(QString, problem);
        // Every row uses day-first slashes and reference year 2025, so the two-digit-year rows
        // above depend on that year.
        const DateReading reading = readListDate(cell, {SlashOrder::DayFirst, 2025});
        QCOMPARE(shown(reading), date);
        if (problem.isEmpty())
            QVERIFY2(reading.problem().isEmpty(), qPrintable(reading.problem()));
        else
            QVERIFY2(reading.problem().contains(problem), qPrintable(reading.problem()));
    }

    // The same cells in a column whose dates put the month first.
    void monthFirstSlashes_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("date");
        QTest::newRow("US order with time") << "12/31/1968 00:00:00" << "1968-12-31";
        // With month-first order, 12/08/68 is month 12, day 8, and 31/12 gives no date because 31
        // is no month; dotted cells stay day-first whatever the slash order.
        QTest::newRow("ambiguous") << "12/08/68" << "1968-12-8";
        QTest::newRow("dots stay day first") << "12.08.1968" << "1968-8-12";
        QTest::newRow("day above 12 first is no date") << "31/12/1968" << "";
    }
    void monthFirstSlashes()
    {
        QFETCH(QString, cell);
        QFETCH(QString, date);
        QCOMPARE(shown(readListDate(cell, {SlashOrder::MonthFirst, 2025})), date);
    }

    // slashDate is set for day/month/year slash cells only, not for dotted or year-first ones.
    // dayFirst or monthFirst is set only when a part above 12 settles the order, so both stay
    // false for an ambiguous cell.
    void slashEvidenceOfCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("slash");
        QTest::addColumn<bool>("dayFirst");
        QTest::addColumn<bool>("monthFirst");
        QTest::newRow("day above 12 first") << "25/12/1985" << true << true << false;
        QTest::newRow("day above 12 second") << "12/25/1985 0:00" << true << false << true;
        QTest::newRow("ambiguous") << "12/08/68" << true << false << false;
        QTest::newRow("dots") << "25.12.1985" << false << false << false;
        QTest::newRow("ISO with slashes") << "1985/12/25" << false << false << false;
    }
    void slashEvidenceOfCells()
    {
        QFETCH(QString, cell);
        QFETCH(bool, slash);
        QFETCH(bool, dayFirst);
        QFETCH(bool, monthFirst);
        const SlashEvidence evidence = slashEvidence(cell);
        QCOMPARE(evidence.slashDate, slash);
        QCOMPARE(evidence.dayFirst, dayFirst);
        QCOMPARE(evidence.monthFirst, monthFirst);
    }

    // Only full dates are taken, in basic or extended form, with any time and zone after T
    // ignored. A missing year, written as a leading -- or as 0000, has its own reason. Partial
    // dates, one-digit fields and dotted dates are unreadable.
    void vcardBirthdays_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("problem");
        QTest::newRow("3.0 extended") << "1985-12-25" << "1985-12-25" << "";
        QTest::newRow("basic") << "19851225" << "1985-12-25" << "";
        QTest::newRow("with time and zone") << "1985-12-25T00:00:00Z" << "1985-12-25" << "";
        QTest::newRow("basic with time") << "19851225T103000" << "1985-12-25" << "";
        QTest::newRow("basic with offset") << "19851225T1030+0300" << "1985-12-25" << "";
        QTest::newRow("blanks") << " 19851225 " << "1985-12-25" << "";
        QTest::newRow("no year, basic") << "--0315" << "" << "без года: «--0315»";
        QTest::newRow("no year, extended") << "--03-15" << "" << "без года";
        QTest::newRow("year and month only") << "1985-12" << "" << "не распознан";
        QTest::newRow("year only") << "1985" << "" << "не распознан";
        QTest::newRow("no such day") << "19850230" << "" << "нет такой даты: «19850230»";
        QTest::newRow("year 0000 for a year not known") << "0000-03-15" << "" << "без года";
        QTest::newRow("one-digit month") << "1985-1-05" << "" << "не распознан";
        QTest::newRow("dotted") << "25.12.1985" << "" << "не распознан";
        QTest::newRow("empty") << "" << "" << "нет дня рождения";
    }
    void vcardBirthdays()
    {
        QFETCH(QString, value);
        QFETCH(QString, date);
        QFETCH(QString, problem);
        const DateReading reading = readVCardBirthday(value);
        QCOMPARE(shown(reading), date);
        if (problem.isEmpty())
            QVERIFY(reading.problem().isEmpty());
        else
            QVERIFY2(reading.problem().contains(problem), qPrintable(reading.problem()));
    }

    // Output is zero-padded to two-digit day and month and a four-digit year, so the brace values
    // {7, 12, 31} in year, month, day order give 31.12.0007.
    void fileDateText()
    {
        QCOMPARE(listFileDateText({1985, 3, 5}), QStringLiteral("05.03.1985"));
        QCOMPARE(listFileDateText({7, 12, 31}), QStringLiteral("31.12.0007"));
    }
};

// Builds main without a GUI application; the moc include supplies the Q_OBJECT code for a class
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestListDate)
#include "tst_listdate.moc"
