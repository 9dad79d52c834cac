// What the life chart says to a screen reader, worked out from its lines alone.

#include "charts/LifeChartSpeech.h"

#include <QTest>

using namespace numiva;

namespace {

QList<LifeChartSeries::Line> person(const QString& name, const QList<double>& values, double average)
{
    LifeChartSeries::Line life;
    life.title = name;
    for (int i = 0; i < values.size(); ++i)
        life.points.append(QPointF(10.0 * i, values.at(i)));
    LifeChartSeries::Line level;
    level.showInLegend = false;
    for (int i = 0; i < values.size(); ++i)
        level.points.append(QPointF(10.0 * i, average));
    return {life, level};
}

LifeChartSeries empty()
{
    return LifeChartSeries(QColor(212, 208, 200), QColor(192, 192, 192));
}

}  // namespace

class TestLifeChartSpeech : public QObject {
    Q_OBJECT
private slots:
    void yearsOfAge_data()
    {
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0 лет";
        QTest::newRow("1") << 1 << "1 год";
        QTest::newRow("2") << 2 << "2 года";
        QTest::newRow("10") << 10 << "10 лет";
        QTest::newRow("11") << 11 << "11 лет";
        QTest::newRow("21") << 21 << "21 год";
        QTest::newRow("22") << 22 << "22 года";
        QTest::newRow("111") << 111 << "111 лет";
    }

    void yearsOfAge()
    {
        QFETCH(int, years);
        QTEST(LifeChartSpeech::yearsOfAge(years), "text");
    }

    void moreText_data()
    {
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "… и ещё 1 персона";
        QTest::newRow("3") << 3 << "… и ещё 3 персоны";
        QTest::newRow("11") << 11 << "… и ещё 11 персон";
        QTest::newRow("99 500") << 99500 << QStringLiteral("… и ещё 99\u00a0500 персон");
    }

    void moreText()
    {
        QFETCH(int, hidden);
        QTEST(LifeChartSpeech::moreText(hidden), "text");
    }

    // One line per listed person: the levels at each age in Russian number format, then the
    // average of the dashed line after it.
    void text()
    {
        LifeChartSeries series = empty();
        QCOMPARE(LifeChartSpeech::textOf(series), QStringLiteral("Нет отмеченных персон"));
        series.insert(0, person(QStringLiteral("Анна"), {0, 4, 9}, 13.0 / 3));
        series.insert(2, person(QStringLiteral("Борис"), {0, 2}, 1));
        QCOMPARE(LifeChartSpeech::textOf(series),
                 QStringLiteral("Анна: 0 лет — 0, 10 лет — 4, 20 лет — 9; средний уровень — 4,33\n"
                                "Борис: 0 лет — 0, 10 лет — 2; средний уровень — 1"));
    }

    // Beyond kSpokenPersons the rest is counted, so that a long list does not flood the reader.
    void longListCounted()
    {
        LifeChartSeries series = empty();
        QList<LifeChartSeries::Line> lines;
        const int persons = LifeChartSpeech::kSpokenPersons + 3;
        for (int i = 0; i < persons; ++i)
            lines += person(QStringLiteral("П%1").arg(i), {0, 1}, 0.5);
        series.insert(0, lines);
        const QStringList spoken = LifeChartSpeech::textOf(series).split(u'\n');
        QCOMPARE(spoken.size(), LifeChartSpeech::kSpokenPersons + 1);
        QVERIFY(spoken.at(LifeChartSpeech::kSpokenPersons - 1).startsWith(QStringLiteral("П499: ")));
        QCOMPARE(spoken.constLast(), QStringLiteral("… и ещё 3 персоны"));
    }

    // The text is kept until the lines change; a notice is due only when the text differs from
    // what was told last.
    void notices()
    {
        LifeChartSeries series = empty();
        LifeChartSpeech speech;
        const auto first = speech.notice(series);
        QVERIFY(first);
        QCOMPARE(first->before, QString());
        QCOMPARE(first->now, QStringLiteral("Нет отмеченных персон"));
        QVERIFY(!speech.notice(series));

        series.insert(0, person(QStringLiteral("Анна"), {0, 1}, 0.5));
        QCOMPARE(speech.text(series), QStringLiteral("Нет отмеченных персон"));  // not told of the change yet
        speech.changed();
        const auto second = speech.notice(series);
        QVERIFY(second);
        QCOMPARE(second->before, QStringLiteral("Нет отмеченных персон"));
        QVERIFY(second->now.startsWith(QStringLiteral("Анна: ")));

        // A change that says the same again gives no notice.
        series.setColor(0, Qt::blue);
        speech.changed();
        QVERIFY(!speech.notice(series));
    }
};

QTEST_GUILESS_MAIN(TestLifeChartSpeech)
#include "tst_lifechartspeech.moc"
