// The add-person dialog built alone on a bare list: its design, the name limit and the check of the
// date field on exit. Adding through the main window's Add command is tested in tests/app.

#include "dialogs/MessageBox.h"
#include "harness/NamedWidget.h"
#include "persons/PersonList.h"
#include "persons/unAddPerson.h"
#include "tests/support/AddPersonFixture.h"
#include "tests/support/TestSupport.h"
#include "widgets/TDateEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace numiva;
using namespace numiva::test;

class TestAddPersonDialog : public QObject {
    Q_OBJECT
private slots:
    // Names that show nothing, or look the same as a name in the list, keep OK disabled; a name of
    // blanks is still a name.
    void invisibleAndLookAlikeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("zero-width spaces only") << QString::fromUtf16(u"\u200B\u200B") << false;
        QTest::newRow("Hangul filler only") << QString::fromUtf16(u"\u3164") << false;
        QTest::newRow("variation selector only") << QString::fromUtf16(u"\uFE0F") << false;
        QTest::newRow("no-break space look-alike") << QString::fromUtf16(u"Анна\u00A0Иванова") << false;
        QTest::newRow("narrow no-break space look-alike") << QString::fromUtf16(u"Анна\u202FИванова") << false;
        QTest::newRow("combining grapheme joiner look-alike") << QString::fromUtf16(u"Анна\u034F Иванова") << false;
        QTest::newRow("Braille blanks only") << QString::fromUtf16(u"\u2800\u2800") << false;
        QTest::newRow("object replacement character only") << QString::fromUtf16(u"\uFFFC") << false;
        QTest::newRow("Braille blank look-alike") << QString::fromUtf16(u"Анна\u2800Иванова") << false;
        QTest::newRow("blanks only") << "   " << true;
        QTest::newRow("another name") << "Анна Петрова" << true;
    }
    void invisibleAndLookAlikeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        AddPersonFixture f;
        f.persons->append({QStringLiteral("Анна Иванова"), QStringLiteral("05.03.1980")});
        QVERIFY(f.showActive());
        named<numiva::TDateEdit>(&f.dialog, "edPDate")->setText(QStringLiteral("25.12.1985"));
        named<QLineEdit>(&f.dialog, "edPName")->setText(name);
        QCOMPARE(named<QPushButton>(&f.dialog, "btOK")->isEnabled(), accepted);
    }

    void dialogSettings()
    {
        AddPersonFixture f;
        TfmAddPerson& d = f.dialog;
        QCOMPARE(d.windowTitle(), QStringLiteral("Добавление персоны"));
        QCOMPARE(d.size(), QSize(251, 142));
        QCOMPARE(named<QLabel>(&d, "lbPName")->text(), QStringLiteral("&Имя персоны:"));
        QCOMPARE(named<QLabel>(&d, "lbPName")->buddy(), named<QLineEdit>(&d, "edPName"));
        QCOMPARE(named<QLabel>(&d, "lbPDate")->text(), QStringLiteral("&Дата рождения персоны:"));
        QCOMPARE(named<QLabel>(&d, "lbPDate")->buddy(), named<numiva::TDateEdit>(&d, "edPDate"));
        QVERIFY(named<QLineEdit>(&d, "edPName")->validator());  // at most 50 characters as the user sees them (tests/app/tst_unmain_namefield)
        QCOMPARE(named<QPushButton>(&d, "btOK")->text(), QStringLiteral("OK"));
        QVERIFY(named<QPushButton>(&d, "btOK")->isDefault());
        QCOMPARE(named<QPushButton>(&d, "btCancel")->text(), QStringLiteral("Отмена"));
        QVERIFY(!named<QPushButton>(&d, "btOK")->isEnabled());
        QCOMPARE(named<QLineEdit>(&d, "edPName")->geometry(), QRect(9, 25, 233, 21));
        QCOMPARE(named<numiva::TDateEdit>(&d, "edPDate")->geometry().topLeft(), QPoint(9, 71));
        QCOMPARE(named<QPushButton>(&d, "btOK")->geometry(), QRect(81, 108, 75, 25));
        QCOMPARE(named<QPushButton>(&d, "btCancel")->geometry(), QRect(167, 108, 75, 25));
    }

    void nameTakesAtMostFiftyCharacters()
    {
        AddPersonFixture f;
        QVERIFY(f.showActive());
        typeText(named<QLineEdit>(&f.dialog, "edPName"), QString(51, QChar(0x0416)));  // Ж
        QCOMPARE(named<QLineEdit>(&f.dialog, "edPName")->text().size(), 50);
    }

    // Leaving the date field with an impossible date shows the error box and keeps the focus there.
    void invalidDateOnExit()
    {
        AddPersonFixture f;
        QVERIFY(f.showActive());
        typeText(named<QLineEdit>(&f.dialog, "edPName"), QStringLiteral("Пётр"));
        named<numiva::TDateEdit>(&f.dialog, "edPDate")->setFocus();
        typeText(named<numiva::TDateEdit>(&f.dialog, "edPDate")->lineEdit(), QStringLiteral("31021985"));
        named<QPushButton>(&f.dialog, "btCancel")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(named<numiva::TDateEdit>(&f.dialog, "edPDate")->lineEdit()->hasFocus());
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("''31.02.1985'' is not a valid date."));
        QCOMPARE(MessageBox::history()[0].caption, QStringLiteral("Numiva"));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestAddPersonDialog)
#include "tst_unaddperson.moc"
