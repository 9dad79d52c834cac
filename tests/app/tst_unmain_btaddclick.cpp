// The Add command: the add-person dialog run from the main window, and what it adds.

#include "harness/NamedWidget.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ReportDocument.h"
#include "widgets/TDateEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace numiva;
using namespace numiva::test;

class TestBtAddClick : public QObject {
    Q_OBJECT
private slots:
    // Typing a name and a date and pressing Enter adds the person at the end, ticked, and rebuilds.
    void addByTyping()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Яков"), QStringLiteral("25.12.1985"), false);
        QVERIFY(f.addThroughDialog(QStringLiteral("Анна Иванова"), QStringLiteral("05031980")));
        QCOMPARE(f.window->persons().count(), 2);
        QCOMPARE(f.window->persons().name(1), QStringLiteral("Анна Иванова"));
        QVERIFY(f.window->persons().isTicked(1));
        QVERIFY(!f.window->persons().isTicked(0));
        QCOMPARE(f.window->persons().dateText(1), QStringLiteral("05.03.1980"));
        const QList<Paragraph> text = paragraphs(*named<QTextEdit>(f.window.get(), "Text")->document());
        QCOMPARE(text.first().text, QStringLiteral("Анна Иванова (05.03.1980)"));
    }

    void acceptanceRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("date");  // digits typed into the masked field
        QTest::addColumn<bool>("ok");
        QTest::newRow("valid") << "Пётр" << "25121985" << true;
        QTest::newRow("empty name") << "" << "25121985" << false;
        QTest::newRow("duplicate, other case") << "ЯКОВ" << "25121985" << false;
        QTest::newRow("duplicate, cyrillic lower case") << "яков" << "25121985" << false;
        QTest::newRow("existing name plus blank") << "Яков " << "25121985" << true;
        QTest::newRow("blanks only") << "   " << "25121985" << true;
        QTest::newRow("31 February") << "Пётр" << "31021985" << false;
        QTest::newRow("partial date") << "Пётр" << "2512" << false;
        QTest::newRow("no date") << "Пётр" << "" << false;
        QTest::newRow("two-digit year, rest blank") << "Пётр" << "251285" << true;
    }
    void acceptanceRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, date);
        QFETCH(bool, ok);
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Яков"), QStringLiteral("25.12.1985"));
        MessageBox::reset();
        QCOMPARE(f.addThroughDialog(name, date), ok);
        QCOMPARE(f.window->persons().count(), ok ? 2 : 1);
    }

    // A short year confirmed from inside the field is stored in the full layout.
    void shortYearStoredInFull()
    {
        MainWindowFixture f;
        QVERIFY(f.addThroughDialog(QStringLiteral("Пётр"), QStringLiteral("251285")));
        QCOMPARE(f.window->persons().dateText(0), QStringLiteral("25.12.1985"));
    }

    // Every showing starts from empty fields, OK disabled, the focus in the name field.
    void everyShowingStartsEmpty()
    {
        MainWindowFixture f;
        QVERIFY(f.addThroughDialog(QStringLiteral("Анна"), QStringLiteral("05031980")));
        QVERIFY(!f.addThroughDialog(QStringLiteral("Борис"), QStringLiteral("3102")));  // cancelled
        for (int i = 0; i < 2; ++i) {
            QString state;
            f.runAddDialog([&] {
                state = QStringLiteral("%1|%2|%3|%4")
                            .arg(named<QLineEdit>(f.dialog, "edPName")->text(), named<numiva::TDateEdit>(f.dialog, "edPDate")->text())
                            .arg(named<QPushButton>(f.dialog, "btOK")->isEnabled())
                            .arg(QApplication::focusWidget() == named<QLineEdit>(f.dialog, "edPName"));
                f.dialog->reject();
            });
            QCOMPARE(state, QStringLiteral("|  .  .    |0|1"));
        }
    }

    // Cancel, Escape and the close box add nothing and do not rebuild.
    void cancelAddsNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelAddsNothing()
    {
        QFETCH(int, how);
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        f.window->StatusPanel->setText(QStringLiteral("маркер"));
        f.runAddDialog([&] {
            typeText(named<QLineEdit>(f.dialog, "edPName"), QStringLiteral("Борис"));
            named<numiva::TDateEdit>(f.dialog, "edPDate")->setText(QStringLiteral("01.01.2000"));
            if (how == 0)
                QTest::mouseClick(named<QPushButton>(f.dialog, "btCancel"), Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(named<QLineEdit>(f.dialog, "edPName"), Qt::Key_Escape);
            else
                f.dialog->close();
        });
        QCOMPARE(f.window->persons().count(), 1);
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral("маркер"));  // no rebuild ran
    }

};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestBtAddClick)
#include "tst_unmain_btaddclick.moc"
