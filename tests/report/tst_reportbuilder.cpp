// The report builder on its own: two real charts and two documents, no window.

#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "engine/DateText.h"
#include "persons/TPersoneDate.h"
#include "report/ReportBuilder.h"
#include "report/ReportPicture.h"
#include "tests/support/ReportDocument.h"
#include "tests/support/SampleReport.h"

#include <QDate>
#include <QDebug>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>

using namespace numiva;
using namespace numiva::test;

namespace {

// The chart's lines as described, each with its colour, and the scale.
QStringList linesOf(const LifeChart& chart)
{
    QStringList lines;
    for (int i = 0; i < chart.seriesCount(); ++i) {
        const LifeChart::LineSeries s = chart.series(i);
        QString points;
        for (const QPointF& p : s.points)
            points += QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
        lines.append(QStringLiteral("%1 %2 style %3 legend %4 marks %5/%6 %7").arg(s.title, s.color->name())
                         .arg(int(s.penStyle)).arg(s.showInLegend).arg(s.pointsVisible).arg(s.pointSize).arg(points));
    }
    lines.append(QStringLiteral("x %1..%2 y %3..%4 legend %5")
                     .arg(chart.xAxis->range().lower).arg(chart.xAxis->range().upper)
                     .arg(chart.yAxis->range().lower).arg(chart.yAxis->range().upper).arg(chart.legendVisible()));
    return lines;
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

    // The full report as save and print get it.
    const QTextDocument& fullReport() { return *builder.fullReport(); }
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
        const QList<TPersoneDate> persons = twoPersons();
        f.builder.rebuild(persons);

        QStringList expected;
        for (const TPersoneDate& p : persons)
            expected << p.name + " (" + p.DateText + ")" << "" << sampleCharacteristic(p) << "" << "[230 x 259]" << "";
        QStringList visible = blockTexts(f.visible);
        QCOMPARE(visible.mid(0, expected.size()), expected);
        QCOMPARE(blockTexts(f.fullReport()), expected + QStringList({"[361 x 219]", ""}));
        QCOMPARE(visible.first(), QStringLiteral("Иван Петров (25.12.1985)"));
    }

    // A name written from right to left is isolated in its heading, so that it cannot carry the
    // birth date after it into its own direction; other names stand as they are.
    void headingIsolatesRightToLeftNames()
    {
        Fixture f;
        f.builder.rebuild({{QString::fromUtf16(u"שלום"), QStringLiteral("01.02.2003")},
                           {QStringLiteral("Иван"), QStringLiteral("01.02.2003")}});
        const QStringList blocks = blockTexts(f.visible);
        QCOMPARE(blocks.at(0), QString::fromUtf16(u"\u2068שלום\u2069 (01.02.2003)"));
        QCOMPARE(blocks.at(ReportBuilder::kLinesPerPerson), QStringLiteral("Иван (01.02.2003)"));
        QCOMPARE(blockTexts(f.fullReport()).at(0), blocks.at(0));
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

    // The profile pictures kept across rebuilds stay within their bound however many persons come
    // and go: pictures no person uses any more are dropped, those in the report are kept.
    void pictureCacheIsBounded()
    {
        Fixture f;
        const QList<TPersoneDate> kept = twoPersons();
        qsizetype largest = 0;
        int distinct = 0;
        for (int day = 0; day < 400; ++day) {
            const QDate date = QDate(1930, 1, 1).addDays(day * 53);
            const TPersoneDate passing{QStringLiteral("Прохожий %1").arg(day), date.toString(QStringLiteral("dd.MM.yyyy"))};
            f.builder.rebuild(kept + QList<TPersoneDate>{passing});  // comes
            f.builder.rebuild(kept);                          // and goes
            largest = std::max(largest, f.builder.cachedPictureBytes());
            distinct = std::max(distinct, f.builder.cachedPictureCount());
        }
        const qsizetype onePicture = f.builder.cachedPictureBytes() / std::max(1, f.builder.cachedPictureCount());
        QVERIFY2(largest <= ReportBuilder::kPictureCacheBytes + 3 * onePicture,
                 qPrintable(QStringLiteral("%1 bytes kept").arg(largest)));
        QVERIFY(f.builder.cachedPictureCount() >= 1);
        // The two persons still in the report kept their pictures: their blocks are unchanged.
        QCOMPARE(blockTexts(f.visible).size(), 2 * ReportBuilder::kLinesPerPerson);
        QVERIFY(distinct < 400);
    }

    // A document keeps every format it was given, and a picture lives in its format: persons who
    // come and go must not leave their pictures behind in the documents.
    void documentsForgetPicturesOfPersonsGone()
    {
        Fixture f;
        const QList<TPersoneDate> kept = twoPersons();
        for (int day = 0; day < 300; ++day) {
            const QDate date = QDate(1930, 1, 1).addDays(day * 53);
            const TPersoneDate passing{QStringLiteral("Прохожий %1").arg(day), date.toString(QStringLiteral("dd.MM.yyyy"))};
            f.builder.rebuild(kept + QList<TPersoneDate>{passing});
            f.builder.rebuild(kept);
        }
        const auto picturesHeld = [](const QTextDocument& document) {
            const QList<QTextFormat> formats = document.allFormats();
            return std::count_if(formats.cbegin(), formats.cend(),
                                 [](const QTextFormat& format) { return reportPictureOf(format).has_value(); });
        };
        // At most the allowance of pictures gone, beside the two shown (each may be held twice: as
        // inserted, and with its spoken text merged in).
        const qsizetype allowance = 2 * (ReportBuilder::kPicturesGoneBeforeBuildingAnew + 1 + 2);
        QVERIFY2(picturesHeld(f.visible) <= allowance, qPrintable(QString::number(picturesHeld(f.visible))));
        QVERIFY2(picturesHeld(f.full) <= allowance, qPrintable(QString::number(picturesHeld(f.full))));
        // And the report is still the two persons' report.
        QCOMPARE(blockTexts(f.visible).size(), 2 * ReportBuilder::kLinesPerPerson);
        QCOMPARE(blockTexts(f.visible).first(), kept.first().name + " (" + kept.first().DateText + ")");
    }

    // No ticked person: the visible report is empty, the full one holds the life chart alone.
    void emptyReport()
    {
        Fixture f;
        f.builder.rebuild(twoPersons());
        f.builder.rebuild({});
        QVERIFY(f.visible.toPlainText().isEmpty());
        QCOMPARE(blockTexts(f.fullReport()), (QStringList{"[361 x 219]", ""}));
        QCOMPARE(f.life.seriesCount(), 0);
    }

    // A date that does not convert raises the error; the full report keeps the last good build.
    void failedRebuildKeepsFullReport()
    {
        Fixture f;
        f.builder.rebuild(twoPersons());
        const QStringList before = blockTexts(f.fullReport());
        QVERIFY_THROWS_EXCEPTION(DateConversionError,
                                 f.builder.rebuild({{QStringLiteral("Ошибка"), QStringLiteral("31.02.1985")}}));
        QCOMPARE(blockTexts(f.fullReport()), before);
    }

    // A rebuild replaces everything: the same persons twice give the same report.
    void rebuildReplaces()
    {
        Fixture f;
        f.builder.rebuild(twoPersons());
        const QStringList once = blockTexts(f.fullReport());
        f.builder.rebuild(twoPersons());
        QCOMPARE(blockTexts(f.fullReport()), once);
        QCOMPARE(f.life.seriesCount(), 4);
    }

    // A report brought up to date person by person equals one built anew, after every step of a
    // random run of ticks, unticks, adds and deletes: both documents to the last format and
    // picture, the chart's lines, colours and scales, and the life chart's picture (in the full
    // report). Runs go past the sixteen palette colours.
    void stepByStepEqualsBuiltAnew_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("startTicked");
        QTest::newRow("from empty") << 1u << 120 << 0;
        QTest::newRow("from 20 ticked") << 2u << 120 << 20;
        QTest::newRow("from 3 ticked") << 3u << 80 << 3;
    }
    void stepByStepEqualsBuiltAnew()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        QFETCH(int, startTicked);
        QRandomGenerator random(seed);
        const QList<TPersoneDate> pool = manyPersons(60);
        int nextNew = startTicked;
        struct Entry {
            TPersoneDate person;
            bool ticked;
        };
        QList<Entry> list;
        for (int i = 0; i < startTicked; ++i)
            list.append({pool.at(i), true});
        const auto tickedOf = [&list] {
            QList<TPersoneDate> ticked;
            for (const Entry& e : list)
                if (e.ticked)
                    ticked.append(e.person);
            return ticked;
        };

        Fixture stepwise;
        stepwise.builder.setHeadingColor(sampleHighlight());
        stepwise.builder.rebuild(tickedOf());
        QStringList trail;
        for (int step = 0; step < steps; ++step) {
            const int what = random.bounded(10);
            if ((what < 2 || list.isEmpty()) && nextNew < pool.size()) {
                list.append({pool.at(nextNew++), true});  // add: appended and ticked
                trail << QStringLiteral("add");
            } else if (what < 3 && !list.isEmpty()) {
                list.removeAt(random.bounded(int(list.size())));  // delete
                trail << QStringLiteral("delete");
            } else if (!list.isEmpty()) {
                Entry& e = list[random.bounded(int(list.size()))];
                e.ticked = !e.ticked;
                trail << (e.ticked ? QStringLiteral("tick") : QStringLiteral("untick"));
            }
            const QList<TPersoneDate> ticked = tickedOf();
            stepwise.builder.rebuild(ticked);

            Fixture anew;
            anew.builder.setHeadingColor(sampleHighlight());
            anew.builder.rebuildAll(ticked);
            const QString where = QStringLiteral("step %1 (%2 ticked) after %3").arg(step).arg(ticked.size())
                                      .arg(trail.mid(qMax(0, trail.size() - 4)).join(u' '));
            QVERIFY2(anatomyOf(stepwise.visible) == anatomyOf(anew.visible), qPrintable(where));
            QVERIFY2(anatomyOf(stepwise.fullReport()) == anatomyOf(anew.fullReport()), qPrintable(where));
            QVERIFY2(linesOf(stepwise.life) == linesOf(anew.life), qPrintable(where));
            QVERIFY2(stepwise.visible.toPlainText() == anew.visible.toPlainText(), qPrintable(where));
        }
    }

    // A change of what the whole report depends on (heading colour, the chart's own colour, the
    // current year) between two clicks gives the report built anew with the new setting.
    void changedSettingBuildsAnew_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("heading colour") << QStringLiteral("heading");
        QTest::newRow("chart colour") << QStringLiteral("chart");
        QTest::newRow("current year") << QStringLiteral("year");
    }
    void changedSettingBuildsAnew()
    {
        QFETCH(QString, setting);
        const QList<TPersoneDate> all = manyPersons(5);
        const QList<TPersoneDate> after = {all[0], all[1], all[3], all[4]};
        const auto change = [&setting](Fixture& f) {
            if (setting == u"heading")
                f.builder.setHeadingColor(QColor(0x80, 0x20, 0x20));
            else if (setting == u"chart")
                f.life.setChartColor(QColor(Qt::red));  // the palette then starts at green
            else
                f.builder.setDateFormat(DateFormat{DateOrder::DayMonthYear, "."}, 2031);
        };
        Fixture stepwise;
        stepwise.builder.rebuild(all);
        change(stepwise);
        stepwise.builder.rebuild(after);

        Fixture anew;
        change(anew);
        anew.builder.rebuildAll(after);
        QCOMPARE(anatomyOf(stepwise.visible), anatomyOf(anew.visible));
        QCOMPARE(anatomyOf(stepwise.fullReport()), anatomyOf(anew.fullReport()));
        QCOMPARE(linesOf(stepwise.life), linesOf(anew.life));
        if (setting == u"chart")
            QCOMPARE(stepwise.life.seriesColor(0), QColor(0, 128, 0));
    }

    // Both ways meet the written-out layout: every person's six lines in list order.
    void stepByStepKeepsLayout()
    {
        Fixture f;
        const QList<TPersoneDate> all = manyPersons(4);
        f.builder.rebuild(all);
        f.builder.rebuild({all[0], all[1], all[3]});           // untick in the middle
        f.builder.rebuild({all[2], all[0], all[1], all[3]});   // a person comes in front
        f.builder.rebuild({all[2], all[0], all[1]});           // the last one goes
        QStringList expected;
        for (const TPersoneDate& p : {all[2], all[0], all[1]})
            expected << p.name + " (" + p.DateText + ")" << "" << sampleCharacteristic(p) << "" << "[230 x 259]" << "";
        QCOMPARE(blockTexts(f.visible), expected);
        QCOMPARE(blockTexts(f.fullReport()), expected + QStringList({"[361 x 219]", ""}));
        QCOMPARE(f.life.seriesCount(), 6);
        QCOMPARE(f.life.series(0).title, all[2].name);
        QCOMPARE(f.life.seriesColor(0), QColor(Qt::red));
        QCOMPARE(f.life.seriesColor(1), QColor(Qt::red));
        QCOMPARE(f.life.seriesColor(2), QColor(0, 128, 0));  // green
        QCOMPARE(f.life.series(4).title, all[1].name);
    }

    // The visible report holds one page of 100 persons; the page follows persons coming and going
    // before it, and the pages shrink with the report.
    void visibleReportShowsOnePage()
    {
        Fixture f;
        QList<TPersoneDate> all;
        for (int i = 0; i < 250; ++i)
            all.append({QStringLiteral("Персона %1").arg(i + 1),
                        QStringLiteral("%1.%2.%3").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                            .arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1930 + i % 85)});
        const auto headingsOf = [](const QList<TPersoneDate>& persons) {
            QStringList out;
            for (const TPersoneDate& p : persons)
                out << p.name + " (" + p.DateText + ")";
            return out;
        };
        const auto shownHeadings = [&f] {
            QStringList out;
            for (QTextBlock block = f.visible.begin(); block.isValid(); block = block.next())
                if (block.blockFormat().headingLevel() > 0)
                    out << block.text();
            return out;
        };
        f.builder.rebuild(all);
        QCOMPARE(f.builder.pageCount(), 3);
        QCOMPARE(f.life.seriesCount(), 500);
        QCOMPARE(shownHeadings(), headingsOf(all.mid(0, 100)));
        QCOMPARE(f.visible.blockCount(), 100 * ReportBuilder::kLinesPerPerson);

        f.builder.setPage(2);
        QCOMPARE(f.builder.pageFirst(), 200);
        QCOMPARE(shownHeadings(), headingsOf(all.mid(200)));

        // One person before the page goes: the page moves up by one.
        QList<TPersoneDate> fewer = all;
        fewer.removeAt(5);
        f.builder.rebuild(fewer);
        QCOMPARE(shownHeadings(), headingsOf(fewer.mid(200)));
        QCOMPARE(blockTexts(f.visible).size(), 49 * ReportBuilder::kLinesPerPerson);

        // A page that is no more: the last one is shown.
        f.builder.rebuild(fewer.mid(0, 150));
        QCOMPARE(f.builder.pageCount(), 2);
        QCOMPARE(f.builder.page(), 1);
        QCOMPARE(shownHeadings(), headingsOf(fewer.mid(100, 50)));
        f.builder.setPage(-3);
        QCOMPARE(f.builder.page(), 0);
        QCOMPARE(shownHeadings(), headingsOf(fewer.mid(0, 100)));
        // The whole report still holds everyone.
        QCOMPARE(f.builder.source().personCount(), 150);
    }

    // The full report is the document given as its target; its life chart picture shows the chart
    // as the last change left it.
    void fullReportFollowsTheChart()
    {
        Fixture f;
        const QList<TPersoneDate> all = manyPersons(3);
        f.builder.rebuild(all);
        QCOMPARE(f.builder.fullReport(), &f.full);
        const ChartPicture three = picturesOf(f.full).constLast();
        QCOMPARE(three.size(), QSize(361, 219));
        f.builder.rebuild({all[0], all[2]});
        const QList<ChartPicture> pictures = picturesOf(*f.builder.fullReport());
        QCOMPARE(pictures.size(), 3);
        QVERIFY(!(pictures.constLast() == three));
        QVERIFY(pictures.constLast() == f.life.picture());
    }

    // A date that fails on the way leaves the report as it was, also when other persons come along.
    void failedStepKeepsEverything()
    {
        Fixture f;
        const QList<TPersoneDate> all = manyPersons(3);
        f.builder.rebuild(all);
        const QStringList visible = anatomyOf(f.visible);
        const QStringList full = anatomyOf(f.fullReport());
        const QStringList lines = linesOf(f.life);
        QVERIFY_THROWS_EXCEPTION(DateConversionError,
                                 f.builder.rebuild({all[0], all[1], {QStringLiteral("Ошибка"), QStringLiteral("31.02.1985")},
                                                    all[2]}));
        QCOMPARE(anatomyOf(f.visible), visible);
        QCOMPARE(anatomyOf(f.fullReport()), full);
        QCOMPARE(linesOf(f.life), lines);
        f.builder.rebuild({all[0], all[2]});
        QCOMPARE(f.life.seriesCount(), 4);
    }
};

QTEST_MAIN(TestReportBuilder)
#include "tst_reportbuilder.moc"
