// The list's steps without a window: each step and its undo and redo give back the exact list
// (names, dates, ticks, order, sequence numbers), the window is told once per step, the orders and
// the search.

#include "harness/ListRows.h"
#include "persons/PersonListCommands.h"
#include "persons/PersonSearch.h"
#include "tests/support/ListEntries.h"

#include <QApplication>
#include <QListView>
#include <QTest>

using namespace numiva;
using namespace numiva::test;

namespace {

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

// A register on its own list with its editor, filled with four persons (not as steps).
struct Register {
    QListView widget;
    PersonList persons{&widget};
    int changes = 0;
    PersonListEditor editor{persons, [this] { ++changes; }};

    Register()
    {
        persons.append({QStringLiteral("Яков"), QStringLiteral("25.12.1985"), true});
        persons.append({QStringLiteral("анна"), QStringLiteral("05.03.1980"), false});
        persons.append({QStringLiteral("Ёжик"), QStringLiteral("01.01.2000"), true});
        persons.append({QStringLiteral("Борис"), QStringLiteral("31.12.1979"), false});
    }

    QStringList list() const { return describe(persons.snapshot().entries); }
};

}  // namespace

class TestPersonListCommands : public QObject {
    Q_OBJECT
private slots:
    // Each step changes the list as it says, tells once, and undo and redo go back and forth to the
    // exact lists (sequence numbers included).
    void stepUndoRedo_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("text");
        const QStringList four{"Яков|25.12.1985|1", "анна|05.03.1980|0", "Ёжик|01.01.2000|1", "Борис|31.12.1979|0"};
        QTest::newRow("add") << "add" << (four + QStringList{"Вера|09.02.1990|1"}) << "добавление персоны «Вера»";
        QTest::newRow("edit") << "edit"
                              << QStringList{"Яков|25.12.1985|1", "Анна|06.03.1980|0", "Ёжик|01.01.2000|1",
                                             "Борис|31.12.1979|0"}
                              << "изменение персоны «анна»";
        QTest::newRow("remove") << "remove"
                                << QStringList{"Яков|25.12.1985|1", "анна|05.03.1980|0", "Борис|31.12.1979|0"}
                                << "удаление персоны «Ёжик»";
        QTest::newRow("clear") << "clear" << QStringList() << "очистка списка";
        QTest::newRow("tick all") << "tick all"
                                  << QStringList{"Яков|25.12.1985|1", "анна|05.03.1980|1", "Ёжик|01.01.2000|1",
                                                 "Борис|31.12.1979|1"}
                                  << "отметку всех";
        QTest::newRow("invert") << "invert"
                                << QStringList{"Яков|25.12.1985|0", "анна|05.03.1980|1", "Ёжик|01.01.2000|0",
                                               "Борис|31.12.1979|1"}
                                << "обращение отметок";
        QTest::newRow("by name") << "by name"
                                 << QStringList{"анна|05.03.1980|0", "Борис|31.12.1979|0", "Ёжик|01.01.2000|1",
                                                "Яков|25.12.1985|1"}
                                 << "упорядочение по имени";
        QTest::newRow("by date") << "by date"
                                 << QStringList{"Борис|31.12.1979|0", "анна|05.03.1980|0", "Яков|25.12.1985|1",
                                                "Ёжик|01.01.2000|1"}
                                 << "упорядочение по дате";
    }
    void stepUndoRedo()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, after);
        QFETCH(QString, text);
        Register r;
        const PersonList::Snapshot before = r.persons.snapshot();
        bool done = false;
        if (step == QLatin1String("add"))
            done = r.editor.add({QStringLiteral("Вера"), QStringLiteral("09.02.1990"), true});
        else if (step == QLatin1String("edit"))
            done = r.editor.edit(1, QStringLiteral("Анна"), QStringLiteral("06.03.1980"));
        else if (step == QLatin1String("remove"))
            done = r.editor.remove(2);
        else if (step == QLatin1String("clear"))
            done = r.editor.clear();
        else if (step == QLatin1String("tick all"))
            done = r.editor.tickShown(TickChange::All);
        else if (step == QLatin1String("invert"))
            done = r.editor.tickShown(TickChange::Invert);
        else if (step == QLatin1String("by name"))
            done = r.editor.arrange(PersonOrder::ByName, kRussian, 2025);
        else if (step == QLatin1String("by date"))
            done = r.editor.arrange(PersonOrder::ByDate, kRussian, 2025);
        QVERIFY(done);
        QCOMPARE(r.changes, 1);
        QCOMPARE(r.list(), after);
        const PersonList::Snapshot done1 = r.persons.snapshot();
        QCOMPARE(r.editor.undoStack().undoText(), text);

        r.editor.undoStack().undo();
        QCOMPARE(r.changes, 2);
        QCOMPARE(r.persons.snapshot(), before);
        r.editor.undoStack().redo();
        QCOMPARE(r.changes, 3);
        QCOMPARE(r.persons.snapshot(), done1);
        r.editor.undoStack().undo();
        QCOMPARE(r.persons.snapshot(), before);
    }

    // Steps that would change nothing are no steps: an edit to another person's name (any case),
    // to an invisible name or to what it was, a tick of all when all are ticked, an order the list
    // is in already.
    void refusedAndEmptySteps()
    {
        Register r;
        const PersonList::Snapshot before = r.persons.snapshot();
        QVERIFY(!r.editor.edit(0, QStringLiteral("АННА"), QStringLiteral("25.12.1985")));
        QVERIFY(!r.editor.edit(0, QStringLiteral("\u200B"), QStringLiteral("25.12.1985")));
        QVERIFY(!r.editor.edit(0, QStringLiteral("Яков"), QStringLiteral("25.12.1985")));
        QVERIFY(!r.editor.add({QStringLiteral("ЯКОВ"), QStringLiteral("01.01.2001"), true}));
        QVERIFY(!r.editor.arrange(PersonOrder::AsAdded, kRussian, 2025));
        QVERIFY(r.editor.tickShown(TickChange::All));
        QVERIFY(!r.editor.tickShown(TickChange::All));
        QCOMPARE(r.editor.undoStack().count(), 1);
        r.editor.undoStack().undo();
        QCOMPARE(r.persons.snapshot(), before);
        // The person's own name in another case is a change.
        QVERIFY(r.editor.edit(1, QStringLiteral("АННА"), QStringLiteral("05.03.1980")));
    }

    // Undoing a removal puts the person back in its place with its tick, also after the list was
    // arranged and other ticks were clicked meanwhile; the clicked ticks stay.
    void undoFindsPersonsByTheirNumber()
    {
        Register r;
        QVERIFY(r.editor.remove(1));  // анна
        QVERIFY(r.editor.edit(2, QStringLiteral("Борис Б."), QStringLiteral("31.12.1979")));
        r.persons.setTicked(0, false);  // a click: no step
        r.editor.undoStack().undo();
        r.editor.undoStack().undo();
        QCOMPARE(r.list(), QStringList({"Яков|25.12.1985|0", "анна|05.03.1980|0", "Ёжик|01.01.2000|1",
                                        "Борис|31.12.1979|0"}));
        QCOMPARE(r.persons.sequences(), QList<quint64>({1, 2, 3, 4}));
    }

    // Tick many acts on the persons the search shows only.
    void tickManyActsOnShown()
    {
        Register r;
        QCOMPARE(r.persons.setFilter(QStringLiteral("е")), 1);  // Ёжик (ё as е)
        QVERIFY(r.editor.tickShown(TickChange::Invert));
        QCOMPARE(r.list(), QStringList({"Яков|25.12.1985|1", "анна|05.03.1980|0", "Ёжик|01.01.2000|0",
                                        "Борис|31.12.1979|0"}));
        QCOMPARE(r.persons.setFilter(QString()), 4);
    }

    // An order moves every person's row with what the view keeps of it: the selected person stays
    // selected and the current one, the persons the search hides stay hidden (and only they).
    void orderKeepsSelectionAndHiddenRows()
    {
        Register r;
        numiva::test::setCurrentRow(&r.widget, 0);  // Яков
        QCOMPARE(r.persons.setFilter(QStringLiteral("о")), 2);  // Яков, Борис
        QVERIFY(r.editor.arrange(PersonOrder::ByName, kRussian, 2025));
        QCOMPARE(r.list(), QStringList({"анна|05.03.1980|0", "Борис|31.12.1979|0", "Ёжик|01.01.2000|1",
                                        "Яков|25.12.1985|1"}));
        QCOMPARE(r.persons.selectedIndex(), 3);
        QCOMPARE(r.widget.currentIndex().row(), 3);
        const QList<bool> hidden{true, false, true, false};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(r.widget.isRowHidden(i), hidden[i]);
            QCOMPARE(r.persons.isShown(i), !hidden[i]);
        }
        r.editor.undoStack().undo();
        QCOMPARE(r.persons.selectedIndex(), 0);
        QVERIFY(!r.widget.isRowHidden(0));
        QVERIFY(r.widget.isRowHidden(1));
    }

    // The search keeps to itself: entries added or changed under it are shown or hidden as they
    // match, and the count of shown entries follows.
    void searchFollowsChanges()
    {
        Register r;
        QCOMPARE(r.persons.setFilter(QStringLiteral("ан")), 1);
        r.persons.append({QStringLiteral("Жанна"), QStringLiteral("01.01.2001")});
        r.persons.append({QStringLiteral("Глеб"), QStringLiteral("01.01.2001")});
        QCOMPARE(r.persons.shownCount(), 2);
        QVERIFY(!r.persons.isShown(5));
        r.persons.edit(5, QStringLiteral("Иоанн"), QStringLiteral("01.01.2001"));
        QVERIFY(r.persons.isShown(5));
        QCOMPARE(r.persons.shownCount(), 3);
        r.persons.remove(1);
        QCOMPARE(r.persons.shownCount(), 2);
    }

    // Typed letter by letter and erased again, the search shows at every step what the same text
    // shows in a list searched once (a longer text only checks what the shorter one showed).
    void searchTypedAsSearchedOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << QStringLiteral("ан на");
        QTest::newRow("date") << QStringLiteral("01.01.2");
        QTest::newRow("blank first") << QStringLiteral(" 0");
        QTest::newRow("digits in names") << QStringLiteral("1");
    }
    void searchTypedAsSearchedOnce()
    {
        QFETCH(QString, text);
        const QList<TPersoneDate> people = {
            {QStringLiteral("Анна"), QStringLiteral("01.01.2000")},      {QStringLiteral("Жанна 1"), QStringLiteral("05.03.1980")},
            {QStringLiteral("Иван На"), QStringLiteral("01.01.1999")},   {QStringLiteral("Ёж"), QStringLiteral("01.01.2001")},
            {QStringLiteral("ан наТо"), QStringLiteral("10.01.2000")}, {QStringLiteral(" 0"), QStringLiteral("31.12.1979")}};
        QListView typedWidget;
        PersonList typed(&typedWidget);
        for (const TPersoneDate& p : people)
            typed.append(p);
        QStringList steps;
        for (qsizetype i = 1; i <= text.size(); ++i)
            steps.append(text.left(i));
        for (qsizetype i = text.size() - 1; i >= 0; --i)
            steps.append(text.left(i));
        for (const QString& step : steps) {
            typed.setFilter(step);
            QListView onceWidget;
            PersonList once(&onceWidget);
            for (const TPersoneDate& p : people)
                once.append(p);
            once.setFilter(step);
            QList<bool> a, b;
            for (int i = 0; i < typed.count(); ++i) {
                a.append(typed.isShown(i));
                b.append(once.isShown(i));
                QCOMPARE(typedWidget.isRowHidden(i), !typed.isShown(i));
            }
            QCOMPARE(a, b);
            QCOMPARE(typed.shownCount(), once.shownCount());
        }
        QCOMPARE(typed.shownCount(), int(people.size()));
    }

    void searchKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("case") << QStringLiteral("ИвАн") << QStringLiteral("иван");
        QTest::newRow("ё") << QStringLiteral("Пётр ЁЛКИН") << QStringLiteral("петр елкин");
        QTest::newRow("kinds of space")
            << QStringLiteral("Анна\u00A0\u2003 Мария\tИ") << QStringLiteral("анна мария и");
        QTest::newRow("invisible") << QStringLiteral("Ан\u200Bна") << QStringLiteral("анна");
    }
    void searchKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(personSearchKey(text), key);
    }

    // By date: a date that does not convert goes last; equal dates keep their order.
    void orderByDateKeepsTies()
    {
        QListView widget;
        PersonList persons(&widget);
        persons.append({QStringLiteral("Б"), QStringLiteral("01.01.2000")});
        persons.append({QStringLiteral("В"), QStringLiteral("31.02.2000")});
        persons.append({QStringLiteral("А"), QStringLiteral("01.01.2000")});
        persons.append({QStringLiteral("Г"), QStringLiteral("01.01.1900")});
        QCOMPARE(personOrder(persons.snapshot(), PersonOrder::ByDate, kRussian, 2025), QList<quint64>({4, 1, 3, 2}));
    }
};

QTEST_MAIN(TestPersonListCommands)
#include "tst_personlistcommands.moc"
