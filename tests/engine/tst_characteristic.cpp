#include "engine/Characteristic.h"

#include <QTest>

#include <vector>

using namespace numiva;

namespace {

// Records what the profile chart receives, in order.
class RecordingSink : public ProfileChartSink {
public:
    std::vector<std::string> calls;
    void clearSeries(int index) override { calls.push_back("clear " + std::to_string(index)); }
    void addValue(int index, double value) override
    {
        calls.push_back("add " + std::to_string(index) + " " + std::to_string(static_cast<int>(value)));
    }
};

DigitCounts makeCounts(std::initializer_list<int> nine)
{
    DigitCounts c;
    int digit = 1;
    for (int v : nine)
        c[digit++] = v;
    return c;
}

QString text(const DigitCounts& counts)
{
    return QString::fromStdString(characteristicText(counts));
}

}  // namespace

class TestCharacteristic : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data()
    {
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("25.12.1985")
            << QByteArray("25.12.1985")
            << QStringLiteral("Личность достаточно неординарная, сильная, харизматичная и волевая. "
                              "Данная личность способна достаточно часто учитывать людей, находящихся рядом с нею. "
                              "Достаточно часто данная личность находит признание у других людей. "
                              "Присущи достаточно ярко выраженные сексуальность, обаяние, мужественность "
                              "(женственность). "
                              "Коммуникабельность. "
                              "Слегка выраженные практичность и способность ради намеченной цели не поступаться "
                              "ничем. "
                              "Ум и интеллект. ");
        // Digit 1 above 1 and no digit 2: the extra sentence follows the sentence of digit 1.
        QTest::newRow("11.11.1111") << QByteArray("11.11.1111")
                                    << QStringLiteral("Несомненный лидер. "
                                                      "Сильная, давящая и имеющая диктаторские способности личность. "
                                                      "Достаточно выраженная практичность и способность ради "
                                                      "намеченной цели не поступаться ничем. ");
        QTest::newRow("all zero") << QByteArray("00.00.0000") << QString();
    }
    void workedExamples()
    {
        QFETCH(QByteArray, date);
        QFETCH(QString, expected);
        QCOMPARE(text(digitProfile(date.toStdString())), expected);
    }

    void levels_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("1") << 1 << QStringLiteral("Коммуникабельность. ");
        QTest::newRow("2") << 2 << QStringLiteral("Достаточно хорошая коммуникабельность. ");
        QTest::newRow("3") << 3 << QStringLiteral("Высокая коммуникабельность. ");
        QTest::newRow("4") << 4 << QStringLiteral("Очень высокая коммуникабельность. ");
        QTest::newRow("5") << 5 << QStringLiteral("Очень высокая коммуникабельность. ");
        QTest::newRow("8") << 8 << QStringLiteral("Очень высокая коммуникабельность. ");
    }
    void levels()
    {
        QFETCH(int, counter);
        QFETCH(QString, sentence);
        QCOMPARE(text(makeCounts({0, 0, 0, 0, 0, counter, 0, 0, 0})), sentence);
    }

    void extraSentenceRule_data()
    {
        QTest::addColumn<int>("ones");
        QTest::addColumn<int>("twos");
        QTest::addColumn<bool>("extra");
        QTest::newRow("one 1, no 2") << 1 << 0 << false;
        QTest::newRow("two 1, no 2") << 2 << 0 << true;
        QTest::newRow("five 1, no 2") << 5 << 0 << true;
        QTest::newRow("two 1, one 2") << 2 << 1 << false;
    }
    void extraSentenceRule()
    {
        QFETCH(int, ones);
        QFETCH(int, twos);
        QFETCH(bool, extra);
        const QString t = text(makeCounts({ones, twos, 0, 0, 0, 0, 0, 0, 1}));
        const QString extraSentence = QString::fromUtf8(extraLeaderSentence().data(),
                                                         qsizetype(extraLeaderSentence().size()));
        QCOMPARE(t.contains(extraSentence), extra);
        if (extra) {
            // Directly after digit 1's sentence, before everything of digit 2 and above.
            QVERIFY(t.startsWith(QString::fromUtf8(sentenceFor(1, ones).data()) + extraSentence));
        }
    }

    // Each digit's sentence comes before the sentences of every higher digit; the text ends with a blank.
    void orderAndEnding()
    {
        const DigitCounts all = makeCounts({1, 2, 3, 4, 1, 2, 3, 4, 1});
        const QString t = text(all);
        qsizetype last = -1;
        for (int digit = 1; digit <= 9; ++digit) {
            const qsizetype at = t.indexOf(QString::fromUtf8(sentenceFor(digit, all[digit]).data()));
            QVERIFY2(at > last, qPrintable(QString("digit %1").arg(digit)));
            last = at;
        }
        QVERIFY(t.endsWith(QLatin1String(". ")));
    }

    // The whole sentence table and the nine titles, written out word for word as the program must show them.
    void sentenceTable_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("level");  // 4 stands for "4 or more"
        QTest::addColumn<QString>("sentence");
        QTest::newRow("1/1") << 1 << 1 << QStringLiteral("Слегка неординарная, сильная, харизматичная и волевая личность. ");
        QTest::newRow("1/2") << 1 << 2 << QStringLiteral("Личность достаточно неординарная, сильная, харизматичная и волевая. ");
        QTest::newRow("1/3") << 1 << 3 << QStringLiteral("Личность весьма неординарная, сильная, харизматичная и волевая. ");
        QTest::newRow("1/4+") << 1 << 4 << QStringLiteral("Несомненный лидер. ");
        QTest::newRow("2/1") << 2 << 1 << QStringLiteral("Данная личность способна иногда учитывать людей, находящихся рядом с нею. ");
        QTest::newRow("2/2") << 2 << 2 << QStringLiteral("Данная личность способна достаточно часто учитывать людей, находящихся рядом с нею. ");
        QTest::newRow("2/3") << 2 << 3 << QStringLiteral("Данная личность способна часто учитывать людей, находящихся рядом с нею. ");
        QTest::newRow("2/4+") << 2 << 4 << QStringLiteral("Данная личность способна очень часто учитывать людей, находящихся рядом с нею. ");
        QTest::newRow("3/1") << 3 << 1 << QStringLiteral("Данная личность находит признание у других людей. ");
        QTest::newRow("3/2") << 3 << 2 << QStringLiteral("Достаточно часто данная личность находит признание у других людей. ");
        QTest::newRow("3/3") << 3 << 3 << QStringLiteral("Часто данная личность находит признание у других людей. ");
        QTest::newRow("3/4+") << 3 << 4 << QStringLiteral("Очень часто данная личность находит признание у других людей. ");
        QTest::newRow("4/1") << 4 << 1 << QStringLiteral("Личность хорошо стоит на ногах, ей сложно потерять равновесие. ");
        QTest::newRow("4/2") << 4 << 2 << QStringLiteral("Личность достаточно крепко стоит на ногах, ей сложно потерять равновесие. ");
        QTest::newRow("4/3") << 4 << 3 << QStringLiteral("Личность крепко стоит на ногах, ей сложно потерять равновесие. ");
        QTest::newRow("4/4+") << 4 << 4 << QStringLiteral("Личность очень крепко стоит на ногах и ей очень сложно потерять равновесие. ");
        QTest::newRow("5/1") << 5 << 1 << QStringLiteral("Слегка выраженные сексуальность, обаяние, мужественность (женственность). ");
        QTest::newRow("5/2") << 5 << 2 << QStringLiteral("Присущи достаточно ярко выраженные сексуальность, обаяние, мужественность (женственность). ");
        QTest::newRow("5/3") << 5 << 3 << QStringLiteral("Присущи ярко выраженные сексуальность, обаяние, мужественность (женственность). ");
        QTest::newRow("5/4+") << 5 << 4 << QStringLiteral("Присущи очень ярко выраженные сексуальность, обаяние, мужественность (женственность). ");
        QTest::newRow("6/1") << 6 << 1 << QStringLiteral("Коммуникабельность. ");
        QTest::newRow("6/2") << 6 << 2 << QStringLiteral("Достаточно хорошая коммуникабельность. ");
        QTest::newRow("6/3") << 6 << 3 << QStringLiteral("Высокая коммуникабельность. ");
        QTest::newRow("6/4+") << 6 << 4 << QStringLiteral("Очень высокая коммуникабельность. ");
        QTest::newRow("7/1") << 7 << 1 << QStringLiteral("У данной личности есть талант, развиты интуиция и способность предчувствовать. ");
        QTest::newRow("7/2") << 7 << 2 << QStringLiteral("У данной личности есть достаточно выраженный талант, хорошо развиты интуиция и способность предчувствовать. ");
        QTest::newRow("7/3") << 7 << 3 << QStringLiteral("У данной личности есть ярко выраженный талант, прекрасно развиты интуиция и способность предчувствовать. ");
        QTest::newRow("7/4+") << 7 << 4 << QStringLiteral("У данной личности есть данные самим Богом талант, интуиция и способность предчувствовать. ");
        QTest::newRow("8/1") << 8 << 1 << QStringLiteral("Слегка выраженные практичность и способность ради намеченной цели не поступаться ничем. ");
        QTest::newRow("8/2") << 8 << 2 << QStringLiteral("Достаточно выраженная практичность и способность ради намеченной цели не поступаться ничем. ");
        QTest::newRow("8/3") << 8 << 3 << QStringLiteral("Высокая практичность и способность ради намеченной цели не поступаться ничем. ");
        QTest::newRow("8/4+") << 8 << 4 << QStringLiteral("Очень высокая практичность и способность ради намеченной цели не поступаться ничем. ");
        QTest::newRow("9/1") << 9 << 1 << QStringLiteral("Ум и интеллект. ");
        QTest::newRow("9/2") << 9 << 2 << QStringLiteral("Достаточно развитые ум и интеллект. ");
        QTest::newRow("9/3") << 9 << 3 << QStringLiteral("Высокие ум и интеллект. ");
        QTest::newRow("9/4+") << 9 << 4 << QStringLiteral("Очень высокие ум и интеллект. ");
    }
    void sentenceTable()
    {
        QFETCH(int, digit);
        QFETCH(int, level);
        QFETCH(QString, sentence);
        const std::string_view chosen = sentenceFor(digit, level);
        QCOMPARE(QString::fromUtf8(chosen.data(), qsizetype(chosen.size())), sentence);
        // The same sentence through the composed text: the digit alone at that level (a strong
        // digit 1 without a digit 2 brings the extra sentence after it, see extraSentence).
        DigitCounts counts;
        counts[digit] = level;
        const QString composed = text(counts);
        if (digit == 1 && level > 1)
            QVERIFY2(composed.startsWith(sentence) && composed.size() > sentence.size(), qPrintable(composed));
        else
            QCOMPARE(composed, sentence);
    }

    void extraSentence()
    {
        const QString extra = QStringLiteral("Сильная, давящая и имеющая диктаторские способности личность. ");
        const std::string_view sentence = extraLeaderSentence();
        QCOMPARE(QString::fromUtf8(sentence.data(), qsizetype(sentence.size())), extra);
        QCOMPARE(text(makeCounts({3, 0, 0, 0, 0, 0, 0, 0, 0})),
                 QStringLiteral("Личность весьма неординарная, сильная, харизматичная и волевая. ") + extra);
    }

    void titles_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << 1 << QStringLiteral("Сила, воля, лидерство");
        QTest::newRow("2") << 2 << QStringLiteral("Учет других людей");
        QTest::newRow("3") << 3 << QStringLiteral("Признание других людей");
        QTest::newRow("4") << 4 << QStringLiteral("Устойчивость человека в жизни");
        QTest::newRow("5") << 5 << QStringLiteral("Сексуальность, обаяние");
        QTest::newRow("6") << 6 << QStringLiteral("Коммуникабельность");
        QTest::newRow("7") << 7 << QStringLiteral("Талант, интуиция, предчувствие");
        QTest::newRow("8") << 8 << QStringLiteral("Практичность");
        QTest::newRow("9") << 9 << QStringLiteral("Ум и интелект");
    }
    void titles()
    {
        QFETCH(int, digit);
        QFETCH(QString, title);
        const std::string_view stored = characteristicTable()[std::size_t(digit - 1)].title;
        QCOMPARE(QString::fromUtf8(stored.data(), qsizetype(stored.size())), title);
    }

    void tableIsComplete()
    {
        const auto& table = characteristicTable();
        QCOMPARE(QString::fromUtf8(table[0].title.data(), qsizetype(table[0].title.size())),
                 QStringLiteral("Сила, воля, лидерство"));
        QCOMPARE(QString::fromUtf8(table[8].title.data(), qsizetype(table[8].title.size())),
                 QStringLiteral("Ум и интелект"));
        for (const auto& row : table) {
            for (std::string_view sentence : row.level)
                QVERIFY(sentence.size() > 2 && sentence.substr(sentence.size() - 2) == ". ");
        }
    }

    // The chart is cleared series by series, then loaded in digit order, zero counters included.
    void chartLoadingOrder()
    {
        RecordingSink sink;
        characteristicText(digitProfile("25.12.1985"), &sink);
        const std::vector<std::string> expected{
            "clear 0", "clear 1", "clear 2", "clear 3", "clear 4", "clear 5", "clear 6", "clear 7", "clear 8",
            "add 0 2", "add 1 2", "add 2 2", "add 3 0", "add 4 2", "add 5 1", "add 6 0", "add 7 1", "add 8 1"};
        QCOMPARE(sink.calls, expected);
    }
};

QTEST_APPLESS_MAIN(TestCharacteristic)
#include "tst_characteristic.moc"
