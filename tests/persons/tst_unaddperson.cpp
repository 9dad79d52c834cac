// The add-person dialog built alone on a bare list: its design, the name limit and the check of the
// date field on exit. Adding through the main window's Add command is tested in tests/app.

#include "dialogs/MessageBox.h"
#include "persons/PersonList.h"
#include "persons/unAddPerson.h"
#include "system/SystemDateFormat.h"
#include "tests/support/SeamGuard.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace numiva;
using namespace numiva::test;

namespace {

// The dialog on a list of its own, shown (not modally) and active as a user would find it.
struct DialogFixture {
    DialogFixture()
    {
        setCurrentYearOverride(2025);
        persons = std::make_unique<PersonList>(&list);
        dialog.setPersonList(persons.get());
    }

    bool showActive()
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return false;
        QApplication::setActiveWindow(&dialog);
        return dialog.isActiveWindow();
    }

    SeamGuard seams;
    QListWidget list;
    std::unique_ptr<PersonList> persons;
    TfmAddPerson dialog;
};

}  // namespace

class TestAddPersonDialog : public QObject {
    Q_OBJECT
private slots:
    void dialogSettings()
    {
        DialogFixture f;
        TfmAddPerson& d = f.dialog;
        QCOMPARE(d.windowTitle(), QStringLiteral("Добавление персоны"));
        QCOMPARE(d.size(), QSize(251, 142));
        QCOMPARE(d.lbPName->text(), QStringLiteral("&Имя персоны:"));
        QCOMPARE(d.lbPName->buddy(), d.edPName);
        QCOMPARE(d.lbPDate->text(), QStringLiteral("&Дата рождения персоны:"));
        QCOMPARE(d.lbPDate->buddy(), d.edPDate);
        QVERIFY(d.edPName->validator());  // at most 50 characters as the user sees them (tests/app/tst_namefield)
        QCOMPARE(d.btOK->text(), QStringLiteral("OK"));
        QVERIFY(d.btOK->isDefault());
        QCOMPARE(d.btCancel->text(), QStringLiteral("Отмена"));
        QVERIFY(!d.btOK->isEnabled());
        QCOMPARE(d.edPName->geometry(), QRect(9, 25, 233, 21));
        QCOMPARE(d.edPDate->geometry().topLeft(), QPoint(9, 71));
        QCOMPARE(d.btOK->geometry(), QRect(81, 108, 75, 25));
        QCOMPARE(d.btCancel->geometry(), QRect(167, 108, 75, 25));
    }

    void nameTakesAtMostFiftyCharacters()
    {
        DialogFixture f;
        QVERIFY(f.showActive());
        typeText(f.dialog.edPName, QString(51, QChar(0x0416)));  // Ж
        QCOMPARE(f.dialog.edPName->text().size(), 50);
    }

    // Leaving the date field with an impossible date shows the error box and keeps the focus there.
    void invalidDateOnExit()
    {
        DialogFixture f;
        QVERIFY(f.showActive());
        typeText(f.dialog.edPName, QStringLiteral("Пётр"));
        f.dialog.edPDate->setFocus();
        typeText(f.dialog.edPDate->lineEdit(), QStringLiteral("31021985"));
        f.dialog.btCancel->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(f.dialog.edPDate->lineEdit()->hasFocus());
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("''31.02.1985'' is not a valid date."));
        QCOMPARE(MessageBox::history()[0].caption, QStringLiteral("Numiva"));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestAddPersonDialog)
#include "tst_unaddperson.moc"
