// The main window worked by the keyboard alone: every scenario below is a run of key events from
// the window's first focus (modal boxes, the file dialog and the progress box answered through
// their seams, as the user would answer them).

#include "app/unAbout.h"
#include "app/unMain.h"
#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/SaveDialog.h"
#include "harness/NamedWidget.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ReportDocument.h"
#include "widgets/TDateEdit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace numiva;
using namespace numiva::test;

namespace {

enum class Scenario { AddWithCalendar, TickAndUntick, Delete, Save, AboutLink, CancelProgress };

// Where a key goes, as Qt routes the keyboard: an open popup (a menu, the calendar) takes it, in the
// popup the control with the focus; otherwise the focused control.
QWidget* keyTarget()
{
    QWidget* focus = QApplication::focusWidget();
    if (QWidget* popup = QApplication::activePopupWidget())
        return focus && popup->isAncestorOf(focus) ? focus : popup;
    return focus;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = keyTarget();
    QVERIFY2(target, "nothing has the keyboard focus");
    QTest::keyClick(target, key, modifiers);
}

// Alt with a Cyrillic letter, as a Russian keyboard sends it: the key code is the capital letter.
void pressAlt(QChar letter)
{
    QWidget* target = keyTarget();
    QVERIFY2(target, "nothing has the keyboard focus");
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()), QString(letter.toLower()),
                        Qt::AltModifier);
}

// Types text into the focused control, one key per character.
void type(const QString& text)
{
    typeText(QApplication::focusWidget(), text);
}

// Runs steps inside the next modal window the keys open, as soon as it is up; a window still open
// after ten seconds is closed, so that a broken test fails instead of hanging.
void inNextModal(const std::function<void()>& steps)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, steps] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        QApplication::setActiveWindow(modal);
        steps();
    });
    poll->start();
    QTimer::singleShot(10000, qApp, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            QTest::qFail("a modal window was left open", __FILE__, __LINE__);
            modal->close();
        }
    });
}

QStringList headings(const TfmMain& window)
{
    QStringList names;
    for (const Paragraph& p : paragraphs(*named<QTextEdit>(&window, "Text")->document()))
        if (p.text.contains(u'(') && p.text.endsWith(u')'))
            names.append(p.text);
    return names;
}

}  // namespace

Q_DECLARE_METATYPE(Scenario)

class TestMainWindowKeyboard : public QObject {
    Q_OBJECT
private slots:
    void scenarios_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::newRow("add a person with the calendar") << Scenario::AddWithCalendar;
        QTest::newRow("tick and untick") << Scenario::TickAndUntick;
        QTest::newRow("delete") << Scenario::Delete;
        QTest::newRow("save") << Scenario::Save;
        QTest::newRow("About, open a link") << Scenario::AboutLink;
        QTest::newRow("cancel the progress box") << Scenario::CancelProgress;
    }
    void scenarios()
    {
        QFETCH(Scenario, scenario);
        MainWindowFixture f;
        TfmAbout about(f.window.get());
        fmAbout = &about;
        QTemporaryDir dir;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Борис"), QStringLiteral("01.01.2000"));
        QApplication::setActiveWindow(f.window.get());
        auto* list = named<QListView>(f.window.get(), "clbPersons");
        list->setFocus(Qt::ActiveWindowFocusReason);  // where the window's focus starts
        f.tick();

        switch (scenario) {
        case Scenario::AddWithCalendar: {
            inNextModal([] {
                type(QStringLiteral("Вера"));
                press(Qt::Key_Tab);
                type(QStringLiteral("01011990"));
                press(Qt::Key_F2);      // the calendar on 1 January 1990
                press(Qt::Key_Right);   // 2 January
                press(Qt::Key_Down);    // 9 January
                press(Qt::Key_PageDown);  // 9 February
                press(Qt::Key_Return);  // into the field
                press(Qt::Key_Return);  // OK
            });
            pressAlt(u'д');  // "&Добавить...": the button is pressed, and clicks a moment later
            QTRY_COMPARE(f.window->persons().count(), 3);
            QCOMPARE(f.window->persons().name(2), QStringLiteral("Вера"));
            QCOMPARE(f.window->persons().dateText(2), QStringLiteral("09.02.1990"));
            QVERIFY(f.window->persons().isTicked(2));
            QCOMPARE(headings(*f.window).last(), QStringLiteral("Вера (09.02.1990)"));
            break;
        }
        case Scenario::TickAndUntick:
            press(Qt::Key_Home);
            press(Qt::Key_Down);   // Борис
            press(Qt::Key_Space);  // untick
            QVERIFY(!f.window->persons().isTicked(1));
            QCOMPARE(headings(*f.window), QStringList({"Анна (25.12.1985)"}));
            press(Qt::Key_Up);     // Анна
            press(Qt::Key_Space);
            QCOMPARE(headings(*f.window), QStringList());
            press(Qt::Key_Space);  // Анна again
            press(Qt::Key_Down);
            press(Qt::Key_Space);  // Борис again
            QCOMPARE(headings(*f.window), QStringList({"Анна (25.12.1985)", "Борис (01.01.2000)"}));
            break;
        case Scenario::Delete:
            MessageBox::setNextAnswer(QMessageBox::Yes);
            press(Qt::Key_Home);
            press(Qt::Key_Down);  // Борис
            f.tick();
            pressAlt(u'у');  // "&Удалить"
            QTRY_COMPARE(MessageBox::history().size(), 1);
            QCOMPARE(MessageBox::history().first().text, QStringLiteral("Вы действительно хотите удалить выбранную персону?"));
            QCOMPARE(f.window->persons().count(), 1);
            QCOMPARE(f.window->persons().name(0), QStringLiteral("Анна"));
            break;
        case Scenario::Save: {
            const QString file = dir.filePath(QStringLiteral("отчёт.txt"));
            SaveDialog::setNextAnswer(file, 1);
            press(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(QFile::exists(file));
            const QString saved = QString::fromUtf8(readAll(file));
            QVERIFY(saved.contains(QStringLiteral("Анна (25.12.1985)")));
            QVERIFY(saved.contains(QStringLiteral("Борис (01.01.2000)")));
            break;
        }
        case Scenario::AboutLink: {
            QString openedFrom;
            inNextModal([&] {
                openedFrom = focusedControl() ? focusedControl()->objectName() : QString();
                press(Qt::Key_Tab);     // the author's mail
                press(Qt::Key_Return);  // opens it; the box stays
                press(Qt::Key_Escape);  // closes the box
            });
            press(Qt::Key_F10);    // the File menu
            press(Qt::Key_Right);  // the Edit menu
            press(Qt::Key_Right);  // the Help menu
            press(Qt::Key_Up);     // its last command, "О программе..."
            press(Qt::Key_Return);
            QVERIFY(!about.isVisible());
            QCOMPARE(openedFrom, QStringLiteral("btClose"));
            QCOMPARE(DesktopOpener::history().size(), 1);
            QCOMPARE(DesktopOpener::history().first().toString(), QStringLiteral("mailto:team@numiva.example"));
            break;
        }
        case Scenario::CancelProgress: {
            const QString file = dir.filePath(QStringLiteral("отчёт.rtf"));
            SaveDialog::setNextAnswer(file, 0);
            ProgressDialog::setNextAnswer(1);  // Cancel (or Esc) once the box shows the first step
            press(Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(ProgressDialog::history().size(), 1);
            QVERIFY(ProgressDialog::history().first().cancelled);
            QVERIFY(!QFile::exists(file));
            QCOMPARE(f.window->StatusPanel->text(), QStringLiteral("Готово"));
            break;
        }
        }
        fmAbout = nullptr;
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestMainWindowKeyboard)
#include "tst_unmain_keyboard.moc"
