// Working in the person list through the real main window: changing a person, the search field,
// the orders, ticking many, undo and redo of every kind of step, and the exit question after an
// undo back to the saved list.

#include "charts/LifeChart.h"
#include "dialogs/OpenDialog.h"
#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "harness/ListRows.h"
#include "harness/NamedWidget.h"
#include "persons/CsvWriter.h"
#include "persons/PersonListCommands.h"
#include "persons/PersonListFile.h"
#include "tests/support/ListEntries.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ReportDocument.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUndoStack>

using namespace numiva;
using namespace numiva::test;

namespace {

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

// The headings of the report's person blocks, in report order.
QStringList headings(TfmMain& window)
{
    const QList<Paragraph> text = paragraphs(*named<QTextEdit>(&window, "Text")->document());
    QStringList out;
    for (qsizetype i = 0; i + kBlockParagraphs <= text.size(); i += kBlockParagraphs)
        out.append(text[i].text);
    return out;
}

// The characteristic the report shows under the heading, or empty.
QString characteristicUnder(TfmMain& window, const QString& heading)
{
    const QList<Paragraph> text = paragraphs(*named<QTextEdit>(&window, "Text")->document());
    for (qsizetype i = 0; i + kBlockParagraphs <= text.size(); i += kBlockParagraphs) {
        if (text[i].text == heading)
            return text[i + 2].text;
    }
    return QString();
}

// Everything a step may change: the list (names, dates, ticks, order), the report's headings and
// what the life chart says.
struct WindowState {
    QStringList list;
    QStringList report;
    QString chart;
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

WindowState stateOf(TfmMain& window)
{
    return {describe(window.listFile().entries()), headings(window),
            named<LifeChart>(&window, "Chart")->spokenText()};
}

char* toString(const WindowState& s)
{
    return QTest::toString(s.list.join(u'/') + QStringLiteral(" — ") + s.report.join(u'/'));
}

QListView* listOf(MainWindowFixture& f)
{
    return named<QListView>(f.window.get(), "clbPersons");
}

// Four persons, three of them ticked, in the order of addition.
void addFour(MainWindowFixture& f)
{
    f.addPerson(QStringLiteral("Анна Иваонва"), QStringLiteral("05.03.1980"));
    f.addPerson(QStringLiteral("борис"), QStringLiteral("01.01.2000"), false);
    f.addPerson(QStringLiteral("Ёлка Петрова"), QStringLiteral("12.12.1990"));
    f.addPerson(QStringLiteral("Дмитрий"), QStringLiteral("25.12.1985"));
    f.tick();
}

// Opens the change dialog on the selected row with the given key, replaces the name (when not
// null) and the date digits (when not null), and confirms when OK is enabled. Returns whether it was.
bool changeSelected(MainWindowFixture& f, const QString& name, const QString& dateDigits, Qt::Key key = Qt::Key_F2)
{
    bool okEnabled = false;
    QString caption;
    QString shownName;
    whenShownModally(
        f.dialog,
        [&] {
            caption = f.dialog->windowTitle();
            auto* nameField = named<QLineEdit>(f.dialog, "edPName");
            shownName = nameField->text();
            if (!name.isNull()) {
                nameField->clear();
                typeText(nameField, name);
            }
            QLineEdit* dateField = named<TDateEdit>(f.dialog, "edPDate")->lineEdit();
            if (!dateDigits.isNull()) {
                dateField->setFocus();
                dateField->selectAll();
                QTest::keyClick(dateField, Qt::Key_Delete);
                typeText(dateField, dateDigits);
            }
            okEnabled = named<QPushButton>(f.dialog, "btOK")->isEnabled();
            QTest::keyClick(f.dialog, okEnabled ? Qt::Key_Return : Qt::Key_Escape);
        },
        "the change dialog");
    QTest::keyClick(listOf(f), key);
    return okEnabled && caption == QStringLiteral("Изменение персоны") && !shownName.isEmpty();
}

// Presses keys on the main window as the active window (a closed dialog leaves none active).
void press(MainWindowFixture& f, const char* keys)
{
    QApplication::setActiveWindow(f.window.get());
    QTest::keySequence(f.window.get(), QKeySequence(QString::fromLatin1(keys)));
}

void select(MainWindowFixture& f, int row)
{
    QApplication::setActiveWindow(f.window.get());
    listOf(f)->setFocus();
    setCurrentRow(listOf(f), row);
    f.tick();
}

QString shownLabel(MainWindowFixture& f)
{
    f.tick();
    return named<QLabel>(f.window.get(), "lbShown")->text();
}

// Types into the search field as a user does.
void search(MainWindowFixture& f, const QString& text)
{
    auto* field = named<QLineEdit>(f.window.get(), "edSearch");
    press(f, "Ctrl+F");
    QVERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

// The names the list shows (the search's hidden entries left out).
QStringList shownNames(MainWindowFixture& f)
{
    QStringList out;
    for (int i = 0; i < listOf(f)->model()->rowCount(); ++i) {
        if (!listOf(f)->isRowHidden(i))
            out.append(rowText(listOf(f), i));
    }
    return out;
}

}  // namespace

class TestListWork : public QObject {
    Q_OBJECT
private slots:
    // A name changed through the dialog: a typo and a change of letter case are taken, a name
    // another person has is refused (OK stays off). The person keeps place and tick; the report's
    // heading follows.
    void editName_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("report");
        QTest::newRow("typo") << 0 << QStringLiteral("Анна Иванова") << true
                              << QStringList{"Анна Иванова (05.03.1980)", "Ёлка Петрова (12.12.1990)",
                                             "Дмитрий (25.12.1985)"};
        QTest::newRow("case only") << 1 << QStringLiteral("Борис") << true
                                   << QStringList{"Анна Иваонва (05.03.1980)", "Ёлка Петрова (12.12.1990)",
                                                  "Дмитрий (25.12.1985)"};
        QTest::newRow("another's name") << 3 << QStringLiteral("анна иваонва") << false
                                        << QStringList{"Анна Иваонва (05.03.1980)", "Ёлка Петрова (12.12.1990)",
                                                       "Дмитрий (25.12.1985)"};
    }
    void editName()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QFETCH(QStringList, report);
        MainWindowFixture f;
        addFour(f);
        const QList<TPersoneDate> before = f.window->listFile().entries();
        select(f, row);
        QCOMPARE(changeSelected(f, name, QString()), taken);
        QList<TPersoneDate> expected = before;
        if (taken)
            expected[row].name = name;
        QCOMPARE(describe(f.window->listFile().entries()), describe(expected));
        QCOMPARE(headings(*f.window), report);
        // The persons came in without steps (as from a file); the change is the one step.
        QCOMPARE(f.window->listEditor().undoStack().count(), taken ? 1 : 0);
    }

    // A new date: the characteristic is the engine's for it, and the life chart says what it says
    // for that person added anew; place and tick stay. Enter, the button and the menu do the same.
    void editDate_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"F2", "Enter", "button", "menu"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void editDate()
    {
        QFETCH(QString, how);
        MainWindowFixture f;
        addFour(f);
        select(f, 2);
        if (how == QLatin1String("F2") || how == QLatin1String("Enter")) {
            QVERIFY(changeSelected(f, QString(), QStringLiteral("07111962"),
                                   how == QLatin1String("F2") ? Qt::Key_F2 : Qt::Key_Return));
        } else {
            whenShownModally(
                f.dialog,
                [&] {
                    QLineEdit* dateField = named<TDateEdit>(f.dialog, "edPDate")->lineEdit();
                    dateField->setFocus();
                    dateField->selectAll();
                    QTest::keyClick(dateField, Qt::Key_Delete);
                    typeText(dateField, QStringLiteral("07111962"));
                    QTest::keyClick(f.dialog, Qt::Key_Return);
                },
                "the change dialog");
            if (how == QLatin1String("button"))
                named<QPushButton>(f.window.get(), "btEdit")->click();
            else
                f.action("aEditPerson")->trigger();
        }
        QCOMPARE(describe(f.window->listFile().entries()),
                 QStringList({"Анна Иваонва|05.03.1980|1", "борис|01.01.2000|0", "Ёлка Петрова|07.11.1962|1",
                              "Дмитрий|25.12.1985|1"}));
        QCOMPARE(characteristicUnder(*f.window, QStringLiteral("Ёлка Петрова (07.11.1962)")),
                 QString::fromStdString(characteristicText(digitProfile("07.11.1962"))));

        MainWindowFixture reference;
        reference.addPerson(QStringLiteral("Анна Иваонва"), QStringLiteral("05.03.1980"));
        reference.addPerson(QStringLiteral("Ёлка Петрова"), QStringLiteral("07.11.1962"));
        reference.addPerson(QStringLiteral("Дмитрий"), QStringLiteral("25.12.1985"));
        QCOMPARE(named<LifeChart>(f.window.get(), "Chart")->spokenText(),
                 named<LifeChart>(reference.window.get(), "Chart")->spokenText());
        QCOMPARE(headings(*f.window), headings(*reference.window));
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Добавление персоны"));  // the next add is an add
    }

    // The search shows the matching persons only (letter case, «ё»/«е» and the kind of blank do not
    // count; a date matches from its start); ticks and the report stay; Esc empties the field.
    void searchNarrowsAndClears_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("case") << QStringLiteral("БОРИС") << QStringList{"борис"};
        QTest::newRow("ё as е") << QStringLiteral("елка") << QStringList{"Ёлка Петрова"};
        QTest::newRow("е as ё") << QStringLiteral("ПЁТРОВА") << QStringList{"Ёлка Петрова"};
        QTest::newRow("no-break space") << QStringLiteral("ёлка\u00A0п") << QStringList{"Ёлка Петрова"};
        QTest::newRow("part of a name") << QStringLiteral("ва") << QStringList{"Анна Иваонва", "Ёлка Петрова"};
        QTest::newRow("date start") << QStringLiteral("25.12") << QStringList{"Дмитрий"};
        QTest::newRow("date inside") << QStringLiteral("12.1990") << QStringList();
        QTest::newRow("nobody") << QStringLiteral("Жанна") << QStringList();
    }
    void searchNarrowsAndClears()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        MainWindowFixture f;
        addFour(f);
        const WindowState before = stateOf(*f.window);
        search(f, text);
        QCOMPARE(shownNames(f), shown);
        QCOMPARE(shownLabel(f), QStringLiteral("Показано %1 из 4").arg(shown.size()));
        QCOMPARE(stateOf(*f.window), before);
        QTest::keyClick(named<QLineEdit>(f.window.get(), "edSearch"), Qt::Key_Escape);
        QCOMPARE(named<QLineEdit>(f.window.get(), "edSearch")->text(), QString());
        QCOMPARE(shownNames(f).size(), 4);
        QCOMPARE(shownLabel(f), QStringLiteral("Показано 4 из 4"));
    }

    // Each order from the menu; the report follows the list; back to the order of addition.
    void orders_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("report");
        QTest::newRow("by name") << "aOrderByName" << QStringList{"Анна Иваонва", "борис", "Дмитрий", "Ёлка Петрова"}
                                 << QStringList{"Анна Иваонва (05.03.1980)", "Дмитрий (25.12.1985)",
                                                "Ёлка Петрова (12.12.1990)"};
        QTest::newRow("by date") << "aOrderByDate" << QStringList{"Анна Иваонва", "Дмитрий", "Ёлка Петрова", "борис"}
                                 << QStringList{"Анна Иваонва (05.03.1980)", "Дмитрий (25.12.1985)",
                                                "Ёлка Петрова (12.12.1990)"};
    }
    void orders()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, names);
        QFETCH(QStringList, report);
        MainWindowFixture f;
        addFour(f);
        const WindowState added = stateOf(*f.window);
        f.action(action.toLatin1().constData())->trigger();
        QCOMPARE(shownNames(f), names);
        QCOMPARE(headings(*f.window), report);
        f.action("aOrderAsAdded")->trigger();
        QCOMPARE(stateOf(*f.window), added);
    }

    // Tick all, untick all and invert act on the persons the search shows; the others keep their
    // ticks. The commands come from the menu's shortcuts.
    void tickManyWithSearch_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("ticks");  // Анна, борис, Ёлка, Дмитрий
        QTest::newRow("all") << "Ctrl+Shift+A" << QStringList{"1", "1", "1", "1"};
        QTest::newRow("none") << "Ctrl+Shift+D" << QStringList{"0", "0", "0", "1"};
        QTest::newRow("invert") << "Ctrl+Shift+I" << QStringList{"0", "1", "0", "1"};
    }
    void tickManyWithSearch()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, ticks);
        MainWindowFixture f;
        addFour(f);
        search(f, QStringLiteral("о"));  // Анна Иваонва, борис, Ёлка Петрова
        QCOMPARE(shownNames(f).size(), 3);
        listOf(f)->setFocus();
        press(f, qPrintable(keys));
        QStringList got;
        for (const TPersoneDate& e : f.window->listFile().entries())
            got.append(e.ticked ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(got, ticks);
        QStringList report;
        for (const TPersoneDate& e : f.window->listFile().entries()) {
            if (e.ticked)
                report.append(e.name + QStringLiteral(" (") + e.DateText + u')');
        }
        QCOMPARE(headings(*f.window), report);
        QCOMPARE(f.window->listEditor().undoStack().undoText(),
                 keys.endsWith(u'A') ? QStringLiteral("отметку всех")
                                     : keys.endsWith(u'D') ? QStringLiteral("снятие отметок")
                                                           : QStringLiteral("обращение отметок"));
    }

    // Every kind of step, then undo back to the start and redo to the end: at each point the list
    // (names, dates, ticks, order), the report and the chart are exactly as they were. The menu
    // names the step.
    void undoRedoEveryStep()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        addFour(f);
        QList<WindowState> states{stateOf(*f.window)};
        QStringList undoTexts;
        auto record = [&](const QString& undoText) {
            states.append(stateOf(*f.window));
            QVERIFY2(states.constLast() != states.at(states.size() - 2), qPrintable(undoText));
            f.tick();
            QCOMPARE(f.action("aUndo")->text(), QStringLiteral("&Отменить ") + undoText);
            undoTexts.append(undoText);
        };

        f.runAddDialog([&] {
            typeText(named<QLineEdit>(f.dialog, "edPName"), QStringLiteral("Вера"));
            QTest::keyClick(named<QLineEdit>(f.dialog, "edPName"), Qt::Key_Tab);
            typeText(named<TDateEdit>(f.dialog, "edPDate")->lineEdit(), QStringLiteral("09021990"));
            QTest::keyClick(f.dialog, Qt::Key_Return);
        });
        record(QStringLiteral("добавление персоны «Вера»"));
        select(f, 0);
        QVERIFY(changeSelected(f, QStringLiteral("Анна Иванова"), QStringLiteral("06031980")));
        record(QStringLiteral("изменение персоны «Анна Иваонва»"));
        select(f, 2);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        f.window->btDelClick();
        record(QStringLiteral("удаление персоны «Ёлка Петрова»"));
        f.action("aInvertTicks")->trigger();
        record(QStringLiteral("обращение отметок"));
        f.action("aOrderByName")->trigger();
        record(QStringLiteral("упорядочение по имени"));
        const QString path = dir.filePath(QStringLiteral("другие.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(listFileCsv({{QStringLiteral("Глеб"), QStringLiteral("03.04.1970"), true},
                                {QStringLiteral("Вера"), QStringLiteral("09.02.1990"), false}},
                               kRussian, 2025));
        file.close();
        MessageBox::setNextAnswer(QMessageBox::No);  // add to the list
        OpenDialog::setNextAnswer(path);
        f.window->aOpenListExecute();
        record(QStringLiteral("открытие списка"));
        OpenDialog::setNextAnswer(path);
        MessageBox::setNextAnswer(QMessageBox::Yes);  // replace the list
        f.window->aOpenListExecute();
        record(QStringLiteral("открытие списка"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        f.window->aClearInformationExecute();
        record(QStringLiteral("очистка списка"));

        for (qsizetype i = states.size() - 1; i > 0; --i) {
            press(f, "Ctrl+Z");
            QCOMPARE(stateOf(*f.window), states[i - 1]);
        }
        f.tick();
        QVERIFY(!f.action("aUndo")->isEnabled());
        for (qsizetype i = 1; i < states.size(); ++i) {
            f.tick();
            QCOMPARE(f.action("aRedo")->text(), QStringLiteral("&Повторить ") + undoTexts[i - 1]);
            press(f, i % 2 ? "Ctrl+Y" : "Ctrl+Shift+Z");
            QCOMPARE(stateOf(*f.window), states[i]);
        }
    }

    // A tick by a click is not a step: undo takes back the step before it, and the click's tick stays.
    void clickIsNotAStep()
    {
        MainWindowFixture f;
        addFour(f);
        f.action("aOrderByName")->trigger();
        QCOMPARE(f.window->listEditor().undoStack().count(), 1);
        clickRowCheck(listOf(f), 1, Qt::Checked);  // борис
        QCOMPARE(f.window->listEditor().undoStack().count(), 1);
        QVERIFY(headings(*f.window).contains(QStringLiteral("борис (01.01.2000)")));
        press(f, "Ctrl+Z");
        QCOMPARE(describe(f.window->listFile().entries()),
                 QStringList({"Анна Иваонва|05.03.1980|1", "борис|01.01.2000|1", "Ёлка Петрова|12.12.1990|1",
                              "Дмитрий|25.12.1985|1"}));
        QCOMPARE(headings(*f.window), QStringList({"Анна Иваонва (05.03.1980)", "борис (01.01.2000)",
                                                   "Ёлка Петрова (12.12.1990)", "Дмитрий (25.12.1985)"}));
    }

    // After the list was saved, a change asks on exit; the change undone does not.
    void exitQuestionAfterUndo()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        addFour(f);
        SaveDialog::setNextAnswer(dir.filePath(QStringLiteral("список.csv")));
        f.window->aSaveListExecute();
        QVERIFY(!f.window->listFile().hasUnsavedChanges());
        select(f, 1);
        QVERIFY(changeSelected(f, QStringLiteral("Борис"), QString()));
        f.action("aTickAll")->trigger();
        QVERIFY(f.window->listFile().hasUnsavedChanges());
        press(f, "Ctrl+Z");
        QVERIFY(f.window->listFile().hasUnsavedChanges());
        press(f, "Ctrl+Z");
        QVERIFY(!f.window->listFile().hasUnsavedChanges());
        MessageBox::reset();
        MessageBox::setNextAnswer(QMessageBox::No);
        f.window->aExitExecute();
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, PersonListFile::exitQuestion());
        // Redone, the change asks again.
        press(f, "Ctrl+Y");
        MessageBox::reset();
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        f.window->aExitExecute();
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, PersonListFile::saveOnExitQuestion());
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestListWork)
#include "tst_unmain_listwork.moc"
