// The add-person dialog and its calendar for the keyboard and screen readers: Russian names and
// roles, the Tab order, the date read in words, and the calendar worked with keys alone.

#include "harness/NamedWidget.h"
#include "persons/unAddPerson.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/AddPersonFixture.h"
#include "tests/support/TestSupport.h"
#include "widgets/DateCalendarPopup.h"
#include "widgets/TDateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace numiva;
using namespace numiva::test;

namespace {

// Shown and active from the start.
struct DialogFixture : AddPersonFixture {
    DialogFixture() { showActive(); }
};

QString description(QWidget* w)
{
    return accessibleOf(w)->text(QAccessible::Description);
}

}  // namespace

class TestAddPersonAccessibility : public QObject {
    Q_OBJECT
private slots:
    void controlsHaveRussianNamesAndRoles_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("name") << "edPName" << int(QAccessible::EditableText) << "Имя персоны";
        QTest::newRow("date") << "dateText" << int(QAccessible::EditableText) << "Дата рождения персоны";
        QTest::newRow("OK") << "btOK" << int(QAccessible::Button) << "ОК";
        QTest::newRow("Cancel") << "btCancel" << int(QAccessible::Button) << "Отмена";
    }
    void controlsHaveRussianNamesAndRoles()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        DialogFixture f;
        QWidget* w = f.dialog.findChild<QWidget*>(control);
        QVERIFY(w);
        QCOMPARE(roleName(accessibleOf(w)->role()), roleName(QAccessible::Role(role)));
        QCOMPARE(accessibleOf(w)->text(QAccessible::Name), name);
        QVERIFY(isRussian(accessibleOf(&f.dialog)->text(QAccessible::Name)));
    }

    void everyFocusableControlIsNamed()
    {
        DialogFixture f;
        typeText(f.name(), QStringLiteral("Анна"));
        f.date()->setText(QStringLiteral("25.12.1985"));
        const QList<QWidget*> controls = focusableControls(&f.dialog);
        QCOMPARE(controls.size(), 4);
        for (QWidget* w : controls)
            QVERIFY2(isRussian(accessibleOf(w)->text(QAccessible::Name)), qPrintable(w->objectName()));
        // The calendar button of the date field says what it does.
        QToolButton* button = f.date()->calendarButton();
        QVERIFY(button);
        QCOMPARE(accessibleOf(button)->text(QAccessible::Name), QStringLiteral("Выбор даты"));
    }

    // Name, date, OK, Cancel and back; OK is left out while it is disabled.
    void tabChain_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("OK enabled") << true << QStringList({"edPName", "edPDate", "btOK", "btCancel", "edPName"});
        QTest::newRow("OK disabled") << false << QStringList({"edPName", "edPDate", "btCancel", "edPName"});
    }
    void tabChain()
    {
        QFETCH(bool, complete);
        QFETCH(QStringList, chain);
        DialogFixture f;
        if (complete) {
            typeText(f.name(), QStringLiteral("Анна"));
            f.date()->setText(QStringLiteral("25.12.1985"));
        }
        QCOMPARE(numiva::test::tabChain(f.name()), chain);
    }

    // The date field says its date in words, or that it is missing or incomplete, and the key of
    // the calendar.
    void dateReadsAsDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("empty") << "" << "Дата не введена; F2 — календарь";
        QTest::newRow("full") << "25121985" << "25 декабря 1985 года; F2 — календарь";
        QTest::newRow("short year") << "010385" << "1 марта 1985 года; F2 — календарь";
        QTest::newRow("incomplete") << "2512" << "Неполная или неверная дата: 25.12; F2 — календарь";
        QTest::newRow("no such day") << "31021985" << "Неполная или неверная дата: 31.02.1985; F2 — календарь";
    }
    void dateReadsAsDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, spoken);
        DialogFixture f;
        f.date()->setFocus(Qt::TabFocusReason);
        typeText(f.date()->lineEdit(), typed);
        QCOMPARE(description(f.date()->lineEdit()), spoken);
    }

    // F2 opens the calendar on the field's date; arrows, Page Up/Down and Ctrl+Page Up/Down move,
    // Enter writes the day into the field; Escape closes it and keeps the field.
    void calendarByKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");  // key | modifiers
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("spokenDay");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("right, down, Enter")
            << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << "09.01.1990" << "вторник, 9 января 1990 года";
        QTest::newRow("next month") << QList<int>{Qt::Key_PageDown, Qt::Key_Enter} << "01.02.1990"
                                    << "четверг, 1 февраля 1990 года";
        QTest::newRow("previous year")
            << QList<int>{Qt::Key_PageUp | ctrl, Qt::Key_Return} << "01.01.1989" << "воскресенье, 1 января 1989 года";
        QTest::newRow("next year, left")
            << QList<int>{Qt::Key_PageDown | ctrl, Qt::Key_Left, Qt::Key_Return} << "31.12.1990"
            << "понедельник, 31 декабря 1990 года";
        QTest::newRow("Escape keeps the field") << QList<int>{Qt::Key_Right, Qt::Key_Escape} << "01.01.1990"
                                                << "вторник, 2 января 1990 года";
    }
    void calendarByKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, field);
        QFETCH(QString, spokenDay);
        DialogFixture f;
        f.date()->setFocus(Qt::TabFocusReason);
        typeText(f.date()->lineEdit(), QStringLiteral("01011990"));
        QTest::keyClick(f.date()->lineEdit(), Qt::Key_F2);
        DateCalendarPopup* popup = f.date()->calendarPopup();
        QVERIFY(popup->isVisible());
        QCOMPARE(accessibleOf(popup)->text(QAccessible::Name), QStringLiteral("Календарь"));
        QVERIFY(isRussian(accessibleOf(popup)->text(QAccessible::Description)));
        for (QToolButton* button : popup->navigationButtons())
            QVERIFY2(isRussian(accessibleOf(button)->text(QAccessible::Name)), qPrintable(button->toolTip()));
        QString lastSpoken;
        for (int key : keys) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            if (popup->isVisible())
                lastSpoken = accessibleOf(popup->calendar())->text(QAccessible::Description);
            QTest::keyClick(target, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                            Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
        }
        QVERIFY(!popup->isVisible());
        QCOMPARE(f.date()->text(), field);
        QCOMPARE(lastSpoken, spokenDay);
        QCOMPARE(QApplication::focusWidget(), f.date()->lineEdit());
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestAddPersonAccessibility)
#include "tst_unaddperson_accessibility.moc"
