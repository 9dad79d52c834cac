#include "app/MainWindowParts.h"
#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "harness/ListRows.h"
#include "harness/NamedWidget.h"
#include "help/HelpLauncher.h"
#include "tests/support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QWidget>

using namespace numiva;
using numiva::test::MainWindowFixture;

namespace {

// A help file next to this test program, named after it, for as long as the object lives.
struct HelpFileStandIn {
    HelpFileStandIn() : path(HelpLauncher::helpFileFor(QCoreApplication::applicationFilePath()))
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write("ITSF") != 4)
            qFatal("cannot write %s", qPrintable(path));
    }
    ~HelpFileStandIn() { QFile::remove(path); }
    HelpFileStandIn(const HelpFileStandIn&) = delete;
    HelpFileStandIn& operator=(const HelpFileStandIn&) = delete;

    const QString path;
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void windowSettings()
    {
        MainWindowFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Numiva"));
        QCOMPARE(f.window->minimumSize(), QSize(551, 424));
        QCOMPARE(numiva::test::named<QLabel>(f.window.get(), "lbPersons")->text(), QStringLiteral("  &Список персон: "));
        QCOMPARE(numiva::test::named<QLabel>(f.window.get(), "lbPersons")->buddy(), numiva::test::named<QListView>(f.window.get(), "clbPersons"));
        QCOMPARE(numiva::test::named<QPushButton>(f.window.get(), "btAdd")->text(), QStringLiteral("&Добавить..."));
        QCOMPARE(numiva::test::named<QPushButton>(f.window.get(), "btDel")->text(), QStringLiteral("&Удалить"));
        QVERIFY(!numiva::test::named<QTextEdit>(f.window.get(), "TmpText")->isVisible());
        QVERIFY(!numiva::test::named<QWidget>(f.window.get(), "panTemp")->isVisible());
        QCOMPARE(numiva::test::named<numiva::ProfileChart>(f.window.get(), "TempChart")->size(), QSize(231, 260));
        QCOMPARE(f.window->Timer->interval(), 50);
        QVERIFY(f.window->Timer->isActive());
    }

    void menuAndActions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("aClearInformation") << "aClearInformation" << "&Создать новый набор характеристик"
                                           << "Создание нового набора характеристик" << QKeySequence("Ctrl+N");
        QTest::newRow("aSaveToFile") << "aSaveToFile" << "&Сохранить набор характеристик..."
                                     << "Сохранение выбранных характеристик" << QKeySequence("Ctrl+S");
        QTest::newRow("aPrintInformation") << "aPrintInformation" << "&Печать..."
                                           << "Печать выбранных характеристик" << QKeySequence("Ctrl+P");
        QTest::newRow("aOpenList") << "aOpenList" << "&Открыть список..."
                                   << "Открытие списка персон из файла CSV или vCard" << QKeySequence("Ctrl+O");
        QTest::newRow("aSaveList") << "aSaveList" << "Сохранить списо&к..." << "Сохранение списка персон в файл CSV"
                                   << QKeySequence("Ctrl+Shift+S");
        QTest::newRow("aExit") << "aExit" << "В&ыход" << "Выход из Numiva" << QKeySequence("Alt+F4");
        QTest::newRow("aHelp") << "aHelp" << "&Справка по Numiva" << "Справка по Numiva" << QKeySequence("F1");
        QTest::newRow("aWWW") << "aWWW" << "Компания \"Velvarin\" в  &Интернет"
                              << "Сайт компании \"Velvarin\" в Интернет" << QKeySequence();
        QTest::newRow("aAbout") << "aAbout" << "&О программе..." << "Сведения о программе" << QKeySequence();
        QTest::newRow("aPrintPreview") << "aPrintPreview" << "Пр&едварительный просмотр..."
                                       << "Страницы отчёта такими, какими их напечатает «Печать...»"
                                       << QKeySequence("Ctrl+Shift+P");
        QTest::newRow("aFind") << "aFind" << "&Найти..." << "Поиск персоны в списке" << QKeySequence("Ctrl+F");
        QTest::newRow("aTickAll") << "aTickAll" << "Отметить &все" << "Отметка всех показанных персон"
                                  << QKeySequence("Ctrl+Shift+A");
        QTest::newRow("aUntickAll") << "aUntickAll" << "&Снять все отметки" << "Снятие отметок со всех показанных персон"
                                    << QKeySequence("Ctrl+Shift+D");
        QTest::newRow("aInvertTicks") << "aInvertTicks" << "О&братить отметки"
                                      << "Отметка неотмеченных и снятие отметок с отмеченных показанных персон"
                                      << QKeySequence("Ctrl+Shift+I");
        QTest::newRow("aUndo") << "aUndo" << "&Отменить" << "Отмена последнего действия со списком"
                               << QKeySequence("Ctrl+Z");
        QTest::newRow("aRedo") << "aRedo" << "&Повторить" << "Повтор отменённого действия со списком"
                               << QKeySequence("Ctrl+Y");
    }
    void menuAndActions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QKeySequence, shortcut);
        MainWindowFixture f;
        QAction* a = f.action(name.toLatin1().constData());
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->statusTip(), hint);
        QCOMPARE(a->shortcut(), shortcut);
        // The commands of the first design have their pictures; those added later have none.
        static const QStringList withIcon = {"aClearInformation", "aSaveToFile", "aPrintInformation", "aOpenList",
                                             "aExit", "aHelp", "aWWW"};
        QCOMPARE(a->icon().isNull(), !withIcon.contains(name));
    }

    void menuStructure()
    {
        MainWindowFixture f;
        const QList<QAction*> top = numiva::test::named<QMenuBar>(f.window.get(), "MainMenuBar")->actions();
        QCOMPARE(top.size(), 3);
        QCOMPARE(top[0]->text(), QStringLiteral("&Файл"));
        QCOMPARE(top[1]->text(), QStringLiteral("&Правка"));
        QCOMPARE(top[2]->text(), QStringLiteral("&Справка"));
        auto layout = [](QMenu* menu) {
            QStringList names;
            for (QAction* a : menu->actions())
                names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            return names;
        };
        QCOMPARE(layout(numiva::test::named<QMenu>(f.window.get(), "mnFile")),
                 QStringList({"aClearInformation", "aOpenList", "aSaveList", "-", "aSaveToFile", "-", "aPrintPreview",
                              "aPrintInformation", "-", "aExit"}));
        QCOMPARE(layout(numiva::test::named<QMenu>(f.window.get(), "mnEdit")),
                 QStringList({"aUndo", "aRedo", "-", "aEditPerson", "aFind", "-", "aTickAll", "aUntickAll", "aInvertTicks",
                              "-", "aOrderByName", "aOrderByDate", "aOrderAsAdded"}));
        QCOMPARE(layout(numiva::test::named<QMenu>(f.window.get(), "mnHelp")), QStringList({"aHelp", "-", "aWWW", "-", "aAbout"}));
    }

    // The letters after "&" differ within the menu bar and within each menu (the File menu's "С"
    // of «Создать» and «Сохранить набор» excepted: both are of the first design, and Alt+Ф, С
    // goes to the first, a second С to the other); no two commands share a shortcut.
    void mnemonicsAndShortcutsUnique()
    {
        MainWindowFixture f;
        auto letter = [](const QString& text) {
            const qsizetype amp = text.indexOf(u'&');
            return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toLower() : QChar();
        };
        QList<QList<QAction*>> groups = {numiva::test::named<QMenuBar>(f.window.get(), "MainMenuBar")->actions()};
        for (const char* menu : {"mnFile", "mnEdit", "mnHelp"})
            groups.append(numiva::test::named<QMenu>(f.window.get(), menu)->actions());
        for (const QList<QAction*>& group : groups) {
            QMap<QChar, QString> seen;
            for (QAction* a : group) {
                if (a->isSeparator())
                    continue;
                const QChar c = letter(a->text());
                QVERIFY2(!c.isNull(), qPrintable(a->text()));
                if (seen.contains(c) && a->objectName() == QLatin1String("aSaveToFile")
                    && seen.value(c) == QLatin1String("aClearInformation"))
                    continue;
                QVERIFY2(!seen.contains(c), qPrintable(a->text() + " / " + seen.value(c)));
                seen.insert(c, a->objectName());
            }
        }
        QMap<QString, QString> shortcuts;
        for (QAction* a : f.window->findChildren<QAction*>()) {
            for (const QKeySequence& key : a->shortcuts()) {
                const QString text = key.toString();
                QVERIFY2(!shortcuts.contains(text), qPrintable(text + ": " + a->objectName() + ", " + shortcuts.value(text)));
                shortcuts.insert(text, a->objectName());
            }
        }
    }

    void enabledStates()
    {
        MainWindowFixture f;
        auto* w = f.window.get();
        QTRY_VERIFY(!numiva::test::named<QAction>(w, "aClearInformation")->isEnabled());
        QVERIFY(!numiva::test::named<QPushButton>(w, "btDel")->isEnabled());
        QVERIFY(!numiva::test::named<QAction>(w, "aSaveToFile")->isEnabled());
        QVERIFY(!numiva::test::named<QAction>(w, "aPrintInformation")->isEnabled());
        QVERIFY(!numiva::test::named<QAction>(w, "aSaveList")->isEnabled());
        for (const char* name : {"aExit", "aHelp", "aWWW", "aAbout", "aOpenList"})
            QVERIFY(numiva::test::named<QAction>(w, name)->isEnabled());

        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"), false);
        QTRY_VERIFY(numiva::test::named<QAction>(w, "aClearInformation")->isEnabled());
        QVERIFY(numiva::test::named<QAction>(w, "aSaveList")->isEnabled());
        QVERIFY(!numiva::test::named<QAction>(w, "aSaveToFile")->isEnabled());
        QVERIFY(!numiva::test::named<QAction>(w, "aPrintInformation")->isEnabled());

        numiva::test::clickRowCheck(numiva::test::named<QListView>(w, "clbPersons"), 0, Qt::Checked);
        QTRY_VERIFY(numiva::test::named<QAction>(w, "aSaveToFile")->isEnabled());
        QVERIFY(numiva::test::named<QAction>(w, "aPrintInformation")->isEnabled());

        QVERIFY(!numiva::test::named<QPushButton>(w, "btDel")->isEnabled());
        numiva::test::setCurrentRow(numiva::test::named<QListView>(w, "clbPersons"), 0);
        QTRY_VERIFY(numiva::test::named<QPushButton>(w, "btDel")->isEnabled());
    }

    // An idle step that changes nothing repaints nothing.
    void idleStepChangesNothing()
    {
        MainWindowFixture f;
        f.tick();
        QSignalSpy changed(numiva::test::named<QAction>(f.window.get(), "aClearInformation"), &QAction::changed);
        f.tick();
        f.tick();
        QCOMPARE(changed.count(), 0);
    }

    void disabledShortcutsRunNothing_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+N") << QKeySequence("Ctrl+N");
        QTest::newRow("Ctrl+S") << QKeySequence("Ctrl+S");
        QTest::newRow("Ctrl+P") << QKeySequence("Ctrl+P");
        QTest::newRow("Ctrl+Shift+S") << QKeySequence("Ctrl+Shift+S");
    }
    void disabledShortcutsRunNothing()
    {
        QFETCH(QKeySequence, keys);
        MainWindowFixture f;
        f.tick();
        QSignalSpy clear(numiva::test::named<QAction>(f.window.get(), "aClearInformation"), &QAction::triggered);
        QSignalSpy save(numiva::test::named<QAction>(f.window.get(), "aSaveToFile"), &QAction::triggered);
        QSignalSpy print(numiva::test::named<QAction>(f.window.get(), "aPrintInformation"), &QAction::triggered);
        QSignalSpy saveList(numiva::test::named<QAction>(f.window.get(), "aSaveList"), &QAction::triggered);
        QTest::keySequence(f.window.get(), keys);
        QCOMPARE(clear.count() + save.count() + print.count() + saveList.count(), 0);
        QVERIFY(MessageBox::history().isEmpty());

        // Once enabled, the same keys run their command.
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        f.tick();
        QTest::keySequence(f.window.get(), keys);
        QCOMPARE(clear.count() + save.count() + print.count() + saveList.count(), 1);
    }

    void statusText()
    {
        MainWindowFixture f;
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral(" Готово"));
        f.tick();
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral(" Готово"));

        QStatusTipEvent tip(QStringLiteral("Справка по Numiva"));
        QCoreApplication::sendEvent(f.window.get(), &tip);
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral("Справка по Numiva"));
        QStatusTipEvent none{QString()};
        QCoreApplication::sendEvent(f.window.get(), &none);
        QTRY_COMPARE(f.window->StatusPanel->text(), QStringLiteral("Готово"));
    }

    // Hovering a menu item shows its hint; closing the menu brings "Готово" back.
    void menuHints()
    {
        MainWindowFixture f;
        numiva::test::named<QMenu>(f.window.get(), "mnHelp")->popup(f.window->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(numiva::test::named<QMenu>(f.window.get(), "mnHelp")));
        numiva::test::named<QMenu>(f.window.get(), "mnHelp")->setActiveAction(numiva::test::named<QAction>(f.window.get(), "aHelp"));
        QTRY_COMPARE(f.window->StatusPanel->text(), QStringLiteral("Справка по Numiva"));
        numiva::test::named<QMenu>(f.window.get(), "mnHelp")->hide();
        QTRY_COMPARE(f.window->StatusPanel->text(), QStringLiteral("Готово"));
    }

    void resizeRule_data()
    {
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("chartHeight");
        QTest::newRow("minimum 451") << 451 << 220;
        QTest::newRow("452") << 452 << 221;
        QTest::newRow("700") << 700 << 345;
        QTest::newRow("901") << 901 << 445;
    }
    void resizeRule()
    {
        QFETCH(int, outerHeight);
        QFETCH(int, chartHeight);
        MainWindowFixture f;
        const int frame = f.window->outerHeight() - f.window->height();
        f.window->resize(700, outerHeight - frame);
        QTRY_COMPARE(f.window->outerHeight(), outerHeight);
        QTRY_COMPARE(numiva::test::named<numiva::LifeChart>(f.window.get(), "Chart")->height(), chartHeight);
    }

    void splitterLimitsAndReset()
    {
        MainWindowFixture f;
        const int frame = f.window->outerHeight() - f.window->height();
        f.window->resize(700, 700 - frame);
        QTRY_COMPARE(numiva::test::named<numiva::LifeChart>(f.window.get(), "Chart")->height(), 345);

        // Dragging cannot make the chart lower than 220 or the report pane lower than 100.
        numiva::test::named<numiva::EtchedSplitter>(f.window.get(), "Splitter")->setSizes({10, 10000});
        QCOMPARE(numiva::test::named<numiva::LifeChart>(f.window.get(), "Chart")->height(), 220);
        numiva::test::named<numiva::EtchedSplitter>(f.window.get(), "Splitter")->setSizes({10000, 10});
        QCOMPARE(numiva::test::named<QWidget>(f.window.get(), "Panel5")->height(), 100);

        // The next resize puts the chart back to the rule.
        f.window->resize(700, 702 - frame);
        QTRY_COMPARE(numiva::test::named<numiva::LifeChart>(f.window.get(), "Chart")->height(), 346);
    }

    void minimumSizeEnforced()
    {
        MainWindowFixture f;
        f.window->resize(100, 100);
        QCOMPARE(f.window->size(), QSize(551, 424));
    }

    void gradientEndColourOnShow()
    {
        MainWindowFixture f;
        const QColor face = f.window->palette().color(QPalette::Button);
        const QColor end = numiva::test::named<numiva::LifeChart>(f.window.get(), "Chart")->gradientEndColor();
        QCOMPARE(end.red(), std::max(0, face.red() - 30));
        QCOMPARE(end.green(), std::max(0, face.green() - 30));
        QCOMPARE(end.blue(), std::max(0, face.blue() - 30));
        QVERIFY(ExeDirectory.endsWith(QLatin1Char('/')));
        // The folder this test program was started from (its path as given on the command line),
        // which holds the program under its own name.
        const QFileInfo started(QCoreApplication::arguments().constFirst());
        QCOMPARE(QFileInfo(ExeDirectory).canonicalFilePath(), QFileInfo(started.absolutePath()).canonicalFilePath());
        QVERIFY(QFileInfo(ExeDirectory + QStringLiteral("tst_app_unmain")).isExecutable());
    }

    void exitAsksFirst()
    {
        MainWindowFixture f;
        MessageBox::setNextAnswer(QMessageBox::No);
        numiva::test::named<QAction>(f.window.get(), "aExit")->trigger();
        QCOMPARE(f.quitCalls, 0);
        QCOMPARE(MessageBox::history().size(), 1);
        const MessageBox::Shown box = MessageBox::history().first();
        QCOMPARE(box.text, QStringLiteral("Вы действительно хотите выйти из программы?"));
        QCOMPARE(box.caption, QStringLiteral("Выход из программы"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QVERIFY(f.window->isVisible());

        MessageBox::setNextAnswer(QMessageBox::Yes);
        numiva::test::named<QAction>(f.window.get(), "aExit")->trigger();
        QCOMPARE(f.quitCalls, 1);
    }

    // Alt+F4 is the Exit command's key: it asks first instead of closing at once.
    void altF4AsksFirst()
    {
        MainWindowFixture f;
        MessageBox::setNextAnswer(QMessageBox::No);
        QTest::keySequence(f.window.get(), QKeySequence(QStringLiteral("Alt+F4")));
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].caption, QStringLiteral("Выход из программы"));
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.quitCalls, 0);
    }

    void helpAndWebSite()
    {
        MainWindowFixture f;
        const HelpFileStandIn help;
        numiva::test::named<QAction>(f.window.get(), "aHelp")->trigger();
        numiva::test::named<QAction>(f.window.get(), "aWWW")->trigger();
        QCOMPARE(f.opened().size(), 2);
        QCOMPARE(f.opened()[0], QUrl::fromLocalFile(help.path));
        QCOMPARE(f.opened()[1], QUrl(QStringLiteral("http://www.velvarin.example")));
        QVERIFY(MessageBox::history().isEmpty());
    }

    // F1 without the help file, or without a program for .chm files, says so instead of nothing.
    void helpTellsWhatIsMissing()
    {
        MainWindowFixture f;
        const QString helpFile = HelpLauncher::helpFileFor(QCoreApplication::applicationFilePath());
        QVERIFY(!QFile::exists(helpFile));
        QTest::keySequence(f.window.get(), QKeySequence(Qt::Key_F1));
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("Файл справки не найден: %1.").arg(helpFile));
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);

        const HelpFileStandIn help;
        HelpViewerLookup::setNextAnswer(false);
        QTest::keySequence(f.window.get(), QKeySequence(Qt::Key_F1));
        QCOMPARE(MessageBox::history().size(), 2);
        QCOMPARE(MessageBox::history()[1].text,
                 QStringLiteral("Не найдена программа для просмотра справки (файлы .chm). Установите пакет xchm или "
                                "kchmviewer."));
        QVERIFY(f.opened().isEmpty());
    }

    // Closing by the caption button asks nothing when nothing is unsaved, and releases the records.
    void closeReleasesEverything()
    {
        MainWindowFixture f;
        QVERIFY(f.window->close());
        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(f.window->persons().count(), 0);
    }

    // With an unsaved list the close box asks first: Отмена keeps the window and the list,
    // Не сохранять closes and releases the records.
    void closeAsksForAnUnsavedList()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.window->persons().count(), 1);
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("Список персон изменён и не сохранён. Сохранить его перед выходом?"));
        MessageBox::setNextAnswer(QMessageBox::Discard);
        QVERIFY(f.window->close());
        QCOMPARE(f.window->persons().count(), 0);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestMainWindow)
#include "tst_unmain.moc"
