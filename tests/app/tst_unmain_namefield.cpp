// The add-person dialog's name field keeps names as the user sees them: pasted line breaks, tabs
// and control codes become blanks, decomposed letters are composed, the limit of 50 counts
// characters as seen, and names that look the same are the same name.

#include "harness/NamedWidget.h"
#include "tests/support/MainWindowFixture.h"
#include "widgets/TDateEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace numiva;
using namespace numiva::test;

namespace {

const QString kEmoji = QString::fromUcs4(U"\U0001F600");

// One key press that produces text (an emoji travels as one event, as from an input method).
void typeOne(QWidget* widget, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

}  // namespace

class TestNameField : public QObject {
    Q_OBJECT
private slots:
    // Pasted control characters become blanks; the person's heading stays one paragraph.
    void pastedControlsBecomeBlanks()
    {
        MainWindowFixture f;
        QString shown;
        f.runAddDialog([&] {
            QGuiApplication::clipboard()->setText(QStringLiteral("Иван\r\nПетров\t\x07\x1b[31m"));
            named<QLineEdit>(f.dialog, "edPName")->paste();
            shown = named<QLineEdit>(f.dialog, "edPName")->text();
            QTest::keyClick(named<QLineEdit>(f.dialog, "edPName"), Qt::Key_Tab);
            typeText(named<numiva::TDateEdit>(f.dialog, "edPDate")->lineEdit(), QStringLiteral("25121985"));
            QTest::keyClick(named<numiva::TDateEdit>(f.dialog, "edPDate")->lineEdit(), Qt::Key_Return);
        });
        QCOMPARE(shown, QStringLiteral("Иван Петров [31m"));
        QCOMPARE(f.window->persons().count(), 1);
        QCOMPARE(f.window->persons().name(0), shown);
        QCOMPARE(named<QTextEdit>(f.window.get(), "Text")->document()->firstBlock().text(), shown + QStringLiteral(" (25.12.1985)"));
    }

    // A letter typed as base and combining mark is stored composed and equals the composed name.
    void decomposedLetterIsComposed()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Йван"), QStringLiteral("25.12.1985"));
        bool ok = true;
        QString shown;
        f.runAddDialog([&] {
            typeOne(named<QLineEdit>(f.dialog, "edPName"), QStringLiteral("И"));
            typeOne(named<QLineEdit>(f.dialog, "edPName"), QString(QChar(0x0306)));
            typeText(named<QLineEdit>(f.dialog, "edPName"), QStringLiteral("ван"));
            shown = named<QLineEdit>(f.dialog, "edPName")->text();
            QTest::keyClick(named<QLineEdit>(f.dialog, "edPName"), Qt::Key_Tab);
            typeText(named<numiva::TDateEdit>(f.dialog, "edPDate")->lineEdit(), QStringLiteral("25121985"));
            ok = named<QPushButton>(f.dialog, "btOK")->isEnabled();
            QTest::keyClick(named<numiva::TDateEdit>(f.dialog, "edPDate")->lineEdit(), Qt::Key_Escape);
        });
        QCOMPARE(shown, QStringLiteral("Йван"));
        QVERIFY(!ok);  // the same name as the entry
    }

    // Invisible characters do not make a new name.
    void zeroWidthSpaceIsTheSameName()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Иван"), QStringLiteral("25.12.1985"));
        QCOMPARE(f.addThroughDialog(QStringLiteral("Ив") + QChar(0x200B) + QStringLiteral("ан"),
                                    QStringLiteral("01011990")),
                 false);
        QCOMPARE(f.addThroughDialog(QString(QChar(0xFEFF)) + QStringLiteral("ИВАН"), QStringLiteral("01011990")),
                 false);
        QCOMPARE(f.window->persons().count(), 1);
    }

    // At the limit of 50 characters an emoji counts as one and is never cut in half.
    void limitCountsWholeCharacters()
    {
        MainWindowFixture f;
        QString atLimit;
        QString afterMore;
        f.runAddDialog([&] {
            typeText(named<QLineEdit>(f.dialog, "edPName"), QString(48, u'ж'));
            typeOne(named<QLineEdit>(f.dialog, "edPName"), kEmoji);
            typeOne(named<QLineEdit>(f.dialog, "edPName"), kEmoji);  // the 50th character, four UTF-16 units past 48
            atLimit = named<QLineEdit>(f.dialog, "edPName")->text();
            typeOne(named<QLineEdit>(f.dialog, "edPName"), kEmoji);  // refused
            typeOne(named<QLineEdit>(f.dialog, "edPName"), QStringLiteral("я"));  // refused
            afterMore = named<QLineEdit>(f.dialog, "edPName")->text();
            QTest::keyClick(named<QLineEdit>(f.dialog, "edPName"), Qt::Key_Tab);
            typeText(named<numiva::TDateEdit>(f.dialog, "edPDate")->lineEdit(), QStringLiteral("25121985"));
            QTest::keyClick(named<numiva::TDateEdit>(f.dialog, "edPDate")->lineEdit(), Qt::Key_Return);
        });
        QCOMPARE(atLimit, QString(48, u'ж') + kEmoji + kEmoji);
        QCOMPARE(afterMore, atLimit);
        QCOMPARE(f.window->persons().name(0), atLimit);
        QVERIFY(!f.window->persons().name(0).contains(QChar::ReplacementCharacter));

        // A paste that does not fit keeps the whole characters that do.
        f.runAddDialog([&] {
            typeText(named<QLineEdit>(f.dialog, "edPName"), QString(49, u'a'));
            QGuiApplication::clipboard()->setText(kEmoji + kEmoji + kEmoji);
            named<QLineEdit>(f.dialog, "edPName")->paste();
            atLimit = named<QLineEdit>(f.dialog, "edPName")->text();
            QTest::keyClick(named<QLineEdit>(f.dialog, "edPName"), Qt::Key_Escape);
        });
        QCOMPARE(atLimit, QString(49, u'a') + kEmoji);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestNameField)
#include "tst_unmain_namefield.moc"
