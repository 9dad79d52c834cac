#include "system/SystemDateFormat.h"

#include <QDate>
#include <QTest>

using namespace numiva;

Q_DECLARE_METATYPE(numiva::DateOrder)

class TestSystemDateFormat : public QObject {
    Q_OBJECT
private slots:
    void fromPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QString>("separator");

        const auto DMY = DateOrder::DayMonthYear;
        const auto MDY = DateOrder::MonthDayYear;
        const auto YMD = DateOrder::YearMonthDay;

        QTest::newRow("Russian") << "dd.MM.yyyy" << DMY << ".";
        QTest::newRow("two-digit year") << "dd.MM.yy" << DMY << ".";
        QTest::newRow("US") << "M/d/yy" << MDY << "/";
        QTest::newRow("US four-digit year") << "MM/dd/yyyy" << MDY << "/";
        QTest::newRow("ISO") << "yyyy-MM-dd" << YMD << "-";
        QTest::newRow("year first, short fields") << "yyyy/M/d" << YMD << "/";
        QTest::newRow("British") << "dd/MM/yyyy" << DMY << "/";
        // Separator followed by a blank: the separator is the one visible character.
        QTest::newRow("dot and blank") << "d. M. yyyy" << DMY << ".";
        QTest::newRow("year first, dot and blank") << "yyyy. MM. dd." << YMD << ".";
        // Invisible direction marks around the separator do not count.
        QTest::newRow("direction mark") << QStringLiteral("d\u200F/M\u200F/yyyy") << DMY << "/";
        // A separator outside ASCII comes back as UTF-8.
        QTest::newRow("middle dot") << QStringLiteral("dd\u00B7MM\u00B7yyyy") << DMY << QStringLiteral("\u00B7");
        // Quoted text: letters in it are no fields, its characters can be the separator.
        QTest::newRow("quoted text after the date") << "d.M.yyyy 'г.'" << DMY << ".";
        QTest::newRow("quoted text before the date") << "'day' MM-dd-yyyy" << MDY << "-";
        QTest::newRow("quoted separator") << "dd'/'MM'/'yyyy" << DMY << "/";
        QTest::newRow("quoted letters between fields") << "d 'de' MMMM 'de' yyyy" << DMY << "/";
        // No visible separator: the platform's usual one.
        QTest::newRow("blank only") << "dd MM yyyy" << DMY << "/";
        QTest::newRow("no separator") << "yyyyMMdd" << YMD << "/";
        // A field missing: day first.
        QTest::newRow("no year") << "MM/dd" << DMY << "/";
    }

    void fromPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(DateOrder, order);
        QFETCH(QString, separator);

        const DateFormat format = dateFormatFromPattern(pattern);
        QCOMPARE(format.order, order);
        QCOMPARE(QString::fromStdString(format.separator), separator);
    }

    void systemFormatHasOneVisibleSeparator()
    {
        const QString separator = QString::fromStdString(systemDateFormat().separator);
        QCOMPARE(separator.toUcs4().size(), 1);
        QVERIFY(!separator.at(0).isSpace());
        QVERIFY(!separator.at(0).isLetterOrNumber());
    }

    void currentYearOverride()
    {
        setCurrentYearOverride(1999);
        QCOMPARE(currentYear(), 1999);
        setCurrentYearOverride(std::nullopt);
        QCOMPARE(currentYear(), QDate::currentDate().year());
    }
};

QTEST_GUILESS_MAIN(TestSystemDateFormat)
#include "tst_systemdateformat.moc"
