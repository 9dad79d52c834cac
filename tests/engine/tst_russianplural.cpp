// The three forms of a Russian noun after a number.

#include "engine/RussianPlural.h"

#include <QTest>

#include <climits>
#include <string>

using namespace numiva;

class TestRussianPlural : public QObject {
    Q_OBJECT
private slots:
    void forms_data()
    {
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("0") << 0LL << "0 лет" << "0 байт";
        QTest::newRow("1") << 1LL << "1 год" << "1 байт";
        QTest::newRow("2") << 2LL << "2 года" << "2 байта";
        QTest::newRow("4") << 4LL << "4 года" << "4 байта";
        QTest::newRow("5") << 5LL << "5 лет" << "5 байт";
        QTest::newRow("11") << 11LL << "11 лет" << "11 байт";
        QTest::newRow("12") << 12LL << "12 лет" << "12 байт";
        QTest::newRow("14") << 14LL << "14 лет" << "14 байт";
        QTest::newRow("21") << 21LL << "21 год" << "21 байт";
        QTest::newRow("22") << 22LL << "22 года" << "22 байта";
        QTest::newRow("80") << 80LL << "80 лет" << "80 байт";
        QTest::newRow("101") << 101LL << "101 год" << "101 байт";
        QTest::newRow("111") << 111LL << "111 лет" << "111 байт";
        QTest::newRow("112") << 112LL << "112 лет" << "112 байт";
        QTest::newRow("1023") << 1023LL << "1023 года" << "1023 байта";
        QTest::newRow("1011") << 1011LL << "1011 лет" << "1011 байт";
        QTest::newRow("-1") << -1LL << "-1 год" << "-1 байт";
        QTest::newRow("-13") << -13LL << "-13 лет" << "-13 байт";
    }

    void forms()
    {
        QFETCH(qlonglong, n);
        QFETCH(QString, years);
        QFETCH(QString, bytes);
        QCOMPARE(QString::fromStdString(russianCount(n, "год", "года", "лет")), years);
        QCOMPARE(QString::fromStdString(russianCount(n, "байт", "байта", "байт")), bytes);
    }

    // The extremes of the type: no overflow in finding the last two digits.
    void extremes()
    {
        QCOMPARE(russianPluralForm(LLONG_MIN), RussianPluralForm::Many);  // …808
        QCOMPARE(russianPluralForm(LLONG_MAX), RussianPluralForm::Many);  // …807
        QCOMPARE(russianPluralForm(LLONG_MIN + 7), RussianPluralForm::One);  // …801
    }
};

QTEST_GUILESS_MAIN(TestRussianPlural)
#include "tst_russianplural.moc"
