// The worked example of the help, as the built numiva.chm carries it, against the numbers worked
// out by hand for its date: a change of the engine or of the page alone makes this test fail.
// Also the other numbers the help shows, and the steps the page generator tells for dates whose
// sums take other turns.

#include "ChmArchive.h"
#include "HelpExample.h"

using namespace numiva::test;

namespace {

using Expected = QList<QPair<QString, QString>>;

// 25.12.1985, worked out by hand.
Expected expectedExample()
{
    // The marks the page must carry, in page order. A key listed twice, such as dm or life.count,
    // must appear on the page exactly twice. The digits of 25.12.1985 add to 33, and 3 + 3 gives
    // 6. Life is dm times year, 2512 × 1985 = 4986320, whose seven digits add to 32, so the level
    // is 32 / 7 ≈ 4,57 and the line runs to 7 × 10 = 70.
    Expected e = {
        {"date", "25.12.1985"},
        {"date.digits", "2, 5, 1, 2, 1, 9, 8, 5"},
        {"sum.expr", "2 + 5 + 1 + 2 + 1 + 9 + 8 + 5"},
        {"sum", "33"},
        {"sum.digits", "3, 3"},
        {"reduction", "3 + 3 = 6"},
        {"final", "6"},
        {"working", "2, 5, 1, 2, 1, 9, 8, 5, 3, 3, 6"},
        {"day", "25"},
        {"month", "12"},
        {"dm", "2512"},
        {"dm", "2512"},
        {"year", "1985"},
        {"life", "4986320"},
        {"life.expr", "4 + 9 + 8 + 6 + 3 + 2 + 0"},
        {"life.sum", "32"},
        {"life.count", "7"},
        {"life.count", "7"},
        {"level", "≈ 4,57"},
        {"level.to", "70"},
    };
    // How often each digit occurs in the working list 2, 5, 1, 2, 1, 9, 8, 5, 3, 3, 6: 1, 2, 3 and
    // 5 twice, 6, 8 and 9 once, 4 and 7 never.
    const int counts[9] = {2, 2, 2, 0, 2, 1, 0, 1, 1};
    // The sentence each digit's count picks; a dash stands where the count is zero.
    const char* sentences[9] = {
        "Личность достаточно неординарная, сильная, харизматичная и волевая.",
        "Данная личность способна достаточно часто учитывать людей, находящихся рядом с нею.",
        "Достаточно часто данная личность находит признание у других людей.",
        "—",
        "Присущи достаточно ярко выраженные сексуальность, обаяние, мужественность (женственность).",
        "Коммуникабельность.",
        "—",
        "Слегка выраженные практичность и способность ради намеченной цели не поступаться ничем.",
        "Ум и интеллект.",
    };
    QString text;
    // For each digit this adds its row in both tables and its sentence; the running text gathers
    // only the sentences of digits that occur, each followed by a space.
    for (int d = 1; d <= 9; ++d) {
        // Once in the counter table, once in the sentence table.
        for (int twice = 0; twice < 2; ++twice) {
            e.append({QStringLiteral("digit.%1").arg(d), QString::number(d)});
            e.append({QStringLiteral("count.%1").arg(d), QString::number(counts[d - 1])});
        }
        e.append({QStringLiteral("sentence.%1").arg(d), QString::fromUtf8(sentences[d - 1])});
        if (counts[d - 1] > 0)
            text += QString::fromUtf8(sentences[d - 1]) + QLatin1Char(' ');
    }
    // trimmed drops the space left after the last sentence.
    e.append({"text", text.trimmed()});
    // Eight points of the level line: x steps by ten years from 0 to 70, and y starts at 0 and
    // then takes the digits of life, 4, 9, 8, 6, 3, 2, 0.
    const int years[8] = {0, 10, 20, 30, 40, 50, 60, 70};
    const int levels[8] = {0, 4, 9, 8, 6, 3, 2, 0};
    for (int i = 0; i < 8; ++i) {
        e.append({QStringLiteral("x.%1").arg(i), QString::number(years[i])});
        e.append({QStringLiteral("y.%1").arg(i), QString::number(levels[i])});
    }
    return e;
}

// Inserts backwards so that values(key) returns a repeated key's values in list order, the same
// order markedValues gives for the page.
QMultiMap<QString, QString> asMap(const Expected& expected)
{
    QMultiMap<QString, QString> map;
    for (auto it = expected.crbegin(); it != expected.crend(); ++it)
        map.insert(it->first, it->second);
    return map;
}

// A marked value as a page would show it, wherever the generator put it (in its own value or in
// a table cell).
QString shown(const numiva::help::PageValues& values, const QString& key)
{
    // Joins every value the generator produced into one HTML string, so a mark is found whether it
    // sits in its own value or inside a table cell. A key marked nowhere yields the text
    // <missing>, which makes the comparison print a readable mismatch.
    QString html;
    for (const auto& [name, value] : values)
        html += QString::fromStdString(value);
    const auto marked = markedValues(html);
    return marked.contains(key) ? marked.value(key) : QStringLiteral("<missing>");
}

}  // namespace

class TestHelpExample : public QObject {
    Q_OBJECT

    std::unique_ptr<ChmArchive> chm_;

private slots:
    void initTestCase()
    {
        // One extraction serves every test function; the other tests read their files from this
        // archive.
        chm_ = std::make_unique<ChmArchive>(builtHelpFile());
        QVERIFY2(chm_->isValid(), qPrintable(chm_->error()));
        QVERIFY(chm_->contains(QStringLiteral("example.html")));
    }

    void exampleShowsTheNumbersOfItsDate()
    {
        const auto shownValues = markedValues(QString::fromUtf8(chm_->file(QStringLiteral("example.html"))));
        const auto expected = asMap(expectedExample());
        // Each expected key must show the same values, in the same number and order; the second
        // loop then rejects any marked key the list lacks.
        for (const QString& key : expected.uniqueKeys()) {
            const QStringList got = shownValues.values(key);
            const QStringList want = expected.values(key);
            QVERIFY2(got == want, qPrintable(QStringLiteral("%1: the page shows \"%2\", expected \"%3\"")
                                                 .arg(key, got.join(QStringLiteral("\" \"")),
                                                      want.join(QStringLiteral("\" \"")))));
        }
        for (const QString& key : shownValues.uniqueKeys())
            QVERIFY2(expected.contains(key), qPrintable(QStringLiteral("%1: not expected on the page").arg(key)));
    }

    // A number written into the page by hand would escape the comparison above.
    void exampleHasNoNumberOfItsOwn()
    {
        const QString text = unmarkedText(QString::fromUtf8(chm_->file(QStringLiteral("example.html"))));
        // Up to thirty characters on either side of the first digit are captured, only to show in
        // the failure message where it stands.
        static const QRegularExpression digit(QStringLiteral(".{0,30}\\d.{0,30}"));
        const auto m = digit.match(text);
        QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("unmarked number in: ") + m.captured(0)));
    }

    void methodPageShowsDmExamples()
    {
        const auto values = markedValues(QString::fromUtf8(chm_->file(QStringLiteral("method.html"))));
        // dm is the day followed by the two-digit month: 5.3 gives 503, 1.12 gives 112 and 25.12
        // gives 2512.
        QCOMPARE(values.value(QStringLiteral("dm.5.3")), QStringLiteral("503"));
        QCOMPARE(values.value(QStringLiteral("dm.25.12")), QStringLiteral("2512"));
        QCOMPARE(values.value(QStringLiteral("dm.1.12")), QStringLiteral("112"));
        // The extra sentence is quoted with its full stop after the closing quote, not twice.
        const QString page = QString::fromUtf8(chm_->file(QStringLiteral("method.html")));
        QVERIFY(page.contains(QStringLiteral("«Сильная, давящая и имеющая диктаторские способности личность».")));
        QVERIFY(!page.contains(QStringLiteral(".».")));
    }

    void sentenceTableHoldsEveryLevel()
    {
        const QString html = QString::fromUtf8(chm_->file(QStringLiteral("sentences.html")));
        // Each of the nine digit titles must appear inside guillemets, as the table heads them.
        for (const char* title : {"Сила, воля, лидерство", "Учет других людей", "Признание других людей",
                                  "Устойчивость человека в жизни", "Сексуальность, обаяние", "Коммуникабельность",
                                  "Талант, интуиция, предчувствие", "Практичность", "Ум и интелект"})
            QVERIFY2(html.contains(QStringLiteral("«%1»").arg(QString::fromUtf8(title))), title);
        // A sample of the higher-level sentences, including the extra one for digit 1.
        for (const char* sentence : {"Слегка неординарная, сильная, харизматичная и волевая личность.",
                                     "Несомненный лидер.", "Сильная, давящая и имеющая диктаторские способности личность.",
                                     "Очень высокая коммуникабельность.",
                                     "У данной личности есть данные самим Богом талант, интуиция и способность предчувствовать.",
                                     "Очень высокие ум и интеллект."})
            QVERIFY2(html.contains(QString::fromUtf8(sentence)), sentence);
        // A heading per digit, then the four levels; digit 1 has the extra sentence as well.
        QCOMPARE(html.count(QStringLiteral("<tr>")), 1 + 9 * 5 + 1);
    }

    // The steps the generator tells for dates whose sums take other turns (hand-worked values).
    void stepsForOtherDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // For 01.01.2000 the digits add to 4, already a single digit, so there is no reduction.
        // The working list keeps only the nonzero date digits 1, 1, 2, then 4 as the sum and again
        // as the final. Life = 101 × 2000 = 202000, six digits adding to 4, so the level is 4 / 6
        // ≈ 0,67.
        QTest::newRow("single-digit first sum") << "01.01.2000" << "reduction"
                                                << "первая сумма уже состоит из одной цифры, 4";
        QTest::newRow("single-digit sum twice") << "01.01.2000" << "working" << "1, 1, 2, 4, 4";
        QTest::newRow("level as fraction") << "01.01.2000" << "level" << "≈ 0,67";
        // For 19.09.1999 the digits add to 47, then 4 + 7 = 11 and 1 + 1 = 2; the 11 is not added
        // to the working list. Life = 1909 × 1999 = 3816091, seven digits adding to 28, so the
        // level is exactly 4.
        QTest::newRow("two reductions") << "19.09.1999" << "reduction" << "4 + 7 = 11, 1 + 1 = 2";
        QTest::newRow("11 adds nothing") << "19.09.1999" << "working" << "1, 9, 9, 1, 9, 9, 9, 4, 7, 2";
        QTest::newRow("level exact") << "19.09.1999" << "level" << "= 4";
        // For 05.03.1980, dm = 503 and 503 × 1980 = 995940.
        QTest::newRow("day below ten") << "05.03.1980" << "dm" << "503";
        QTest::newRow("day below ten, life") << "05.03.1980" << "life" << "995940";
        // The date 11.11.1111 has eight ones among its digits.
        QTest::newRow("extra sentence") << "11.11.1111" << "sentence.extra"
                                        << "Сильная, давящая и имеющая диктаторские способности личность.";
        QTest::newRow("level four and more") << "11.11.1111" << "sentence.1" << "Несомненный лидер.";
        // For 31.12.9999, 3112 × 9999 = 31116888 has eight digits adding to 36, so the line ends
        // at 80 and the level is 36 / 8 = 4,5.
        QTest::newRow("eight digits") << "31.12.9999" << "life" << "31116888";
        QTest::newRow("eight digits, last point") << "31.12.9999" << "level.to" << "80";
        QTest::newRow("half level") << "31.12.9999" << "level" << "= 4,5";
    }

    void stepsForOtherDates()
    {
        QFETCH(QString, date);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Runs the page generator directly rather than reading the built file, so any date can be
        // tried.
        const auto values = numiva::help::workedExampleValues(date.toStdString());
        QCOMPARE(shown(values, key), value);
    }

    void templateErrors_data()
    {
        QTest::addColumn<QString>("pageTemplate");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown value") << "a\nb {{nope}}" << "page.html.in:2: unknown value {{nope}}";
        QTest::newRow("unclosed") << "{{sum" << "page.html.in:1: \"{{\" without \"}}\"";
    }

    void templateErrors()
    {
        QFETCH(QString, pageTemplate);
        QFETCH(QString, message);
        // The values of a valid date, so that only the template can cause the error.
        const auto values = numiva::help::workedExampleValues("25.12.1985");
        try {
            numiva::help::fillTemplate(pageTemplate.toStdString(), values, "page.html.in");
            // Reached only if fillTemplate returns without throwing.
            QFAIL("no error");
        } catch (const numiva::help::HelpPageError& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
    }

    void invalidExampleDateIsRefused()
    {
        // 31.02 is not a calendar date, so the generator must throw rather than produce values.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, numiva::help::workedExampleValues("31.02.1985"));
    }
};

QTEST_GUILESS_MAIN(TestHelpExample)
#include "tst_helpexample.moc"
