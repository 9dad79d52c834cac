// Names for screen readers: the name a caption gives, names for the parts Qt leaves unnamed, and
// the focus cues a window shows from the start.

#include "dialogs/AccessibleText.h"
#include "tests/support/AccessibleTree.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace numiva;
using namespace numiva::test;

class TestAccessibleText : public QObject {
    Q_OBJECT
private slots:
    void spokenCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("marker, colon and blanks") << "  &Список персон: " << "Список персон";
        QTest::newRow("doubled marker") << "Том && Джерри" << "Том & Джерри";
        QTest::newRow("marker in the middle") << "В&ыход" << "Выход";
        QTest::newRow("marker at the end") << "Да&" << "Да";
        QTest::newRow("nothing to drop") << "Отмена" << "Отмена";
        QTest::newRow("empty") << "" << "";
    }
    void spokenCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        QCOMPARE(numiva::spokenCaption(caption), spoken);
    }

    // A field is named by its label, a button without a caption by its tool tip; names already
    // given stay.
    void unnamedPartsTakeLabelsAndToolTips()
    {
        QDialog dialog;
        auto* label = new QLabel(QStringLiteral("&Имя файла:"), &dialog);
        auto* field = new QLineEdit(&dialog);
        label->setBuddy(field);
        auto* back = new QToolButton(&dialog);
        back->setToolTip(QStringLiteral("Назад"));
        auto* named = new QToolButton(&dialog);
        named->setToolTip(QStringLiteral("Вперёд"));
        named->setAccessibleName(QStringLiteral("Дальше"));
        nameUnnamedParts(&dialog);
        QCOMPARE(accessibleOf(field)->text(QAccessible::Name), QStringLiteral("Имя файла"));
        QCOMPARE(accessibleOf(back)->text(QAccessible::Name), QStringLiteral("Назад"));
        QCOMPARE(accessibleOf(named)->text(QAccessible::Name), QStringLiteral("Дальше"));
    }

    void setAccessibleTextKeepsAnEmptyDescriptionOut()
    {
        QLineEdit field;
        setAccessibleText(&field, QStringLiteral("Поле"), QStringLiteral("Описание"));
        setAccessibleText(&field, QStringLiteral("Поле даты"));
        QCOMPARE(field.accessibleName(), QStringLiteral("Поле даты"));
        QCOMPARE(field.accessibleDescription(), QStringLiteral("Описание"));
    }

    // A window whose focus cues show draws the focus frame of its button before any Tab.
    void focusCuesShowFromTheStart()
    {
        QDialog dialog;
        QVERIFY(!dialog.testAttribute(Qt::WA_KeyboardFocusChange));
        showFocusCues(&dialog);
        QVERIFY(dialog.testAttribute(Qt::WA_KeyboardFocusChange));
    }

};

QTEST_MAIN(TestAccessibleText)
#include "tst_accessibletext.moc"
