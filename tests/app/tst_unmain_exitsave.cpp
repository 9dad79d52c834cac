// Saving the list on exit through the main window: «Сохранить» in the exit question writes over
// the opened file only when it is this program's list, read whole, and unchanged on disk since;
// any other file keeps its bytes and the save dialog offers a new name beside it; a file changed
// or deleted on disk is written over only after a question that says so.

#include "dialogs/MessageBox.h"
#include "dialogs/OpenDialog.h"
#include "dialogs/SaveDialog.h"
#include "persons/CsvWriter.h"
#include "persons/PersonListFile.h"
#include "persons/TPersoneDate.h"
#include "tests/support/MainWindowFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace numiva;
using namespace numiva::test;

namespace {

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

const QList<TPersoneDate> kSaved{{QStringLiteral("Иван Петров"), QStringLiteral("25.12.1985"), true},
                                 {QStringLiteral("Сидорова; Анна"), QStringLiteral("01.02.2003"), false}};

QByteArray ownList()
{
    return listFileCsv(kSaved, kRussian, 2025);
}

}  // namespace

class TestExitSave : public QObject {
    Q_OBJECT
private slots:
    void saveOnExit_data()
    {
        QTest::addColumn<QString>("file");         // the opened file's name
        QTest::addColumn<QByteArray>("content");   // and its bytes
        QTest::addColumn<QString>("onDisk");       // what happens to it while the list is open
        QTest::addColumn<int>("answer");           // to the question about that (-1: none asked)
        QTest::addColumn<QString>("question");     // words the question must hold
        QTest::addColumn<QString>("offered");      // the name the save dialog offers (empty: no dialog)
        QTest::addColumn<bool>("saveAs");          // the dialog confirms the offered name
        QTest::addColumn<QString>("after");        // the opened file after the exit: same, list or absent
        QTest::addColumn<int>("quits");

        const QByteArray own = ownList();
        const QByteArray skips = own + QByteArray("Пётр;31.02.1985;1\r\n");
        const QByteArray foreign = QByteArray("Имя;Дата рождения;Телефон;Почта;Заметка\n"
                                              "Иван Петров;25.12.1985;+7 900 000-00-00;ivan@example.org;друг\n"
                                              "Ольга;01.02.2003;+7 900 111-11-11;olga@example.org;коллега\n");
        const QByteArray vcard = QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ольга\r\nTEL:+7 900 111-11-11\r\n"
                                            "BDAY:1990-01-01\r\nEND:VCARD\r\n");
        const QString list = QStringLiteral("список.csv");
        const QString newList = QStringLiteral("список (Numiva).csv");
        const int none = -1;
        QTest::newRow("own format untouched") << list << own << "" << none << "" << "" << false << "list" << 1;
        QTest::newRow("own format with skips") << list << skips << "" << none << "" << newList << false << "same" << 0;
        QTest::newRow("own format with skips, saved as") << list << skips << "" << none << "" << newList << true << "same" << 1;
        QTest::newRow("foreign CSV") << QStringLiteral("таблица.csv") << foreign << "" << none << ""
                                     << QStringLiteral("таблица (Numiva).csv") << false << "same" << 0;
        QTest::newRow("foreign CSV, saved as") << QStringLiteral("таблица.csv") << foreign << "" << none << ""
                                               << QStringLiteral("таблица (Numiva).csv") << true << "same" << 1;
        QTest::newRow("vCard") << QStringLiteral("контакты.vcf") << vcard << "" << none << ""
                               << QStringLiteral("контакты (Numiva).csv") << false << "same" << 0;
        QTest::newRow("changed on disk, cancel") << list << own << "changed" << int(QMessageBox::Cancel)
                                                 << "изменён|другой размер|другое содержимое" << "" << false << "same" << 0;
        QTest::newRow("changed on disk, replace") << list << own << "changed" << int(QMessageBox::Yes) << "изменён" << ""
                                                  << false << "list" << 1;
        QTest::newRow("changed on disk, save as") << list << own << "changed" << int(QMessageBox::No) << "изменён"
                                                  << newList << true << "same" << 1;
        QTest::newRow("only its time changed") << list << own << "touched" << int(QMessageBox::Cancel)
                                               << "изменён|другое время изменения" << "" << false << "same" << 0;
        QTest::newRow("deleted on disk, cancel") << list << own << "deleted" << int(QMessageBox::Cancel) << "удалён" << ""
                                                 << false << "absent" << 0;
        QTest::newRow("deleted on disk, saved again") << list << own << "deleted" << int(QMessageBox::Yes) << "удалён"
                                                      << "" << false << "list" << 1;
    }

    void saveOnExit()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, onDisk);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, offered);
        QFETCH(bool, saveAs);
        QFETCH(QString, after);
        QFETCH(int, quits);

        MainWindowFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QVERIFY(writeFile(path, content));
        const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-60);
        {
            QFile stamp(path);
            QVERIFY(stamp.open(QIODevice::ReadWrite));
            QVERIFY(stamp.setFileTime(written, QFileDevice::FileModificationTime));
        }

        OpenDialog::setNextAnswer(path);
        QTest::keySequence(f.window.get(), QKeySequence(QStringLiteral("Ctrl+O")));
        QVERIFY(!f.window->listFile().entries().isEmpty());
        QVERIFY(f.addThroughDialog(QStringLiteral("Анна"), QStringLiteral("05031980")));  // something to save

        if (onDisk == u"changed") {
            QFile changed(path);
            QVERIFY(changed.open(QIODevice::Append));
            changed.write("Ольга;01.01.1990;1\r\n");  // a row another program added
        } else if (onDisk == u"touched") {
            QFile touched(path);
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(written.addSecs(30), QFileDevice::FileModificationTime));
        } else if (onDisk == u"deleted") {
            QVERIFY(QFile::remove(path));
        }
        const QByteArray before = readAll(path);
        const QString newFile = offered.isEmpty() ? QString() : dir.filePath(offered);

        MessageBox::reset();
        SaveDialog::reset();
        MessageBox::setNextAnswer(QMessageBox::Save);
        if (answer >= 0)
            MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        if (saveAs)
            SaveDialog::setNextAnswer(newFile);
        f.action("aExit")->trigger();

        QVERIFY(!MessageBox::history().isEmpty());
        QCOMPARE(MessageBox::history().at(0).text, PersonListFile::saveOnExitQuestion());
        if (question.isEmpty()) {
            QCOMPARE(MessageBox::history().size(), 1);
        } else {
            QCOMPARE(MessageBox::history().size(), 2);
            const ShownMessageBox& asked = MessageBox::history().at(1);
            for (const QString& word : question.split(u'|'))
                QVERIFY2(asked.text.contains(word), qPrintable(asked.text));
            QVERIFY2(asked.text.contains(QDir::toNativeSeparators(path)), qPrintable(asked.text));
            QCOMPARE(asked.escapeButton, QMessageBox::Cancel);
        }
        if (offered.isEmpty()) {
            QVERIFY(SaveDialog::history().isEmpty());
        } else {
            QCOMPARE(SaveDialog::history().size(), 1);
            QCOMPARE(SaveDialog::history().at(0).initialFileName, newFile);
        }

        const QByteArray list = listFileCsv(f.window->listFile().entries(), kRussian, 2025);
        if (after == u"same") {
            QCOMPARE(readAll(path), before);
            QVERIFY(QFile::exists(path));
        } else if (after == u"list") {
            QCOMPARE(readAll(path), list);
        } else {
            QVERIFY(!QFile::exists(path));
        }
        if (saveAs)
            QCOMPARE(readAll(newFile), list);
        QCOMPARE(f.quitCalls, quits);
        QCOMPARE(f.window->listFile().hasUnsavedChanges(), quits == 0);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestExitSave)
#include "tst_unmain_exitsave.moc"
