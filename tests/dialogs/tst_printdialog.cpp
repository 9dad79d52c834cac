#include "dialogs/PrintDialog.h"
#include "harness/SeamGuard.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace numiva;

class TestPrintDialog : public QObject {
    Q_OBJECT

    test::SeamGuard seams_;  // no dialog reaches the screen

private slots:
    void init() { PrintDialog::reset(); }

    void dialogOffersNoRangeSelectionOrFile()
    {
        const auto options = PrintDialog::options();
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintToFile));
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
    }

    // Cancel leaves the printer as it was (nothing is printed); OK hands the choice to it.
    void dialogCancelKeepsPrinter()
    {
        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("before.pdf"));
        const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(before);
        PrintDialog dialog(&printer);

        PrintDialog::setNextAnswer(false, PrintDialog::pdfFile(chosen));
        QVERIFY(!dialog.execute());
        QCOMPARE(printer.outputFileName(), before);
        QVERIFY(!dialog.execute());  // unanswered in test mode: cancelled, nothing shown
        QCOMPARE(PrintDialog::history().size(), 2);
        QVERIFY(!PrintDialog::history().at(0).accepted);
        QCOMPARE(PrintDialog::history().at(1).outputFileName, before);

        PrintDialog::setNextAnswer(true, PrintDialog::pdfFile(chosen));
        QVERIFY(dialog.execute());
        QCOMPARE(printer.outputFileName(), chosen);
        QCOMPARE(PrintDialog::history().size(), 3);
        QVERIFY(PrintDialog::history().at(2).accepted);
        QCOMPARE(PrintDialog::history().at(2).outputFileName, chosen);
    }

    // Outside test mode nothing is recorded: the running program keeps no history.
    void historyOnlyInTestMode()
    {
        QPrinter printer;
        PrintDialog dialog(&printer);
        PrintDialog::setTestMode(false);
        PrintDialog::setNextAnswer(false);
        QVERIFY(!dialog.execute());
        QVERIFY(PrintDialog::history().isEmpty());
        PrintDialog::setTestMode(true);
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
