// The keyboard focus is visible on every control of every window: a control looks different with
// the focus than without it. With NUMIVA_SCREENSHOT_DIR set, each window is also saved with the
// focus on a control, for a person to look at (scripts/screenshots.sh).

#include "app/QtTranslation.h"
#include "app/unAbout.h"
#include "dialogs/MessageBox.h"
#include "dialogs/ProgressDialog.h"
#include "harness/ListRows.h"
#include "harness/NamedWidget.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/MainWindowFixture.h"
#include "widgets/DateCalendarPopup.h"
#include "widgets/FocusRing.h"
#include "widgets/TDateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

using namespace numiva;
using namespace numiva::test;

namespace {

// The control and a few pixels around it, as the window shows it now.
QImage around(QWidget* window, QWidget* control)
{
    QCoreApplication::processEvents();
    const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->grab(r.adjusted(-3, -3, 3, 3)).toImage();
}

// For each focusable control: the focus elsewhere, then on it, and the two pictures differ. The
// window with the focus on `shown` is saved as `file`.
QStringList invisibleFocus(QWidget* window, QWidget* shown, const QString& file)
{
    QStringList invisible;
    const QList<QWidget*> controls = focusableControls(window);
    for (QWidget* control : controls) {
        QWidget* other = controls.first() == control ? controls.last() : controls.first();
        other->setFocus(Qt::TabFocusReason);
        const QImage without = around(window, control);
        control->setFocus(Qt::TabFocusReason);
        const QImage with = around(window, control);
        if (with == without)
            invisible.append(control->objectName());
    }
    if (shown) {
        shown->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        saveScreenshot(window->grab().toImage(), file);
    }
    return invisible;
}

}  // namespace

class TestFocusVisible : public QObject {
    Q_OBJECT
private slots:
    // Qt's buttons in Russian, as the program shows them.
    void initTestCase() { QVERIFY(installQtTranslation(*qApp)); }

    void mainWindow_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::newRow("list") << "clbPersons";
        QTest::newRow("Add") << "btAdd";
        QTest::newRow("life chart") << "Chart";
        QTest::newRow("report") << "Text";
    }
    void mainWindow()
    {
        QFETCH(QString, shown);
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Иван Петров"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Анна Смирнова"), QStringLiteral("05.03.1980"));
        numiva::test::setCurrentRow(named<QListView>(f.window.get(), "clbPersons"), 0);
        f.tick();
        QApplication::setActiveWindow(f.window.get());
        const QStringList invisible = invisibleFocus(f.window.get(), f.window->findChild<QWidget*>(shown),
                                                     QStringLiteral("focus-main-%1.png").arg(shown));
        QVERIFY2(invisible.isEmpty(), qPrintable(invisible.join(", ")));
    }

    // As the window first shows, only the control with the focus wears a ring: a ring made before
    // its control was shown must not come up with it.
    void oneRingAtTheStart()
    {
        MainWindowFixture f;
        QApplication::setActiveWindow(f.window.get());
        QApplication::processEvents();
        const QList<FocusRing*> rings = f.window->findChildren<FocusRing*>();
        QVERIFY(!rings.isEmpty());
        for (const FocusRing* ring : rings)
            QVERIFY2(ring->isVisible() == ring->parentWidget()->hasFocus(),
                     qPrintable(ring->parentWidget()->objectName() + (ring->isVisible() ? " shows a ring" : " shows none")));
    }

    // The list shows the focus also while it is empty.
    void emptyList()
    {
        MainWindowFixture f;
        QApplication::setActiveWindow(f.window.get());
        const QStringList invisible = invisibleFocus(f.window.get(), named<QListView>(f.window.get(), "clbPersons"),
                                                     QStringLiteral("focus-main-empty.png"));
        QVERIFY2(invisible.isEmpty(), qPrintable(invisible.join(", ")));
    }

    void addPersonDialog()
    {
        MainWindowFixture f;
        QStringList invisible;
        QStringList invisibleInCalendar;
        f.runAddDialog([&] {
            typeText(named<QLineEdit>(f.dialog, "edPName"), QStringLiteral("Иван Петров"));
            named<TDateEdit>(f.dialog, "edPDate")->setText(QStringLiteral("25.12.1985"));
            invisible = invisibleFocus(f.dialog, named<TDateEdit>(f.dialog, "edPDate")->lineEdit(),
                                       QStringLiteral("focus-add-person-date.png"));
            named<QPushButton>(f.dialog, "btOK")->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            saveScreenshot(f.dialog->grab().toImage(), QStringLiteral("focus-add-person-ok.png"));
            auto* date = named<TDateEdit>(f.dialog, "edPDate");
            date->setFocus(Qt::TabFocusReason);
            QTest::keyClick(date->lineEdit(), Qt::Key_F2);
            DateCalendarPopup* popup = date->calendarPopup();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCoreApplication::processEvents();
            // The picked day shows in the grid: a day further on looks different.
            const QImage before = popup->grab().toImage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCoreApplication::processEvents();
            if (popup->grab().toImage() == before)
                invisibleInCalendar.append(QStringLiteral("day"));
            saveScreenshot(popup->grab().toImage(), QStringLiteral("focus-add-person-calendar.png"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            f.dialog->reject();
        });
        QVERIFY2(invisible.isEmpty(), qPrintable(invisible.join(", ")));
        QVERIFY2(invisibleInCalendar.isEmpty(), qPrintable(invisibleInCalendar.join(", ")));
    }

    void aboutBox()
    {
        MainWindowFixture f;
        TfmAbout about(f.window.get());
        QStringList invisible;
        QTimer::singleShot(0, &about, [&] {
            QApplication::setActiveWindow(&about);
            invisible = invisibleFocus(&about, named<QWidget>(&about, "ASLink1"), QStringLiteral("focus-about-link.png"));
            named<QPushButton>(&about, "btClose")->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            saveScreenshot(about.grab().toImage(), QStringLiteral("focus-about-close.png"));
            about.done(QDialog::Rejected);
        });
        about.exec();
        QVERIFY2(invisible.isEmpty(), qPrintable(invisible.join(", ")));
    }

    // The progress box and a question: the focus shows on their buttons from the first frame.
    void boxes()
    {
        MainWindowFixture f;
        const auto progress = ProgressDialog::createDialog(f.window.get(), QStringLiteral("Сохранение отчёта..."), true);
        progress->setWindowModality(Qt::NonModal);
        progress->setMaximum(10);
        progress->setValue(4);
        progress->show();
        QVERIFY(QTest::qWaitForWindowExposed(progress.get()));
        QApplication::setActiveWindow(progress.get());
        auto* cancel = progress->findChild<QPushButton*>();
        QCOMPARE(QApplication::focusWidget(), cancel);
        const QImage focused = around(progress.get(), cancel);
        progress->setFocus();
        QVERIFY(around(progress.get(), cancel) != focused);
        cancel->setFocus();
        QCoreApplication::processEvents();
        saveScreenshot(progress->grab().toImage(), QStringLiteral("focus-progress.png"));

        MessageBox::Shown request{QStringLiteral("Вы действительно хотите удалить выбранную персону?"),
                                  QStringLiteral("Удаление персоны"), QMessageBox::Question,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::NoButton};
        const auto box = MessageBox::createBox(f.window.get(), request);
        box->setWindowModality(Qt::NonModal);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QApplication::setActiveWindow(box.get());
        const QStringList invisible = invisibleFocus(box.get(), box->button(QMessageBox::Yes),
                                                     QStringLiteral("focus-question.png"));
        QVERIFY2(invisible.isEmpty(), qPrintable(invisible.join(", ")));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestFocusVisible)
#include "tst_unmain_focus.moc"
