// The report builder on its own: two real charts and two documents, no window.

#include "engine/DateText.h"
#include "persons/Person.h"
#include "report/LifeChart.h"
#include "report/ProfileChart.h"
#include "report/ReportBuilder.h"
#include "report/ReportPicture.h"
#include "tests/support/SampleReport.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using namespace numiva;
using namespace numiva::test;

namespace {

// The blocks of a document as text, a picture as "[w x h]".
QStringList blocksOf(const QTextDocument& document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (const auto picture = reportPictureOf(it.fragment().charFormat()))
                text += QStringLiteral("[%1 x %2]").arg(picture->size().width()).arg(picture->size().height());
            else
                text += it.fragment().text();
        }
        blocks.append(text);
    }
    return blocks;
}

struct Fixture {
    Fixture()
    {
        profile.resize(231, 260);
        life.resize(362, 220);
        builder.setDateFormat(DateFormat{DateOrder::DayMonthYear, "."}, 2025);
    }
    ProfileChart profile;
    LifeChart life;
    QTextDocument visible;
    QTextDocument full;
    ReportBuilder builder{{&profile, &life, &visible, &full}};
};

}  // namespace

class TestReportBuilder : public QObject {
    Q_OBJECT
private slots:
    // Per person: heading, blank, characteristic, blank, profile chart, blank; the full report
    // adds the life chart and a closing blank line.
    void blocksPerPerson()
    {
        Fixture f;
        const QList<Person> persons = twoPersons();
        f.builder.rebuild(persons);

        QStringList expected;
        for (const Person& p : persons)
            expected << p.name + " (" + p.dateText + ")" << "" << sampleCharacteristic(p) << "" << "[230 x 259]" << "";
        QStringList visible = blocksOf(f.visible);
        QCOMPARE(visible.mid(0, expected.size()), expected);
        QCOMPARE(blocksOf(f.full), expected + QStringList({"[361 x 219]", ""}));
        QCOMPARE(visible.first(), QStringLiteral("Иван Петров (25.12.1985)"));
    }

    // Two lines per person in the life chart (the life line, then its dashed level line in the
    // same colour); the legend is hidden for exactly one person.
    void lifeChartLines_data()
    {
        QTest::addColumn<int>("persons");
        QTest::addColumn<bool>("legend");
        QTest::newRow("none") << 0 << true;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
        QTest::newRow("five") << 5 << true;
    }
    void lifeChartLines()
    {
        QFETCH(int, persons);
        QFETCH(bool, legend);
        Fixture f;
        f.builder.rebuild(manyPersons(persons));
        QCOMPARE(f.life.seriesCount(), 2 * persons);
        QCOMPARE(f.life.legendVisible(), legend);
    }

    // No ticked person: the visible report is empty, the full one holds the life chart alone.
    void emptyReport()
    {
        Fixture f;
        f.builder.rebuild(twoPersons());
        f.builder.rebuild({});
        QVERIFY(f.visible.toPlainText().isEmpty());
        QCOMPARE(blocksOf(f.full), (QStringList{"[361 x 219]", ""}));
        QCOMPARE(f.life.seriesCount(), 0);
    }

    // A date that does not convert raises the error; the full report keeps the last good build.
    void failedRebuildKeepsFullReport()
    {
        Fixture f;
        f.builder.rebuild(twoPersons());
        const QStringList before = blocksOf(f.full);
        QVERIFY_THROWS_EXCEPTION(DateConversionError,
                                 f.builder.rebuild({{QStringLiteral("Ошибка"), QStringLiteral("31.02.1985")}}));
        QCOMPARE(blocksOf(f.full), before);
    }

    // A rebuild replaces everything: the same persons twice give the same report.
    void rebuildReplaces()
    {
        Fixture f;
        f.builder.rebuild(twoPersons());
        const QStringList once = blocksOf(f.full);
        f.builder.rebuild(twoPersons());
        QCOMPARE(blocksOf(f.full), once);
        QCOMPARE(f.life.seriesCount(), 4);
    }
};

QTEST_MAIN(TestReportBuilder)
#include "tst_reportbuilder.moc"
