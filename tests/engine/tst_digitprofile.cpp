#include "engine/DigitProfile.h"

#include <QTest>

using namespace numiva;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

std::vector<int> counters(std::initializer_list<int> nine)
{
    return std::vector<int>(nine);
}

std::vector<int> toVector(const DigitCounts& c)
{
    return {c.counts.begin(), c.counts.end()};
}

}  // namespace

class TestDigitProfile : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::vector<int>>("working");
        QTest::addColumn<std::vector<int>>("counts");
        QTest::newRow("25.12.1985") << QByteArray("25.12.1985") << std::vector<int>{2, 5, 1, 2, 1, 9, 8, 5, 3, 3, 6}
                                    << counters({2, 2, 2, 0, 2, 1, 0, 1, 1});
        QTest::newRow("01.01.2000") << QByteArray("01.01.2000") << std::vector<int>{1, 1, 2, 4, 4}
                                    << counters({2, 1, 0, 2, 0, 0, 0, 0, 0});
        QTest::newRow("19.09.1999") << QByteArray("19.09.1999") << std::vector<int>{1, 9, 9, 1, 9, 9, 9, 4, 7, 2}
                                    << counters({2, 1, 0, 1, 0, 0, 1, 0, 5});
        QTest::newRow("10.10.2010") << QByteArray("10.10.2010") << std::vector<int>{1, 1, 2, 1, 5, 5}
                                    << counters({3, 1, 0, 0, 2, 0, 0, 0, 0});
        QTest::newRow("11.11.1111") << QByteArray("11.11.1111") << std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 8, 8}
                                    << counters({8, 0, 0, 0, 0, 0, 0, 2, 0});
        // A first sum of 0 appends a 0 that is never counted.
        QTest::newRow("empty") << QByteArray("") << std::vector<int>{0} << counters({0, 0, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("00.00.0000") << QByteArray("00.00.0000") << std::vector<int>{0}
                                    << counters({0, 0, 0, 0, 0, 0, 0, 0, 0});
        // A first sum that reduces in several steps: 99999999 -> 72 -> 9.
        QTest::newRow("99.99.9999") << QByteArray("99.99.9999")
                                    << std::vector<int>{9, 9, 9, 9, 9, 9, 9, 9, 7, 2, 9}
                                    << counters({0, 1, 0, 0, 0, 0, 1, 0, 9});
    }
    void workedExamples()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::vector<int>, working);
        QFETCH(std::vector<int>, counts);
        QCOMPARE(workingDigits(text.toStdString()), working);
        QCOMPARE(toVector(digitProfile(text.toStdString())), counts);
    }

    // Leading zeros, the separator and the order of the parts make no difference.
    void layoutDoesNotMatter_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("day-first dots") << QByteArray("05.03.1980");
        QTest::newRow("no leading zeros") << QByteArray("5.3.1980");
        QTest::newRow("year-first dashes") << QByteArray("1980-03-05");
        QTest::newRow("month-first slashes") << QByteArray("03/05/1980");
        QTest::newRow("blanks and letters") << QByteArray(" 5 x 3 y 1980 ");
    }
    void layoutDoesNotMatter()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(toVector(digitProfile(text.toStdString())), counters({1, 1, 1, 0, 1, 1, 0, 2, 1}));
    }

    // Bytes of UTF-8 text (e.g. Cyrillic letters) are never taken for digits.
    void nonAsciiBytesAreSkipped()
    {
        const std::string text = "25.12.1985 г. \xd0\xb3\xd0\xbe\xd0\xb4";
        QCOMPARE(digitProfile(text), digitProfile("25.12.1985"));
    }
};

QTEST_APPLESS_MAIN(TestDigitProfile)
#include "tst_digitprofile.moc"
