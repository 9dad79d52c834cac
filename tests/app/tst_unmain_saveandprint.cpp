// Saving and printing through the window's commands where they must not surprise: a name with
// double quotes, a device as the target, a failure's message, and printing with no printer.

#include "app/QtTranslation.h"
#include "dialogs/PrinterLookup.h"
#include "report/ReportFileTypes.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace numiva;
using namespace numiva::test;

namespace {

}  // namespace

class TestSaveAndPrint : public QObject {
    Q_OBJECT
private slots:
    // The window's save dialog is the report's: its title, filters and suffixes.
    void reportSaveDialog()
    {
        MainWindowFixture f;
        const SaveDialog& save = *f.window->dlgSave;
        QCOMPARE(save.title(), QStringLiteral("Сохранить как"));
        QCOMPARE(save.nameFilters(), QStringList({QStringLiteral("Файлы RTF (*.rtf)"),
                                                  QStringLiteral("Документы PDF (*.pdf)"),
                                                  QStringLiteral("Все файлы (*.*)")}));
        QCOMPARE(save.defaultSuffixForFilter(RtfFilter), QStringLiteral("rtf"));
        QCOMPARE(save.defaultSuffixForFilter(PdfFilter), QStringLiteral("pdf"));
        QCOMPARE(save.defaultSuffixForFilter(AllFilesFilter), QStringLiteral("rtf"));
        const auto dialog = save.createDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить как"));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Файлы RTF (*.rtf)"));
    }

    // A confirmed name with double quotes is the file written, and nothing else appears, neither
    // beside it nor in the working folder.
    void quotedNameIsTheFileWritten()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        QTemporaryDir dir;
        QTemporaryDir work;
        const QString start = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        const QString name = QStringLiteral("my \"best\" report.rtf");
        SaveDialog::setNextAnswer(dir.filePath(name), RtfFilter);
        f.window->aSaveToFileExecute();
        QVERIFY(QDir::setCurrent(start));
        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(filesIn(dir.path()), QStringList(name));
        QVERIFY(readAll(dir.filePath(name)).startsWith("{\\rtf1"));
        QCOMPARE(filesIn(work.path()), QStringList());
    }

    // /dev/null as the name: refused with a message, the device untouched.
    void deviceIsRefused()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        struct stat before {};
        QCOMPARE(::stat("/dev/null", &before), 0);
        SaveDialog::setNextAnswer(QStringLiteral("/dev/null"), RtfFilter);
        f.window->aSaveToFileExecute();
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);
        QVERIFY2(MessageBox::history()[0].text.contains(QStringLiteral("\"/dev/null\"")) &&
                     MessageBox::history()[0].text.contains(QStringLiteral("устройство")),
                 qPrintable(MessageBox::history()[0].text));
        struct stat after {};
        QCOMPARE(::stat("/dev/null", &after), 0);
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    // A failed save reaches the error box in Russian with the full path and the reason.
    void failureReachesErrorBox()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QString(300, u'я') + QStringLiteral(".rtf"));
        SaveDialog::setNextAnswer(fileName, RtfFilter);
        f.window->aSaveToFileExecute();
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].caption, QStringLiteral("Numiva"));
        QCOMPARE(MessageBox::history()[0].text,
                 QStringLiteral("Не удалось сохранить файл \"%1\": слишком длинное имя файла или путь.").arg(fileName));
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    // No printer installed: Print says so and offers a PDF file; Yes runs the save dialog with
    // the PDF filter, and the report is saved there. The print dialog is never shown.
    void noPrinterOffersPdf()
    {
        MainWindowFixture f;
        PrinterLookup::setNextAnswer(false);
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("отчёт.pdf"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        SaveDialog::setNextAnswer(pdf, PdfFilter);
        f.window->aPrintInformationExecute();

        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("Нет установленных принтеров. Сохранить отчёт в файл PDF?"));
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Question);
        QCOMPARE(MessageBox::history()[0].defaultButton, QMessageBox::Yes);
        QCOMPARE(SaveDialog::history().size(), 1);
        QCOMPARE(SaveDialog::history()[0].initialFilter, int(PdfFilter));
        QVERIFY(readAll(pdf).startsWith("%PDF-"));
        QCOMPARE(PrintDialog::history().size(), 0);

        // No: nothing is asked for and nothing written.
        PrinterLookup::setNextAnswer(false);
        MessageBox::setNextAnswer(QMessageBox::No);
        f.window->aPrintInformationExecute();
        QCOMPARE(SaveDialog::history().size(), 1);
        QCOMPARE(PrintDialog::history().size(), 0);
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("отчёт.pdf")));
        QCOMPARE(PrinterLookup::history(), QList<bool>({false, false}));
    }

    // With a printer the print dialog comes as before, without a question.
    void printerInstalledShowsPrintDialog()
    {
        MainWindowFixture f;
        PrinterLookup::setNextAnswer(true);
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        PrintDialog::setNextAnswer(false);
        f.window->aPrintInformationExecute();
        QCOMPARE(PrintDialog::history().size(), 1);
        QVERIFY(MessageBox::history().isEmpty());
        QVERIFY(SaveDialog::history().isEmpty());
    }

    // Pictures of the report's save dialog and of the no-printer question, for a person to look
    // at (only with NUMIVA_SCREENSHOT_DIR set).
    void screenshots()
    {
        if (qEnvironmentVariableIsEmpty("NUMIVA_SCREENSHOT_DIR"))
            QSKIP("NUMIVA_SCREENSHOT_DIR is not set");
        QVERIFY(installQtTranslation(*qApp));
        MainWindowFixture f;
        QTemporaryDir dir;
        SaveDialog::setNextAnswer(dir.filePath(QStringLiteral("my \"best\" report.rtf")), RtfFilter);
        QVERIFY(f.window->dlgSave->execute());
        const auto dialog = f.window->dlgSave->createDialog();
        dialog->resize(640, 420);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::qWait(200);
        saveScreenshot(dialog->grab().toImage(), QStringLiteral("save-dialog.png"));
        dialog->hide();
        const auto box = MessageBox::createBox(
            f.window.get(), {QStringLiteral("Нет установленных принтеров. Сохранить отчёт в файл PDF?"),
                             QStringLiteral("Печать"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Yes, QMessageBox::NoButton});
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        saveScreenshot(box->grab().toImage(), QStringLiteral("no-printer-question.png"));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestSaveAndPrint)
#include "tst_unmain_saveandprint.moc"
