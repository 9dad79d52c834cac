// Long saves and prints behind the progress box: what the box shows, a Cancel in the middle that
// leaves everything as it was, no second command while one runs, and a save run to the end that
// writes what a save always wrote.

#include "dialogs/PrinterLookup.h"
#include "dialogs/ProgressDialog.h"
#include "report/ReportExport.h"
#include "report/ReportFileTypes.h"
#include "tests/support/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace numiva;
using namespace numiva::test;

namespace {

void addPersons(MainWindowFixture& f, int n)
{
    for (int i = 0; i < n; ++i) {
        f.addPerson(QStringLiteral("Персона %1").arg(i + 1),
                    QStringLiteral("%1.%2.%3").arg(10 + i).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1980 + i));
    }
    QVERIFY2(MessageBox::history().isEmpty(), qPrintable(MessageBox::history().value(0).text));
}

}  // namespace

class TestSaveProgress : public QObject {
    Q_OBJECT
private slots:
    // Cancel in the middle of a save over an existing file: the file keeps its bytes, nothing else
    // appears in the folder, no error box, and the window is ready again.
    void cancelledSaveKeepsOldFile()
    {
        MainWindowFixture f;
        addPersons(f, 3);
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("отчёт.rtf"));
        const QByteArray oldBytes = "{\\rtf1 an earlier report}";
        {
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(oldBytes), oldBytes.size());
        }
        const int blocks = f.window->fullReport().blockCount();
        QVERIFY(blocks > 10);
        const int middle = blocks / 2;

        // In the middle of the work: the commands stay off even after a timer step, a second save
        // does not start, the status tells what runs.
        bool saveEnabled = true;
        bool printEnabled = true;
        bool clearEnabled = true;
        QString status;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        int saveDialogsMeanwhile = -1;
        ProgressDialog::setNextAnswer(middle, [&](int done, int) {
            if (done != 2)
                return;
            f.tick();
            saveEnabled = f.action("aSaveToFile")->isEnabled();
            printEnabled = f.action("aPrintInformation")->isEnabled();
            clearEnabled = f.action("aClearInformation")->isEnabled();
            status = f.window->StatusPanel->text();
            cursor = f.window->cursor().shape();
            f.action("aSaveToFile")->trigger();
            f.window->aSaveToFileExecute();
            saveDialogsMeanwhile = int(SaveDialog::history().size());
        });
        SaveDialog::setNextAnswer(fileName, RtfFilter);
        f.window->aSaveToFileExecute();

        QVERIFY(!saveEnabled);
        QVERIFY(!printEnabled);
        QVERIFY(!clearEnabled);
        QCOMPARE(status, QStringLiteral("Сохранение отчёта..."));
        QCOMPARE(cursor, Qt::WaitCursor);
        QCOMPARE(saveDialogsMeanwhile, 1);  // only the first save's dialog ran

        QCOMPARE(ProgressDialog::history().size(), 1);
        const ShownProgressDialog shown = ProgressDialog::history()[0];
        QCOMPARE(shown.title, QStringLiteral("Numiva"));
        QCOMPARE(shown.label, QStringLiteral("Сохранение отчёта..."));
        QCOMPARE(shown.cancelText, QStringLiteral("Отмена"));
        QVERIFY(shown.cancellable);
        QVERIFY(shown.windowModal);
        QCOMPARE(shown.minimumDuration, 500);
        QCOMPARE(shown.maximum, blocks);
        QCOMPARE(shown.lastStep, middle);
        QVERIFY(shown.cancelled);

        QCOMPARE(readAll(fileName), oldBytes);
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("отчёт.rtf")));
        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral("Готово"));
        QCOMPARE(f.window->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(f.action("aSaveToFile")->isEnabled());
        QVERIFY(f.action("aPrintInformation")->isEnabled());

        // The next save runs as usual, with the remembered name.
        SaveDialog::setNextAnswer(fileName, RtfFilter);
        f.window->aSaveToFileExecute();
        QVERIFY(readAll(fileName).startsWith("{\\rtf1\\ansi"));
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("отчёт.rtf")));
    }

    // A save that is not cancelled writes the same bytes as a save without progress, for RTF and
    // plain text, and the box went all the way.
    void fullSaveWritesSameBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("rtf") << "отчёт.rtf";
        QTest::newRow("txt") << "отчёт.txt";
    }

    void fullSaveWritesSameBytes()
    {
        QFETCH(QString, name);
        MainWindowFixture f;
        addPersons(f, 3);
        QTemporaryDir dir;
        const QString reference = dir.filePath(QStringLiteral("reference-") + name);
        QString error;
        QVERIFY2(saveReport(f.window->fullReport(), reference, &error), qPrintable(error));

        const QString fileName = dir.filePath(name);
        SaveDialog::setNextAnswer(fileName, RtfFilter);
        f.window->aSaveToFileExecute();
        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(readAll(fileName), readAll(reference));
        QCOMPARE(ProgressDialog::history().size(), 1);
        QVERIFY(!ProgressDialog::history()[0].cancelled);
        QCOMPARE(ProgressDialog::history()[0].lastStep, ProgressDialog::history()[0].maximum);
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral("Готово"));
    }

    // A print into a PDF file cancelled after its first page leaves no file and no message.
    void cancelledPrintIntoFileLeavesNothing()
    {
        MainWindowFixture f;
        PrinterLookup::setNextAnswer(true);
        addPersons(f, 12);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("печать.pdf"));
        PrintDialog::setNextAnswer(true, PrintDialog::pdfFile(pdf));
        ProgressDialog::setNextAnswer(1);
        f.window->aPrintInformationExecute();

        QCOMPARE(ProgressDialog::history().size(), 1);
        const ShownProgressDialog shown = ProgressDialog::history()[0];
        QCOMPARE(shown.label, QStringLiteral("Печать отчёта..."));
        QVERIFY(shown.cancelled);
        QVERIFY(shown.maximum >= 3);
        QCOMPARE(shown.lastStep, 1);
        QCOMPARE(filesIn(dir.path()), QStringList());
        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral("Готово"));

        // Not cancelled, the same print makes the file.
        PrintDialog::setNextAnswer(true, PrintDialog::pdfFile(pdf));
        f.window->aPrintInformationExecute();
        QVERIFY(readAll(pdf).startsWith("%PDF-"));
        QCOMPARE(ProgressDialog::history().size(), 2);
        QVERIFY(!ProgressDialog::history()[1].cancelled);
    }

    // The real box: Russian texts, window-modal over the main window, up after half a second; a
    // print on a printer has no Cancel. With NUMIVA_SCREENSHOT_DIR set, a picture of each.
    void realBox_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("cancellable");
        QTest::newRow("save") << "Сохранение отчёта..." << true;
        QTest::newRow("print") << "Печать отчёта..." << false;
    }

    void realBox()
    {
        QFETCH(QString, label);
        QFETCH(bool, cancellable);
        MainWindowFixture f;
        const auto box = ProgressDialog::createDialog(f.window.get(), label, cancellable);
        QCOMPARE(box->windowTitle(), QStringLiteral("Numiva"));
        QCOMPARE(box->labelText(), label);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->parentWidget(), f.window.get());
        QCOMPARE(box->minimumDuration(), 500);
        const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), cancellable ? 1 : 0);
        if (cancellable)
            QCOMPARE(buttons[0]->text(), QStringLiteral("Отмена"));
        if (qEnvironmentVariableIsEmpty("NUMIVA_SCREENSHOT_DIR"))
            return;
        box->setMaximum(100);
        box->setValue(40);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTest::qWait(100);
        saveScreenshot(box->grab().toImage(),
                       cancellable ? QStringLiteral("progress-save.png") : QStringLiteral("progress-print.png"));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestSaveProgress)
#include "tst_unmain_saveprogress.moc"
