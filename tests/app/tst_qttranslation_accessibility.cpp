// The boxes and Qt dialogs the program opens, as the keyboard and a screen reader find them (with
// Qt's Russian translation as the program installs it): the progress box, a question, an error, the
// save dialog and the print dialog. Each is built as the program builds it and shown without a
// modal loop.

#include "app/QtTranslation.h"
#include "dialogs/MessageBox.h"
#include "dialogs/OpenDialog.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/SaveDialog.h"
#include "dialogs/SaveFileDialog.h"
#include "harness/SeamGuard.h"
#include "report/ReportFileTypes.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

using namespace numiva;
using namespace numiva::test;

namespace {

// Shows a window as the user gets it and makes it active.
bool showActive(QWidget* window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QApplication::setActiveWindow(window);
    return true;
}

// Every focusable control of window is named in Russian and is no bare pane.
void checkNames(QWidget* window)
{
    const QList<QWidget*> controls = focusableControls(window);
    QVERIFY(!controls.isEmpty());
    QStringList wrong;
    for (QWidget* w : controls) {
        QAccessibleInterface* iface = accessibleOf(w);
        QVERIFY2(iface, qPrintable(w->objectName()));
        const QString name = spokenName(iface);
        if (!isRussian(name) || iface->role() == QAccessible::Client)
            wrong.append(QStringLiteral("%1 (%2, %3): \"%4\"")
                             .arg(w->objectName(), w->metaObject()->className(), roleName(iface->role()), name));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QVERIFY2(isRussian(accessibleOf(window)->text(QAccessible::Name)),
             qPrintable(accessibleOf(window)->text(QAccessible::Name)));
}

}  // namespace

class TestQtDialogsAccessibility : public QObject {
    Q_OBJECT
    SeamGuard seams_;
    QMainWindow owner_;

private slots:
    void initTestCase()
    {
        QVERIFY(installQtTranslation(*qApp));
        owner_.resize(600, 400);
        QVERIFY(showActive(&owner_));
    }

    // The progress box is named by its work; its bar and Cancel speak Russian; Cancel has the
    // visible focus, and Escape or Space on it stops the work.
    void progressBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Space on Cancel") << int(Qt::Key_Space);
    }
    void progressBox()
    {
        QFETCH(int, key);
        const auto box = ProgressDialog::createDialog(&owner_, QStringLiteral("Сохранение отчёта..."), true);
        box->setWindowModality(Qt::NonModal);
        box->setMaximum(10);
        box->setValue(3);
        QVERIFY(showActive(box.get()));
        checkNames(box.get());
        QCOMPARE(accessibleOf(box.get())->text(QAccessible::Name), QStringLiteral("Сохранение отчёта..."));
        auto* bar = box->findChild<QProgressBar*>();
        QCOMPARE(roleName(accessibleOf(bar)->role()), roleName(QAccessible::ProgressBar));
        QCOMPARE(accessibleOf(bar)->valueInterface()->currentValue().toInt(), 3);
        QVERIFY(box->testAttribute(Qt::WA_KeyboardFocusChange));  // the focus frame shows at once
        auto* cancel = box->findChild<QPushButton*>();
        QCOMPARE(QApplication::focusWidget(), cancel);
        QTest::keyClick(cancel, Qt::Key(key));
        QVERIFY(box->wasCanceled());
    }

    // A question is named by its caption and reads its text; Esc answers No, the arrows move
    // between Да and Нет.
    void questionBox()
    {
        MessageBox::Shown request{QStringLiteral("Вы действительно хотите удалить выбранную персону?"),
                                  QStringLiteral("Удаление персоны"), QMessageBox::Question,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::NoButton};
        const auto box = MessageBox::createBox(&owner_, request);
        box->setWindowModality(Qt::NonModal);
        QVERIFY(showActive(box.get()));
        checkNames(box.get());
        QCOMPARE(accessibleOf(box.get())->text(QAccessible::Name), QStringLiteral("Удаление персоны"));
        QCOMPARE(accessibleOf(box.get())->text(QAccessible::Description), request.text);
        QCOMPARE(QApplication::focusWidget(), box->button(QMessageBox::Yes));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(box->clickedButton(), box->button(QMessageBox::No));
    }

    // The error box's caption is the program's name: the box is called an error.
    void errorBox()
    {
        MessageBox::Shown request{QStringLiteral("Файл не сохранён."), MessageBox::applicationTitle(),
                                  QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton};
        const auto box = MessageBox::createBox(&owner_, request);
        box->setWindowModality(Qt::NonModal);
        QVERIFY(showActive(box.get()));
        checkNames(box.get());
        QCOMPARE(accessibleOf(box.get())->text(QAccessible::Name), QStringLiteral("Ошибка"));
    }

    // The save dialog: every control named in Russian, and Tab reaches each of them.
    void saveDialog()
    {
        const auto save = createReportSaveDialog(&owner_);
        const auto dialog = save->createDialog();
        dialog->setWindowModality(Qt::NonModal);
        QVERIFY(showActive(dialog.get()));
        checkNames(dialog.get());
        QWidget* first = focusedControl();
        QVERIFY(first);
        const QStringList chain = tabChain(first);
        QCOMPARE(chain.last(), chain.first());
        for (QWidget* w : focusableControls(dialog.get()))
            QVERIFY2(chain.contains(w->objectName()), qPrintable(w->objectName() + " is not on the Tab chain"));
    }

    // The open dialog of the person list: the same.
    void openDialog()
    {
        OpenDialog open(&owner_, QStringLiteral("Открытие списка персон"),
                        {QStringLiteral("Списки персон (*.csv *.vcf)"), QStringLiteral("Все файлы (*)")});
        const auto dialog = open.createDialog();
        dialog->setWindowModality(Qt::NonModal);
        QVERIFY(showActive(dialog.get()));
        checkNames(dialog.get());
        const QStringList chain = tabChain(focusedControl());
        for (QWidget* w : focusableControls(dialog.get()))
            QVERIFY2(chain.contains(w->objectName()), qPrintable(w->objectName() + " is not on the Tab chain"));
    }

    // The print dialog: every control named in Russian.
    void printDialog()
    {
        QPrinter printer(QPrinter::HighResolution);
        const auto dialog = PrintDialog::createDialog(&printer, &owner_);
        dialog->setWindowModality(Qt::NonModal);
        QVERIFY(showActive(dialog.get()));
        checkNames(dialog.get());
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestQtDialogsAccessibility)
#include "tst_qttranslation_accessibility.moc"
