// Saving and printing with progress: a save stopped at any step leaves the folder exactly as it
// was, a print stopped at any step leaves no file, and a save that runs to the end writes what a
// save without progress writes.

#include "harness/SeamGuard.h"
#include "report/ReportExport.h"
#include "report/ReportPrinter.h"
#include "tests/support/SampleReport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace numiva;
using namespace numiva::test;

namespace {

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files in a folder, hidden ones included (a left-over temporary file would show here).
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

enum class StopAt { First, Middle, Last };

// A progress that records every step and stops at the chosen one.
struct StoppingProgress {
    StopAt stopAt;
    QList<int> steps;
    int total = -1;
    bool totalChanged = false;
    bool stopped = false;
    bool askedAfterStop = false;

    ReportProgress function()
    {
        return [this](int done, int all) {
            askedAfterStop = askedAfterStop || stopped;
            if (total >= 0 && all != total)
                totalChanged = true;
            total = all;
            steps.append(done);
            switch (stopAt) {
            case StopAt::First:
                stopped = true;
                break;
            case StopAt::Middle:
                stopped = done >= all / 2;
                break;
            case StopAt::Last:
                stopped = done >= all;
                break;
            }
            return !stopped;
        };
    }
};

}  // namespace

Q_DECLARE_METATYPE(StopAt)

class TestReportProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        document_ = buildSampleReport(manyPersons(12));
        QVERIFY(reportPageCount(*document_, reportPdfPageLayout()) >= 3);
    }

    void stoppedSaveLeavesFolderAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<StopAt>("stopAt");
        for (const char* name : {"report.rtf", "report.txt", "report.pdf"}) {
            for (bool existing : {false, true}) {
                const QByteArray row = QByteArray(name) + (existing ? ", over a file" : ", new file");
                QTest::newRow((row + ", first step").constData()) << name << existing << StopAt::First;
                QTest::newRow((row + ", middle step").constData()) << name << existing << StopAt::Middle;
                QTest::newRow((row + ", last step").constData()) << name << existing << StopAt::Last;
            }
        }
    }

    void stoppedSaveLeavesFolderAsItWas()
    {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QFETCH(StopAt, stopAt);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(name);
        const QByteArray oldBytes = "an earlier report\r\nwith two lines\r\n";
        if (existing) {
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(oldBytes), oldBytes.size());
        }
        const QStringList before = folderEntries(dir.path());

        StoppingProgress progress{stopAt, {}};
        QString error;
        QCOMPARE(saveReport(*document_, fileName, progress.function(), &error), ReportResult::Cancelled);
        QVERIFY(progress.stopped);
        QVERIFY(!progress.askedAfterStop);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!progress.totalChanged);
        QCOMPARE(folderEntries(dir.path()), before);
        if (existing)
            QCOMPARE(readAll(fileName), oldBytes);
        if (stopAt == StopAt::Middle && !name.endsWith(QStringLiteral(".txt"))) {
            // A real middle: work was done before and would have followed.
            QVERIFY(progress.steps.last() > 0);
            QVERIFY(progress.steps.last() < progress.total);
        }
    }

    void fullSaveWritesSameBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("rtf") << "report.rtf";
        QTest::newRow("txt") << "report.txt";
    }

    void fullSaveWritesSameBytes()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString plain = dir.filePath(QStringLiteral("plain-") + name);
        const QString withProgress = dir.filePath(name);
        QString error;
        QVERIFY2(saveReport(*document_, plain, &error), qPrintable(error));

        QList<int> steps;
        int total = 0;
        const ReportProgress progress = [&](int done, int all) {
            steps.append(done);
            total = all;
            return true;
        };
        QCOMPARE(saveReport(*document_, withProgress, progress, &error), ReportResult::Done);
        QVERIFY(!steps.isEmpty());
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        QVERIFY(steps.last() <= total);
        const QByteArray bytes = readAll(withProgress);
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes, readAll(plain));
    }

    void fullPdfSaveCountsPages()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(QStringLiteral("report.pdf"));
        QList<int> steps;
        int total = 0;
        const ReportProgress progress = [&](int done, int all) {
            steps.append(done);
            total = all;
            return true;
        };
        QString error;
        QCOMPARE(saveReport(*document_, fileName, progress, &error), ReportResult::Done);
        const int pages = reportPageCount(*document_, reportPdfPageLayout());
        QCOMPARE(total, pages);
        QList<int> expected;
        for (int page = 0; page <= pages; ++page)
            expected.append(page);
        QCOMPARE(steps, expected);
        QVERIFY(readAll(fileName).startsWith("%PDF-"));
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("report.pdf")});
    }

    void stoppedPrintLeavesNoFile_data()
    {
        QTest::addColumn<StopAt>("stopAt");
        QTest::newRow("before the first page") << StopAt::First;
        QTest::newRow("in the middle") << StopAt::Middle;
        QTest::newRow("after the last page") << StopAt::Last;
    }

    void stoppedPrintLeavesNoFile()
    {
        QFETCH(StopAt, stopAt);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));

        StoppingProgress progress{stopAt, {}};
        QString error;
        QCOMPARE(printReport(*document_, printer, progress.function(), reportDocumentName(), &error),
                 ReportResult::Cancelled);
        QVERIFY(!progress.askedAfterStop);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(folderEntries(dir.path()), QStringList());
        QCOMPARE(progress.steps.first(), 0);
        if (stopAt == StopAt::Middle)
            QVERIFY(progress.steps.last() > 0 && progress.steps.last() < progress.total);

        // The printer is usable again: the next print runs to the end.
        QVERIFY2(printReport(*document_, printer, reportDocumentName(), &error), qPrintable(error));
        QVERIFY(readAll(printer.outputFileName()).startsWith("%PDF-"));
    }

private:
    SeamGuard seams_;
    std::unique_ptr<QTextDocument> document_;
};

QTEST_MAIN(TestReportProgress)
#include "tst_reportprogress.moc"
