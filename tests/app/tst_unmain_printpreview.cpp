// «Предварительный просмотр...»: the preview draws the pages with the print's own code, so its
// pages are the printed pages. The preview's pages (drawn into a PDF file through the seam) and
// the pages of «Печать...» into a PDF file have the same count and the same text page by page.

#include "dialogs/PrintPreviewDialog.h"
#include "dialogs/PrinterLookup.h"
#include "tests/support/MainWindowFixture.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace numiva;
using namespace numiva::test;

namespace {

// The text of each page of a PDF file, as pdftotext reads it.
QStringList pageTexts(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();  // after the last page's form feed
    return pages;
}

}  // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT
private slots:
    void previewPagesArePrintedPages_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("one page") << 1;
        QTest::newRow("many pages") << 12;
    }
    void previewPagesArePrintedPages()
    {
        QFETCH(int, persons);
        MainWindowFixture f;
        QTemporaryDir dir;
        for (int i = 0; i < persons; ++i)
            f.append({QStringLiteral("Персона %1").arg(i + 1), QStringLiteral("%1.0%2.19%3").arg(10 + i).arg(1 + i % 9).arg(50 + i), true});
        f.window->clbPersonsClickCheck();
        f.tick();
        QVERIFY(f.action("aPrintPreview")->isEnabled());

        const QString preview = dir.filePath(QStringLiteral("просмотр.pdf"));
        PrintPreviewDialog::setNextAnswer(PrintDialog::pdfFile(preview));
        QApplication::setActiveWindow(f.window.get());
        QTest::keySequence(f.window.get(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
        QCOMPARE(PrintPreviewDialog::history().size(), 1);
        QVERIFY(PrintPreviewDialog::history()[0].painted);

        const QString printed = dir.filePath(QStringLiteral("печать.pdf"));
        PrinterLookup::setNextAnswer(true);
        PrintDialog::setNextAnswer(true, PrintDialog::pdfFile(printed));
        f.window->aPrintInformationExecute();
        QVERIFY(QFile::exists(printed));

        const QStringList previewPages = pageTexts(preview);
        const QStringList printedPages = pageTexts(printed);
        QVERIFY(!printedPages.isEmpty());
        QCOMPARE(previewPages.size(), printedPages.size());
        QCOMPARE(previewPages, printedPages);
        if (persons > 1)
            QVERIFY2(printedPages.size() > 1, "the test wants a report of several pages");
        QVERIFY(printedPages.first().contains(QStringLiteral("Персона 1")));
    }

    // Without an answer in test mode the preview opens nothing and draws nothing; with nobody
    // ticked the command is off.
    void nothingOpensInTests()
    {
        MainWindowFixture f;
        f.tick();
        QVERIFY(!f.action("aPrintPreview")->isEnabled());
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        f.tick();
        f.window->aPrintPreviewExecute();
        QCOMPARE(PrintPreviewDialog::history().size(), 1);
        QVERIFY(!PrintPreviewDialog::history()[0].painted);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestPrintPreview)
#include "tst_unmain_printpreview.moc"
