#include "engine/LifeGraph.h"

#include <QTest>

using namespace numiva;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {
const DateFormat kDayFirst{DateOrder::DayMonthYear, "."};
}

class TestLifeGraph : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data()
    {
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QByteArray>("lifeNumber");
        QTest::addColumn<std::vector<double>>("life");
        QTest::addColumn<double>("level");
        QTest::newRow("25.12.1985") << QByteArray("25.12.1985") << QByteArray("4986320")
                                    << std::vector<double>{0, 4, 9, 8, 6, 3, 2, 0} << 32.0 / 7;
        QTest::newRow("05.03.1980") << QByteArray("05.03.1980") << QByteArray("995940")
                                    << std::vector<double>{0, 9, 9, 5, 9, 4, 0} << 6.0;
        QTest::newRow("01.01.2000") << QByteArray("01.01.2000") << QByteArray("202000")
                                    << std::vector<double>{0, 2, 0, 2, 0, 0, 0} << 4.0 / 6;
        QTest::newRow("01.12.1990") << QByteArray("01.12.1990") << QByteArray("222880")
                                    << std::vector<double>{0, 2, 2, 2, 8, 8, 0} << 22.0 / 6;
        // The largest date: eight digits, no overflow.
        QTest::newRow("31.12.9999") << QByteArray("31.12.9999") << QByteArray("31116888")
                                    << std::vector<double>{0, 3, 1, 1, 1, 6, 8, 8, 8} << 36.0 / 8;
        // A day below 10 makes DM one digit shorter: 15 March gives 1503, 5 March 503.
        QTest::newRow("15.03.1980") << QByteArray("15.03.1980") << QByteArray("2975940")
                                    << std::vector<double>{0, 2, 9, 7, 5, 9, 4, 0} << 36.0 / 7;
    }
    void workedExamples()
    {
        QFETCH(QByteArray, date);
        QFETCH(QByteArray, lifeNumber);
        QFETCH(std::vector<double>, life);
        QFETCH(double, level);

        const std::string number = numiva::lifeNumber(date.toStdString(), kDayFirst, 2025);
        QCOMPARE(QByteArray::fromStdString(number), lifeNumber);
        QCOMPARE(liveGraphArray(number), life);

        const std::vector<double> levels = levelGraphArray(number);
        QCOMPARE(levels.size(), life.size());
        for (double v : levels)
            QCOMPARE(v, level);
    }

    void pointsAreTenYearsApart()
    {
        QCOMPARE(lifeGraphX(0), 0.0);
        QCOMPARE(lifeGraphX(7), 70.0);
    }

    // The other date orders take year, month and day from their own positions.
    void otherOrders()
    {
        QCOMPARE(lifeNumber("12/25/1985", {DateOrder::MonthDayYear, "/"}, 2025), std::string("4986320"));
        QCOMPARE(lifeNumber("1985-12-25", {DateOrder::YearMonthDay, "-"}, 2025), std::string("4986320"));
    }

    void unconvertibleTextRaises()
    {
        QVERIFY_THROWS_EXCEPTION(DateConversionError, lifeNumber("31.02.1985", kDayFirst, 2025));
        try {
            lifeNumber("31.02.1985", kDayFirst, 2025);
        } catch (const DateConversionError& e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("'31.02.1985' is not a valid date"));
        }
    }
};

QTEST_APPLESS_MAIN(TestLifeGraph)
#include "tst_lifegraph.moc"
