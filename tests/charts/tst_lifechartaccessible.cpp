// The life chart and the profile chart as a screen reader reads them: the lines said person by
// person with the level at each age and the average, kept in step with the lines (the notice of a
// change reaches a listening screen reader: tests/program/tst_numiva_atspi.py).

#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "tests/support/AccessibleTree.h"

#include <QAccessible>
#include <QTest>

using namespace numiva;
using namespace numiva::test;

namespace {

QString textOf(QWidget* widget)
{
    QAccessibleTextInterface* text = accessibleOf(widget)->textInterface();
    return text->text(0, text->characterCount());
}

LifeChart::LineSeries line(const QString& title, const QList<QPointF>& points, bool level = false)
{
    LifeChart::LineSeries s;
    s.title = title;
    s.points = points;
    s.showInLegend = !level;
    s.penStyle = level ? Qt::DashLine : Qt::SolidLine;
    return s;
}

}  // namespace

class TestChartAccessibility : public QObject {
    Q_OBJECT
private slots:
    void emptyChartSaysSo()
    {
        LifeChart chart;
        QAccessibleInterface* iface = accessibleOf(&chart);
        QCOMPARE(roleName(iface->role()), roleName(QAccessible::Chart));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("График жизненного уровня"));
        QCOMPARE(textOf(&chart), QStringLiteral("Нет отмеченных персон"));
        QVERIFY(iface->state().readOnly);
    }

    // Ages take the right word, levels keep their decimals in the Russian way, and a dashed line
    // after a person's line is said as that person's average.
    void linesSaidByAge()
    {
        LifeChart chart;
        chart.attachSeries(line(QStringLiteral("Анна"), {{0, 0}, {1, 3}, {2, 4}, {5, 1}, {11, 2}, {21, 7}, {22, 9}}));
        chart.attachSeries(line(QString(), {{0, 3.75}, {22, 3.75}}, true));
        chart.attachSeries(line(QStringLiteral("Борис"), {{0, 0}, {10, 2.5}}));
        QCOMPARE(textOf(&chart),
                 QStringLiteral("Анна: 0 лет — 0, 1 год — 3, 2 года — 4, 5 лет — 1, 11 лет — 2, 21 год — 7, "
                                "22 года — 9; средний уровень — 3,75\n"
                                "Борис: 0 лет — 0, 10 лет — 2,5"));
        chart.removeSeries(0);
        chart.removeSeries(0);
        QCOMPARE(textOf(&chart), QStringLiteral("Борис: 0 лет — 0, 10 лет — 2,5"));
        chart.freeAllSeries();
        QCOMPARE(textOf(&chart), QStringLiteral("Нет отмеченных персон"));
    }

    // The profile chart says the bars it holds, one counter per line under its caption.
    void profileChartSaysItsBars()
    {
        ProfileChart chart;
        const int values[9] = {2, 0, 1, 3, 0, 0, 4, 1, 10};
        for (int i = 0; i < 9; ++i) {
            chart.clearSeries(i);
            chart.addValue(i, values[i]);
        }
        QCOMPARE(textOf(&chart), QStringLiteral("Сила, воля, лидерство: 2\nУчет других людей: 0\n"
                                                "Признание других людей: 1\nУстойчивость человека в жизни: 3\n"
                                                "Сексуальность, обаяние: 0\nКоммуникабельность: 0\n"
                                                "Талант, интуиция, предчувствие: 4\nПрактичность: 1\nУм и интелект: 10"));
        QCOMPARE(accessibleOf(&chart)->text(QAccessible::Name), QStringLiteral("Диаграмма характеристики"));
        chart.clearSeries(8);  // a series without a bar says 0
        QVERIFY(textOf(&chart).endsWith(QStringLiteral("Ум и интелект: 0")));
    }
};

QTEST_MAIN(TestChartAccessibility)
#include "tst_lifechartaccessible.moc"
