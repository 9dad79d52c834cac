#include "persons/ListDate.h"

#include <QTest>

using namespace numiva;

namespace {

// "" when there is no date.
QString shown(const DateReading& reading)
{
    if (!reading.date)
        return QString();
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
        QTest::newRow("29 February of 1900") << "29.02.1900" << "" << "нет такой даты: «29.02.1900»";
        QTest::newRow("31 February") << "31.02.1985" << "" << "нет такой даты";
        QTest::newRow("month 13") << "01.13.1985" << "" << "нет такой даты";
        QTest::newRow("day 0") << "00.01.1985" << "" << "нет такой даты";
        QTest::newRow("year 0") << "01.01.0000" << "" << "нет такой даты";
        QTest::newRow("ISO 30 February") << "2001-02-30" << "" << "нет такой даты";
        QTest::newRow("two-digit year") << "25.12.85" << "" << "год из двух цифр";
        QTest::newRow("three-digit year") << "25.12.985" << "" << "не распознана";
        QTest::newRow("no year") << "25.12" << "" << "не распознана";
        QTest::newRow("slashes") << "25/12/1985" << "" << "не распознана";
        QTest::newRow("words") << "вчера" << "" << "дата «вчера» не распознана";
        QTest::newRow("time after it") << "25.12.1985 10:00" << "" << "не распознана";
        QTest::newRow("empty") << "" << "" << "нет даты рождения";
        QTest::newRow("blanks") << "   " << "" << "нет даты рождения";
        QTest::newRow("long text is cut in the reason") << QString(200, u'x') << "" << QStringLiteral("«") + QString(40, u'x') + QStringLiteral("…»");
        QTest::newRow("digits overflowing") << "99999999999999999999.1.1985" << "" << "не распознана";
    }
    void csvDates()
    {
        QFETCH(QString, cell);
        QFETCH(QString, date);
        QFETCH(QString, problem);
        const DateReading reading = readListDate(cell);
        QCOMPARE(shown(reading), date);
        if (problem.isEmpty())
            QVERIFY(reading.problem.isEmpty());
        else
            QVERIFY2(reading.problem.contains(problem), qPrintable(reading.problem));
    }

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
            QVERIFY(reading.problem.isEmpty());
        else
            QVERIFY2(reading.problem.contains(problem), qPrintable(reading.problem));
    }

    void fileDateText()
    {
        QCOMPARE(listFileDateText({1985, 3, 5}), QStringLiteral("05.03.1985"));
        QCOMPARE(listFileDateText({7, 12, 31}), QStringLiteral("31.12.0007"));
    }
};

QTEST_GUILESS_MAIN(TestListDate)
#include "tst_listdate.moc"
