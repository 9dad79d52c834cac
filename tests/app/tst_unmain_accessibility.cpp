// The main window as a screen reader reads it: every control named in Russian with its role, the
// order Tab visits them in, the person list's ticks, the two charts' texts, the report read in
// document order with its headings, and the status text as the status panel's name.

#include "app/unMain.h"
#include "charts/ProfileChart.h"
#include "harness/ListRows.h"
#include "harness/NamedWidget.h"
#include "report/ReportView.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/MainWindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace numiva;
using namespace numiva::test;

namespace {

// The worked examples: 25.12.1985 has the counters 2 2 2 0 2 1 0 1 1 and the life number
// 1985 x 2512 = 4986320; 01.01.2000 has 2 1 0 2 0 0 0 0 0 and 2000 x 101 = 202000.
const QString kAnnaCounters = QStringLiteral(
    "Сила, воля, лидерство: 2\nУчет других людей: 2\nПризнание других людей: 2\n"
    "Устойчивость человека в жизни: 0\nСексуальность, обаяние: 2\nКоммуникабельность: 1\n"
    "Талант, интуиция, предчувствие: 0\nПрактичность: 1\nУм и интелект: 1");
const QString kAnnaLevels = QStringLiteral(
    "Анна: 0 лет — 0, 10 лет — 4, 20 лет — 9, 30 лет — 8, 40 лет — 6, 50 лет — 3, 60 лет — 2, "
    "70 лет — 0; средний уровень — 4,57");
const QString kBorisLevels = QStringLiteral(
    "Борис: 0 лет — 0, 10 лет — 2, 20 лет — 0, 30 лет — 2, 40 лет — 0, 50 лет — 0, 60 лет — 0; "
    "средний уровень — 0,667");

QString textOf(QAccessibleInterface* iface)
{
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QString();
}

}  // namespace

class TestMainWindowAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setActiveWindow(nullptr); }

    // Every control the keyboard can reach has a Russian name and the role of what it is.
    void controlsHaveRussianNamesAndRoles_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("person list") << "clbPersons" << int(QAccessible::List) << "Список персон";
        QTest::newRow("Add") << "btAdd" << int(QAccessible::Button) << "Добавить...";
        QTest::newRow("Delete") << "btDel" << int(QAccessible::Button) << "Удалить";
        QTest::newRow("life chart") << "Chart" << int(QAccessible::Chart) << "График жизненного уровня";
        QTest::newRow("report") << "Text" << int(QAccessible::Document) << "Отчёт";
        QTest::newRow("menu bar") << "MainMenuBar" << int(QAccessible::MenuBar) << "Главное меню";
        QTest::newRow("status bar") << "StatusBar" << int(QAccessible::StatusBar) << "Строка состояния";
    }
    void controlsHaveRussianNamesAndRoles()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        QWidget* widget = f.window->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* iface = accessibleOf(widget);
        QVERIFY(iface);
        QCOMPARE(roleName(iface->role()), roleName(QAccessible::Role(role)));
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // No focusable control is left without a Russian name, and none is a bare pane.
    void everyFocusableControlIsNamed()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        numiva::test::setCurrentRow(named<QListView>(f.window.get(), "clbPersons"), 0);
        f.tick();
        const QList<QWidget*> controls = focusableControls(f.window.get());
        QVERIFY(controls.size() >= 5);
        for (QWidget* w : controls) {
            QAccessibleInterface* iface = accessibleOf(w);
            QVERIFY2(iface, qPrintable(w->objectName()));
            const QString name = iface->text(QAccessible::Name);
            QVERIFY2(isRussian(name), qPrintable(w->objectName() + ": \"" + name + "\""));
            QVERIFY2(iface->role() != QAccessible::Client && iface->role() != QAccessible::Pane,
                     qPrintable(w->objectName() + " is a bare pane"));
            QVERIFY2(iface->state().focusable, qPrintable(w->objectName()));
        }
        // The menu bar's menus and every command in them.
        QAccessibleInterface* bar = accessibleOf(named<QMenuBar>(f.window.get(), "MainMenuBar"));
        QCOMPARE(bar->childCount(), 3);
        for (int i = 0; i < bar->childCount(); ++i)
            QVERIFY2(isRussian(bar->child(i)->text(QAccessible::Name)), qPrintable(bar->child(i)->text(QAccessible::Name)));
        for (const char* menuName : {"mnFile", "mnEdit", "mnHelp"}) {
            QAccessibleInterface* menu = accessibleOf(named<QMenu>(f.window.get(), menuName));
            QVERIFY(menu->childCount() >= 3);
            for (int i = 0; i < menu->childCount(); ++i) {
                QAccessibleInterface* item = menu->child(i);
                if (item->role() == QAccessible::Separator)
                    continue;
                QCOMPARE(roleName(item->role()), roleName(QAccessible::MenuItem));
                QVERIFY2(isRussian(item->text(QAccessible::Name)), qPrintable(item->text(QAccessible::Name)));
            }
        }
    }

    // Tab visits the list, Add, Edit, Delete, the life chart, the report and the search field, and
    // comes back to the list; Shift+Tab the other way.
    void tabChainVisitsEveryControlInOrder()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        QApplication::setActiveWindow(f.window.get());
        numiva::test::setCurrentRow(named<QListView>(f.window.get(), "clbPersons"), 0);
        f.tick();  // Delete is enabled for the selected entry
        QWidget* list = named<QListView>(f.window.get(), "clbPersons");
        QCOMPARE(tabChain(list),
                 QStringList({"clbPersons", "btAdd", "btEdit", "btDel", "Chart", "Text", "edSearch", "clbPersons"}));
        QCOMPARE(tabChain(list, Qt::Key_Backtab),
                 QStringList({"clbPersons", "edSearch", "Text", "Chart", "btDel", "btEdit", "btAdd", "clbPersons"}));
        // Every focusable control is on the chain.
        QStringList chain = tabChain(list);
        for (QWidget* w : focusableControls(f.window.get()))
            QVERIFY2(chain.contains(w->objectName()), qPrintable(w->objectName()));
    }

    // The list's entries say their names, their ticks as checked states and their dates; Space
    // toggles the tick of the current entry, tells the screen reader and rebuilds the report.
    void entriesExposeTicksAndSpaceTogglesThem()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Борис"), QStringLiteral("01.01.2000"), false);
        auto* list = named<QListView>(f.window.get(), "clbPersons");
        QAccessibleInterface* listIface = accessibleOf(list);
        QCOMPARE(listIface->childCount(), 2);
        QAccessibleInterface* anna = listIface->child(0);
        QAccessibleInterface* boris = listIface->child(1);
        QCOMPARE(roleName(anna->role()), roleName(QAccessible::ListItem));
        QCOMPARE(anna->text(QAccessible::Name), QStringLiteral("Анна"));
        QCOMPARE(anna->text(QAccessible::Description), QStringLiteral("Дата рождения 25.12.1985"));
        QVERIFY(anna->state().checkable);
        QVERIFY(anna->state().checked);
        QVERIFY(boris->state().checkable);
        QVERIFY(!boris->state().checked);

        QApplication::setActiveWindow(f.window.get());
        list->setFocus(Qt::TabFocusReason);
        numiva::test::setCurrentRow(list, 1);
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(f.window->persons().isTicked(1));
        QVERIFY(listIface->child(1)->state().checked);
        QVERIFY(textOf(accessibleOf(f.window->findChild<QWidget*>("Chart"))).contains(QStringLiteral("Борис:")));
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(!f.window->persons().isTicked(1));
        QVERIFY(!textOf(accessibleOf(f.window->findChild<QWidget*>("Chart"))).contains(QStringLiteral("Борис:")));
    }

    // The life chart says each ticked person's levels by age and average level, in list order.
    void lifeChartSpeaksLevels()
    {
        MainWindowFixture f;
        QWidget* chart = f.window->findChild<QWidget*>("Chart");
        QCOMPARE(textOf(accessibleOf(chart)), QStringLiteral("Нет отмеченных персон"));
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Борис"), QStringLiteral("01.01.2000"));
        QAccessibleInterface* iface = accessibleOf(chart);
        QCOMPARE(textOf(iface), kAnnaLevels + u'\n' + kBorisLevels);
        QCOMPARE(iface->text(QAccessible::Description), kAnnaLevels + u'\n' + kBorisLevels);
        f.window->persons().setTicked(0, false);
        f.window->clbPersonsClickCheck();
        QCOMPARE(textOf(iface), kBorisLevels);
    }

    // The report reads in document order: each person's heading (marked as a heading), the
    // characteristic and the profile chart by its counters; the headings and charts are objects of
    // their own in that order.
    void reportReadsInDocumentOrderWithHeadings()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Борис"), QStringLiteral("01.01.2000"));
        auto* view = named<ReportView>(f.window.get(), "Text");
        QAccessibleInterface* iface = accessibleOf(view);
        const QString spoken = textOf(iface);
        const qsizetype annaHeading = spoken.indexOf(QStringLiteral("Анна (25.12.1985)"));
        const qsizetype annaChart = spoken.indexOf(QStringLiteral("Диаграмма характеристики:\n") + kAnnaCounters);
        const qsizetype borisHeading = spoken.indexOf(QStringLiteral("Борис (01.01.2000)"));
        QVERIFY2(annaHeading == 0, qPrintable(spoken.left(200)));
        QVERIFY(annaChart > annaHeading);
        QVERIFY(borisHeading > annaChart);
        QVERIFY(!spoken.contains(QChar::ObjectReplacementCharacter));

        QStringList children;
        for (int i = 0; i < iface->childCount(); ++i)
            children.append(roleName(iface->child(i)->role()) + u' ' + iface->child(i)->text(QAccessible::Name));
        QCOMPARE(children, QStringList({"Heading Анна (25.12.1985)", "Chart Диаграмма характеристики",
                                        "Heading Борис (01.01.2000)", "Chart Диаграмма характеристики"}));
        QCOMPARE(textOf(iface->child(1)), kAnnaCounters);

        // Offsets go both ways: the caret at Борис's heading is where the spoken text has it.
        QAccessibleTextInterface* text = iface->textInterface();
        text->setCursorPosition(int(borisHeading));
        QCOMPARE(text->cursorPosition(), int(borisHeading));
        QCOMPARE(view->textCursor().block().text(), QStringLiteral("Борис (01.01.2000)"));

        // A person taken out of the report takes their heading and chart along.
        f.window->persons().setTicked(0, false);
        f.window->clbPersonsClickCheck();
        QCOMPARE(iface->childCount(), 2);
        QCOMPARE(iface->child(0)->text(QAccessible::Name), QStringLiteral("Борис (01.01.2000)"));
    }

    // The status text is the status panel's name (a change of it is what a screen reader hears),
    // in the status bar.
    void statusTextIsThePanelsName()
    {
        MainWindowFixture f;
        QLabel* panel = f.window->StatusPanel;
        QAccessibleInterface* iface = accessibleOf(panel);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral(" Готово"));
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Готово"));
        QVERIFY(isRussian(iface->text(QAccessible::Description)));
        QCOMPARE(roleName(iface->parent()->role()), roleName(QAccessible::StatusBar));
    }

    // The hidden profile chart says the counters it holds, the last person's.
    void profileChartSpeaksCounters()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        auto* chart = named<ProfileChart>(f.window.get(), "TempChart");
        QAccessibleInterface* iface = accessibleOf(chart);
        QCOMPARE(roleName(iface->role()), roleName(QAccessible::Chart));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Диаграмма характеристики"));
        QCOMPARE(textOf(iface), kAnnaCounters);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestMainWindowAccessibility)
#include "tst_unmain_accessibility.moc"
