#include "harness/ListRows.h"
#include "persons/PersonList.h"

#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using namespace numiva;

namespace {

}  // namespace

class TestPersonList : public QObject {
    Q_OBJECT
private slots:
    void namesCompareWithoutLetterCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("latin") << "Ivan" << "IVAN" << true;
        QTest::newRow("cyrillic") << "иван" << "ИВАН" << true;
        QTest::newRow("mixed cyrillic") << "Пётр Ёлкин" << "пЁТР ёЛКИН" << true;
        QTest::newRow("trailing blank differs") << "Иван" << "Иван " << false;
        QTest::newRow("whole string only") << "Иван Петров" << "Иван" << false;
        QTest::newRow("blanks only") << "   " << "   " << true;
    }
    void namesCompareWithoutLetterCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        QListView widget;
        PersonList persons(&widget);
        persons.append({QStringLiteral("Другой"), QStringLiteral("01.01.2000")});
        persons.append({stored, QStringLiteral("25.12.1985")});
        QCOMPARE(persons.indexOfName(asked), found ? 1 : -1);
    }

    // Entries keep the order of addition, start unticked and own their records.
    void appendKeepsOrderAndRecords()
    {
        QListView widget;
        PersonList persons(&widget);
        persons.append({QStringLiteral("Яков"), QStringLiteral("25.12.1985")});
        persons.append({QStringLiteral("Анна"), QStringLiteral("05.03.1980")});
        QCOMPARE(persons.count(), 2);
        QCOMPARE(persons.name(0), QStringLiteral("Яков"));
        QCOMPARE(persons.name(1), QStringLiteral("Анна"));
        QCOMPARE(persons.dateText(1), QStringLiteral("05.03.1980"));
        QVERIFY(!persons.isTicked(0));
        QVERIFY(!persons.anyTicked());
        QVERIFY(persons.tickedEntries().isEmpty());

        persons.setTicked(1, true);
        QVERIFY(persons.anyTicked());
        const QList<TPersoneDate> checked = persons.tickedEntries();
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked[0].name, QStringLiteral("Анна"));
        QCOMPARE(checked[0].DateText, QStringLiteral("05.03.1980"));
    }

    // Only the user's toggles count as check clicks; the program's own changes raise none.
    void checkClickOnlyForTheUser()
    {
        QListView widget;
        PersonList persons(&widget);
        QSignalSpy clicks(&persons, &PersonList::tickClicked);
        persons.append({QStringLiteral("A"), QStringLiteral("01.01.2000")});
        persons.setTicked(0, true);
        persons.append({QStringLiteral("B"), QStringLiteral("01.01.2000")});
        persons.remove(0);
        QCOMPARE(clicks.count(), 0);

        numiva::test::clickRowCheck(&widget, 0, Qt::Checked);  // what a click on the box does
        QCOMPARE(clicks.count(), 1);
        persons.clear();
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(persons.count(), 0);
    }

    // Entries found by the numbers they were added with, many at once: the numbers of removed
    // entries and numbers never handed out find nothing; the order asked for is kept.
    void indicesOfSequences()
    {
        QListView widget;
        PersonList persons(&widget);
        for (const char* name : {"А", "Б", "В", "Г"})
            persons.append({QString::fromUtf8(name), QStringLiteral("01.01.2000")});
        const QList<quint64> numbers = persons.sequences();
        persons.remove(1);  // Б
        persons.arrange({numbers[3], numbers[0], numbers[2]});  // Г, А, В
        QCOMPARE(persons.indicesOfSequences({numbers[0], numbers[1], numbers[2], numbers[3], numbers[3] + 100}),
                 QList<int>({1, -1, 2, 0, -1}));
        QCOMPARE(persons.indicesOfSequences({}), QList<int>());
    }

    void selection()
    {
        QListView widget;
        PersonList persons(&widget);
        QCOMPARE(persons.selectedIndex(), -1);
        persons.append({QStringLiteral("A"), QStringLiteral("01.01.2000")});
        persons.append({QStringLiteral("B"), QStringLiteral("01.01.2000")});
        numiva::test::setCurrentRow(&widget, 1);
        QCOMPARE(persons.selectedIndex(), 1);
        numiva::test::setCurrentRow(&widget, 0);
        persons.remove(1);  // removing another entry keeps the selection
        QCOMPARE(persons.selectedIndex(), 0);
    }

    // Every change of the list moves the revision on; reading, selecting and setting a tick to
    // what it is do not.
    void revision()
    {
        QListView widget;
        PersonList persons(&widget);
        quint64 last = persons.revision();
        auto changed = [&] {
            const bool moved = persons.revision() != last;
            last = persons.revision();
            return moved;
        };
        persons.clear();
        QVERIFY(!changed());  // clearing an empty list changes nothing
        persons.append({QStringLiteral("A"), QStringLiteral("01.01.2000")});
        QVERIFY(changed());
        persons.append({QStringLiteral("B"), QStringLiteral("01.01.2000")});
        QVERIFY(changed());
        persons.setTicked(0, true);
        QVERIFY(changed());
        persons.setTicked(0, true);
        QVERIFY(!changed());
        numiva::test::setCurrentRow(&widget, 1);
        (void)persons.tickedEntries();
        (void)persons.indexOfName(QStringLiteral("a"));
        QVERIFY(!changed());
        numiva::test::clickRowCheck(&widget, 1, Qt::Checked);  // as the user ticks
        QVERIFY(changed());
        // The view changes nothing but a tick.
        QVERIFY(!widget.model()->setData(widget.model()->index(1, 0), QStringLiteral("Б"), Qt::EditRole));
        QCOMPARE(persons.name(1), QStringLiteral("B"));
        QVERIFY(!changed());
        persons.remove(0);
        QVERIFY(changed());
        persons.clear();
        QVERIFY(changed());
    }
};

QTEST_MAIN(TestPersonList)
#include "tst_personlist.moc"
