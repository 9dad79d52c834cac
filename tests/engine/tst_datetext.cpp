#include "engine/DateText.h"

#include <QTest>

using namespace numiva;

Q_DECLARE_METATYPE(numiva::DateOrder)

namespace {
constexpr auto DMY = DateOrder::DayMonthYear;
constexpr auto MDY = DateOrder::MonthDayYear;
constexpr auto YMD = DateOrder::YearMonthDay;
}  // namespace

class TestDateText : public QObject {
    Q_OBJECT
private slots:
    void acceptance_data()
    {
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");

        auto ok = [](const char* name, DateOrder o, const char* sep, const char* text, int now, int y, int m, int d) {
            QTest::newRow(name) << o << QByteArray(sep) << QByteArray(text) << now << true << y << m << d;
        };
        auto refused = [](const char* name, DateOrder o, const char* sep, const char* text, int now = 2025) {
            QTest::newRow(name) << o << QByteArray(sep) << QByteArray(text) << now << false << 0 << 0 << 0;
        };

        ok("full DMY", DMY, ".", "25.12.1985", 2025, 1985, 12, 25);
        ok("full MDY", MDY, "/", "12/25/1985", 2025, 1985, 12, 25);
        ok("full YMD", YMD, "-", "1985-12-25", 2025, 1985, 12, 25);
        ok("no leading zeros", DMY, ".", "5.3.1980", 2025, 1980, 3, 5);

        // Two-digit years fall in the hundred years beginning 50 years before the current year.
        ok("80 in 2025", DMY, ".", "01.01.80", 2025, 1980, 1, 1);
        ok("70 in 2025", DMY, ".", "01.01.70", 2025, 2070, 1, 1);
        ok("05 in 2025", DMY, ".", "01.01.05", 2025, 2005, 1, 1);
        ok("75 in 2025", DMY, ".", "01.01.75", 2025, 1975, 1, 1);
        ok("75 in 2026", DMY, ".", "01.01.75", 2026, 2075, 1, 1);
        ok("one digit year", DMY, ".", "01.01.5", 2025, 2005, 1, 1);
        ok("two-digit year YMD", YMD, "/", "85/12/25", 2025, 1985, 12, 25);
        ok("three digits taken as is", DMY, ".", "01.01.080", 2025, 80, 1, 1);
        ok("year 0080 taken as is", DMY, ".", "01.01.0080", 2025, 80, 1, 1);

        // Masked field: unfilled positions hold blanks.
        ok("blank year positions", DMY, ".", "25.12.85  ", 2025, 1985, 12, 25);
        ok("blank day position", DMY, ".", " 5.12.1985", 2025, 1985, 12, 5);
        ok("blanks around numbers", DMY, ".", " 5 . 3 .1980 ", 2025, 1980, 3, 5);
        ok("trailing separator", DMY, ".", "25.12.1985.", 2025, 1985, 12, 25);
        ok("trailing separator and blanks", DMY, ".", "25.12.1985.  ", 2025, 1985, 12, 25);

        // Two numbers: the current year.
        ok("two numbers DMY", DMY, ".", "25.12", 2025, 2025, 12, 25);
        ok("two numbers MDY", MDY, "/", "12/25", 2025, 2025, 12, 25);
        ok("two numbers YMD is month-day", YMD, "-", "12-25", 2025, 2025, 12, 25);
        ok("29 Feb in a leap current year", DMY, ".", "29.02", 2024, 2024, 2, 29);

        ok("leap day 2000", DMY, ".", "29.02.2000", 2025, 2000, 2, 29);
        ok("largest date", DMY, ".", "31.12.9999", 2025, 9999, 12, 31);
        ok("smallest date", DMY, ".", "01.01.0001", 2025, 1, 1, 1);
        ok("multi-byte separator", DMY, "\xe2\x80\xa4", "25\xe2\x80\xa4" "12\xe2\x80\xa4" "1985", 2025, 1985, 12, 25);

        refused("31 Feb", DMY, ".", "31.02.1985");
        refused("29 Feb 1900", DMY, ".", "29.02.1900");
        refused("29 Feb in a common current year", DMY, ".", "29.02", 2025);
        refused("month 13", DMY, ".", "01.13.1985");
        refused("day 0", DMY, ".", "00.12.1985");
        refused("year 0", DMY, ".", "01.01.0000");
        refused("year 10000", DMY, ".", "01.01.10000");
        refused("empty", DMY, ".", "");
        refused("mask only", DMY, ".", "  .  .    ");
        refused("blank first number", DMY, ".", "  .12.1985");
        refused("separator then nothing", DMY, ".", "25.12.");
        refused("fourth number", DMY, ".", "25.12.1985.1");
        refused("two trailing separators", DMY, ".", "25.12.1985..");
        refused("wrong separator", DMY, ".", "25/12/1985");
        refused("letters", DMY, ".", "25.12.1985г");
        refused("blank inside a number", DMY, ".", "2 5.12.1985");
        refused("one number", DMY, ".", "25");
        refused("MDY with day first", MDY, "/", "25/12/1985");
        // Reading stops once 1000 is reached, so a longer run of digits leaves a digit behind.
        refused("digits past 1000", DMY, ".", "25.12.19850");
        refused("sign", DMY, ".", "-1.12.1985");
    }
    void acceptance()
    {
        QFETCH(DateOrder, order);
        QFETCH(QByteArray, separator);
        QFETCH(QByteArray, text);
        QFETCH(int, currentYear);
        QFETCH(bool, accepted);

        const auto date = parseDateText(text.toStdString(), {order, separator.toStdString()}, currentYear);
        QCOMPARE(date.has_value(), accepted);
        if (accepted) {
            QFETCH(int, year);
            QFETCH(int, month);
            QFETCH(int, day);
            QCOMPARE(date->year, year);
            QCOMPARE(date->month, month);
            QCOMPARE(date->day, day);
        }
    }

    void fullLayout_data()
    {
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("DMY") << DMY << QByteArray(".") << QByteArray("05.03.0080") << QByteArray("DD.MM.YYYY");
        QTest::newRow("MDY") << MDY << QByteArray("/") << QByteArray("03/05/0080") << QByteArray("MM/DD/YYYY");
        QTest::newRow("YMD") << YMD << QByteArray("-") << QByteArray("0080-03-05") << QByteArray("YYYY-MM-DD");
    }
    void fullLayout()
    {
        QFETCH(DateOrder, order);
        QFETCH(QByteArray, separator);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        const DateFormat format{order, separator.toStdString()};
        QCOMPARE(QByteArray::fromStdString(formatDateText({80, 3, 5}, format)), text);
        QCOMPARE(QByteArray::fromStdString(dateLayoutPattern(format)), pattern);
        // The full layout reads back as the same date, even for years below 100.
        QCOMPARE(parseDateText(text.toStdString(), format, 2025), std::optional<CalendarDate>({80, 3, 5}));
    }

    void conversionErrorNamesTheText()
    {
        QVERIFY_THROWS_EXCEPTION(DateConversionError, convertDateText("1.1.1.1", {}, 2025));
        QCOMPARE(convertDateText("1.1.2001", {}, 2025), CalendarDate({2001, 1, 1}));
    }
};

QTEST_APPLESS_MAIN(TestDateText)
#include "tst_datetext.moc"
