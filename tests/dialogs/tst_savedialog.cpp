#include "dialogs/FileListFormat.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SaveDialog.h"
#include "harness/SeamGuard.h"
#include "system/SafeFileWrite.h"
#include "tests/support/NotARegularFile.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace numiva;
using numiva::test::filesIn;
using numiva::test::readAll;

namespace {

// A save dialog as a document window makes one: title, filters and the suffix of each filter.
SaveDialog makeDialog()
{
    return SaveDialog(nullptr, QStringLiteral("Сохранить как"),
                      {QStringLiteral("Файлы RTF (*.rtf)"), QStringLiteral("Документы PDF (*.pdf)"),
                       QStringLiteral("Все файлы (*.*)")},
                      {QStringLiteral("rtf"), QStringLiteral("pdf"), QStringLiteral("rtf")});
}

}  // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT
    test::SeamGuard seams_;  // no dialog or box reaches the screen

private slots:
    void init() { test::SeamGuard::resetAll(); }

    // The first time: title, the three filters with RTF chosen, no name, save mode with the
    // overwrite question and without a read-only box.
    void firstShowing()
    {
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить как"));
        QCOMPARE(dialog->nameFilters(), QStringList({QStringLiteral("Файлы RTF (*.rtf)"),
                                                     QStringLiteral("Документы PDF (*.pdf)"),
                                                     QStringLiteral("Все файлы (*.*)")}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Файлы RTF (*.rtf)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("rtf"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(!dialog->testOption(QFileDialog::ReadOnly));
        QVERIFY(dialog->isSizeGripEnabled());

        SaveDialog::setNextCancel();
        QVERIFY(!save.execute());
        QCOMPARE(SaveDialog::history().size(), 1);
        QCOMPARE(SaveDialog::history()[0].initialFileName, QString());
        QCOMPARE(SaveDialog::history()[0].initialFilter, 0);
    }

    // The next showing offers the name and filter confirmed last; a cancel changes neither.
    void remembersLastConfirmedChoice()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("отчёт.pdf"));
        const QString second = dir.filePath(QStringLiteral("другой.rtf"));
        SaveDialog save = makeDialog();

        SaveDialog::setNextAnswer(first, 1);
        QVERIFY(save.execute());
        QCOMPARE(save.fileName(), first);
        QCOMPARE(save.filterIndex(), 1);

        SaveDialog::setNextCancel();
        QVERIFY(!save.execute());
        QCOMPARE(save.fileName(), first);
        QCOMPARE(save.filterIndex(), 1);
        QVERIFY(!save.execute());  // unanswered in test mode: cancelled, nothing shown
        QCOMPARE(save.fileName(), first);

        SaveDialog::setNextAnswer(second, 2);
        QVERIFY(save.execute());

        const QList<SaveDialog::Shown>& shown = SaveDialog::history();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].initialFileName, QString());
        for (int run = 1; run <= 3; ++run) {
            QCOMPARE(shown[run].initialFileName, first);
            QCOMPARE(shown[run].initialFilter, 1);
        }
        QVERIFY(!shown[1].accepted && !shown[2].accepted);
        QCOMPARE(shown[3].fileName, second);
        QCOMPARE(shown[3].filter, 2);

        // The dialog itself shows the remembered name and filter.
        const auto dialog = save.createDialog();
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Все файлы (*.*)"));
        QCOMPARE(dialog->selectedFiles().value(0), second);
        QVERIFY(MessageBox::history().isEmpty());
    }

    // Choosing the PDF filter makes "pdf" the suffix added to a bare name; the others keep "rtf".
    void filterChoosesDefaultSuffix()
    {
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QTest::keyClick(types, Qt::Key_Down);  // the user picks the next filter
        QCOMPARE(types->currentIndex(), 1);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("pdf"));
        QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(types->currentIndex(), 2);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("rtf"));
    }

    // A name in a folder that does not exist is refused with a message and the dialog stays open.
    void refusesMissingFolder()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("нет такой папки/отчёт.rtf"));
        const QString good = dir.filePath(QStringLiteral("отчёт.rtf"));
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        dialog->selectFile(missing);
        static_cast<QDialog*>(dialog.get())->accept();  // as the Save button does
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(MessageBox::history().size(), 1);
        QVERIFY2(MessageBox::history()[0].text.contains(dir.filePath(QStringLiteral("нет такой папки"))),
                 qPrintable(MessageBox::history()[0].text));
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);

        dialog->selectFile(good);
        static_cast<QDialog*>(dialog.get())->accept();  // as the Save button does
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(MessageBox::history().size(), 1);

        // The same through execute(): the refused name is asked for again and never confirmed.
        SaveDialog::setNextAnswer(missing, 0);
        SaveDialog::setNextAnswer(good, 0);
        QVERIFY(save.execute());
        QCOMPARE(save.fileName(), good);
        QCOMPARE(MessageBox::history().size(), 2);
        SaveDialog::setNextAnswer(missing, 1);
        QVERIFY(!save.execute());  // refused, then cancelled
        QCOMPARE(save.fileName(), good);
        QCOMPARE(save.filterIndex(), 0);
    }

    // A typed name with double quotes is taken exactly as typed (QFileDialog alone reads it as the
    // list of names "best"): the real dialog's name field, then its Save button.
    void typedNameWithQuotes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");  // relative to the dialog's folder
        QTest::newRow("quotes inside") << "my \"best\" report.rtf" << "my \"best\" report.rtf";
        QTest::newRow("no extension") << "my \"best\" report" << "my \"best\" report.rtf";
        QTest::newRow("one quote") << "a\"b.txt" << "a\"b.txt";
        QTest::newRow("two names") << "\"one.rtf\" \"two.rtf\"" << "\"one.rtf\" \"two.rtf\"";
        // Blanks around the name are not part of it, and a name wholly in quotes is the name inside.
        QTest::newRow("trailing blank") << "trail.txt " << "trail.txt";
        QTest::newRow("blanks around") << "  отчёт.pdf  " << "отчёт.pdf";
        QTest::newRow("wholly in quotes") << "\"q.txt\"" << "q.txt";
        QTest::newRow("in quotes, no extension") << "\"отчёт\"" << "отчёт.rtf";
    }

    void typedNameWithQuotes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        dialog->setDirectory(dir.path());
        dialog->setTypedText(typed);
        QCOMPARE(dialog->typedText(), typed);
        dialog->accept();  // as the Save button does
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->chosenFile(), QDir(dir.path()).filePath(expected));
        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // An absolute path typed in quotes is that path (not the dialog's folder in front of it).
    void quotedAbsolutePath()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString wanted = elsewhere.filePath(QStringLiteral("отчёт.txt"));
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        dialog->setDirectory(dir.path());
        dialog->setTypedText(u'"' + wanted + u'"');
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->chosenFile(), wanted);
        QVERIFY(MessageBox::history().isEmpty());
    }

    // A name under a file (as if it were a folder) is refused with what is wrong: a file, not a
    // missing folder.
    void parentIsAFile()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("заметки.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        file.close();
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        dialog->setDirectory(dir.path());
        dialog->setTypedText(dir.filePath(QStringLiteral("заметки.txt/отчёт.rtf")));
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("\"%1\" — это файл, а не папка. Проверьте правильность пути.")
                                                    .arg(dir.filePath(QStringLiteral("заметки.txt"))));
    }

    // Before a first name is confirmed the dialog opens in the user's documents (or home) folder,
    // the same in every run; it is wide enough for its columns, and its list is Russian.
    void startsInDocumentsAndShowsRussianList()
    {
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        QCOMPARE(dialog->directory().absolutePath(), QDir(SaveDialog::startFolder()).absolutePath());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(SaveDialog::startFolder(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
        QVERIFY(dialog->width() >= 780 && dialog->height() >= 460);
        QVERIFY(qobject_cast<FileListFormat*>(dialog->proxyModel()));
    }

    void fileSizesInRussian_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 байт";
        QTest::newRow("1") << qint64(1) << "1 байт";
        QTest::newRow("2") << qint64(2) << "2 байта";
        QTest::newRow("11") << qint64(11) << "11 байт";
        QTest::newRow("1023") << qint64(1023) << "1023 байта";
        QTest::newRow("1 KB") << qint64(1024) << "1,0 КБ";
        QTest::newRow("1.5 KB") << qint64(1536) << "1,5 КБ";
        QTest::newRow("12 MB") << qint64(12) * 1024 * 1024 << "12,0 МБ";
        QTest::newRow("3.5 GB") << qint64(7) * 512 * 1024 * 1024 << "3,5 ГБ";
    }
    void fileSizesInRussian()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileListFormat::sizeText(bytes), text);
    }

    // An existing file with quotes in its name is asked about by its own name; No keeps the
    // dialog open, Yes takes exactly that file.
    void quotedNameOverwriteQuestion()
    {
        QTemporaryDir dir;
        const QString name = QStringLiteral("my \"best\" report.rtf");
        QFile old(dir.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        dialog->setDirectory(dir.path());

        dialog->setTypedText(name);
        MessageBox::setNextAnswer(QMessageBox::No);
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Question);
        QCOMPARE(MessageBox::history()[0].caption, QStringLiteral("Сохранить как"));
        QVERIFY2(MessageBox::history()[0].text.contains(name), qPrintable(MessageBox::history()[0].text));
        QCOMPARE(MessageBox::history()[0].defaultButton, QMessageBox::No);

        MessageBox::setNextAnswer(QMessageBox::Yes);
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->chosenFile(), dir.filePath(name));
        QCOMPARE(readAll(dir.filePath(name)), QByteArray("old"));  // the dialog writes nothing
    }

    // The name of a device, pipe, socket or folder is refused with a message in the dialog and
    // through execute(); nothing is touched.
    void refusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("word");
        QTest::newRow("/dev/null") << "device" << "устройство";
        QTest::newRow("fifo") << "fifo" << "именованный канал";
        QTest::newRow("socket") << "socket" << "сокет";
        QTest::newRow("link to /dev/null") << "link" << "устройство";
    }

    void refusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, word);
        QTemporaryDir dir;
        const test::NotARegularFile special(kind, dir.path(), QStringLiteral("%1.rtf").arg(kind));
        QVERIFY(special.made());
        const QString target = special.path();

        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        dialog->setDefaultSuffix(QString());  // with a suffix, "null" would be taken as "null.rtf"
        dialog->selectFile(target);
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(MessageBox::history().size(), 1);
        const QString text = MessageBox::history()[0].text;
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);
        QVERIFY2(text.contains(target) && text.contains(word), qPrintable(text));

        SaveDialog::setNextAnswer(target, 0);
        QVERIFY(!save.execute());  // refused, then (unanswered) cancelled
        QCOMPARE(MessageBox::history().size(), 2);
        QCOMPARE(save.fileName(), QString());

        QVERIFY(special.unchanged());
    }

    // A device typed by its name is refused by that name, before the dialog's suffix would make
    // another name of it: the message speaks of /dev/null, not of /dev/null.rtf.
    void deviceNameBeforeSuffix_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("typed");
        QTest::newRow("full path") << QDir::homePath() << "/dev/null";
        QTest::newRow("in the device folder") << "/dev" << "null";
        QTest::newRow("in quotes") << QDir::homePath() << "\"/dev/null\"";
        QTest::newRow("blanks around") << QDir::homePath() << "  /dev/zero ";
    }
    void deviceNameBeforeSuffix()
    {
        QFETCH(QString, folder);
        QFETCH(QString, typed);
        SaveDialog save = makeDialog();
        const auto dialog = save.createDialog();
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("rtf"));
        dialog->setDirectory(folder);
        dialog->setTypedText(typed);
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(MessageBox::history().size(), 1);
        const QString text = MessageBox::history()[0].text;
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);
        const QString device = QDir(QStringLiteral("/dev")).filePath(typed.contains(u"zero") ? QStringLiteral("zero")
                                                                                           : QStringLiteral("null"));
        QVERIFY2(text.contains(QStringLiteral("\"%1\"").arg(device)) && text.contains(QStringLiteral("устройство")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral(".rtf")), qPrintable(text));
    }

    // A folder too deep for the system's path limit is not called missing: the name goes on to
    // saving, which tells the real reason.
    void tooLongPathIsNotAMissingFolder()
    {
        QTemporaryDir dir;
        const QString start = QDir::currentPath();
        QString path = dir.path();
        const QByteArray part(200, 'd');
        // Made one level at a time from inside: the whole path is too long for the system.
        QCOMPARE(::chdir(QFile::encodeName(path).constData()), 0);
        while (QFile::encodeName(path).size() < 4200) {
            QCOMPARE(::mkdir(part.constData(), 0700), 0);
            QCOMPARE(::chdir(part.constData()), 0);
            path += u'/' + QString::fromLatin1(part);
        }
        QVERIFY(QDir::setCurrent(start));
        const QString fileName = path + QStringLiteral("/report.rtf");
        QCOMPARE(missingFolderText(fileName), QString());
        QVERIFY(!missingFolderText(dir.filePath(QStringLiteral("нет/report.rtf"))).isEmpty());
        // QTemporaryDir cannot remove a tree deeper than the path limit; rm can.
        QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.filePath(QString::fromLatin1(part))}), 0);
    }

    // Offering a filter for one run: the last name with that filter's suffix; a cancel keeps the
    // name and filter confirmed last.
    void offersAFilterOnce()
    {
        QTemporaryDir dir;
        SaveDialog save = makeDialog();
        const QString first = dir.filePath(QStringLiteral("отчёт.rtf"));
        SaveDialog::setNextAnswer(first, 0);
        QVERIFY(save.execute());

        SaveDialog::setNextCancel();
        QVERIFY(!save.execute(1));
        QCOMPARE(SaveDialog::history().last().initialFileName, dir.filePath(QStringLiteral("отчёт.pdf")));
        QCOMPARE(SaveDialog::history().last().initialFilter, 1);
        QCOMPARE(save.fileName(), first);
        QCOMPARE(save.filterIndex(), 0);

        // The dialog itself offers the PDF filter and the name with its suffix.
        SaveDialog fresh = makeDialog();
        SaveDialog::setNextCancel();
        QVERIFY(!fresh.execute(1));
        QCOMPARE(SaveDialog::history().last().initialFileName, QString());
        QCOMPARE(SaveDialog::history().last().initialFilter, 1);
    }
};

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
