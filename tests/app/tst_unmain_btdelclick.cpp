// The Delete command: asks first, deletes the selected entry on Yes.

#include "harness/ListRows.h"
#include "harness/NamedWidget.h"
#include "tests/support/MainWindowFixture.h"

#include <QListView>
#include <QPushButton>

using namespace numiva;
using namespace numiva::test;

class TestBtDelClick : public QObject {
    Q_OBJECT
private slots:
    void deleteAsksFirst()
    {
        MainWindowFixture f;
        f.window->btDelClick();  // nothing selected: nothing happens
        QVERIFY(MessageBox::history().isEmpty());

        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        numiva::test::setCurrentRow(named<QListView>(f.window.get(), "clbPersons"), 0);
        MessageBox::setNextAnswer(QMessageBox::No);
        f.window->btDelClick();
        QCOMPARE(f.window->persons().count(), 1);
        const MessageBox::Shown box = MessageBox::history().last();
        QCOMPARE(box.text, QStringLiteral("Вы действительно хотите удалить выбранную персону?"));
        QCOMPARE(box.caption, QStringLiteral("Удаление персоны"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);

        MessageBox::setNextAnswer(QMessageBox::Yes);
        f.window->btDelClick();
        QCOMPARE(f.window->persons().count(), 0);
        QTRY_VERIFY(!named<QPushButton>(f.window.get(), "btDel")->isEnabled());
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestBtDelClick)
#include "tst_unmain_btdelclick.moc"
