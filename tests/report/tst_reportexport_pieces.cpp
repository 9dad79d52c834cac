// Saving a report given in pieces: the file is the same as the one written from the whole report
// as one document, whatever the number of persons (a piece's border included), and a save stopped
// at any piece writes nothing.

#include "report/ReportExport.h"
#include "report/ReportPrinter.h"
#include "report/ReportSource.h"
#include "report/RtfWriter.h"
#include "tests/support/SampleReport.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace numiva;
using namespace numiva::test;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pdfPages(const QByteArray& pdf)
{
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

}  // namespace

class TestReportExportPieces : public QObject {
    Q_OBJECT
private slots:
    void sameAsWholeDocument_data()
    {
        QTest::addColumn<int>("persons");
        QTest::addColumn<QString>("suffix");
        for (const QString& suffix : {QStringLiteral("rtf"), QStringLiteral("txt")}) {
            for (int n : {0, 1, 31, 32, 33, 70}) {
                QTest::addRow("%d persons, %s", n, qPrintable(suffix)) << n << suffix;
            }
        }
    }
    void sameAsWholeDocument()
    {
        QFETCH(int, persons);
        QFETCH(QString, suffix);
        ReportSource source;
        const auto whole = buildSampleReport(manyPersons(persons), &source);
        QCOMPARE(source.personCount(), persons);
        QCOMPARE(source.pieceCount(), std::max(1, (persons + ReportSource::kPersonsPerPiece - 1) / ReportSource::kPersonsPerPiece));

        QTemporaryDir dir;
        const QString streamed = dir.filePath("streamed." + suffix);
        const QString reference = dir.filePath("whole." + suffix);
        QString error;
        QVERIFY2(saveReport(*whole, reference, &error), qPrintable(error));
        QCOMPARE(saveReport(source, streamed, {}, &error), ReportResult::Done);
        const QByteArray expected = readAll(reference);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(readAll(streamed), expected);
    }

    // The pieces together hold the whole report's blocks, the life chart last.
    void piecesHoldTheWholeReport()
    {
        ReportSource source;
        const auto whole = buildSampleReport(manyPersons(40), &source);
        QStringList blocks;
        for (int i = 0; i < source.pieceCount(); ++i) {
            const auto piece = source.piece(i);
            for (QTextBlock block = piece->begin(); block.isValid(); block = block.next())
                blocks << block.text();
        }
        QStringList expected;
        for (QTextBlock block = whole->begin(); block.isValid(); block = block.next())
            expected << block.text();
        QCOMPARE(blocks, expected);
        QCOMPARE(picturesOf(*source.piece(source.pieceCount() - 1)).constLast(), picturesOf(*whole).constLast());
    }

    // PDF: one piece gives the pages of the whole document; more pieces each begin a new page.
    void pdfPagesByPiece_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("one piece") << 5;
        QTest::newRow("three pieces") << 70;
    }
    void pdfPagesByPiece()
    {
        QFETCH(int, persons);
        ReportSource source;
        const auto whole = buildSampleReport(manyPersons(persons), &source);
        QTemporaryDir dir;
        QString error;
        QCOMPARE(saveReport(source, dir.filePath("r.pdf"), {}, &error), ReportResult::Done);
        int expected = 0;
        for (int i = 0; i < source.pieceCount(); ++i)
            expected += reportPageCount(*source.piece(i), reportPdfPageLayout());
        if (source.pieceCount() == 1)
            QCOMPARE(expected, reportPageCount(*whole, reportPdfPageLayout()));
        QCOMPARE(pdfPages(readAll(dir.filePath("r.pdf"))), expected);
    }

    // Stopped at any step (the last one comes before the file is written), the old file stays.
    void stoppedWritesNothing_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("stopAt");
        for (const QString& suffix : {QStringLiteral("rtf"), QStringLiteral("txt"), QStringLiteral("pdf")})
            for (int step : {0, 1, 3})
                QTest::addRow("%s, step %d", qPrintable(suffix), step) << suffix << step;
    }
    void stoppedWritesNothing()
    {
        QFETCH(QString, suffix);
        QFETCH(int, stopAt);
        ReportSource source;
        buildSampleReport(manyPersons(70), &source);  // three pieces: steps 0 to 4
        QTemporaryDir dir;
        const QString path = dir.filePath("old." + suffix);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("старое содержимое");
        old.close();
        int last = -1;
        const ReportResult result = saveReport(source, path, [&](int done, int total) {
            last = done;
            Q_UNUSED(total);
            return done < stopAt;
        });
        QCOMPARE(result, ReportResult::Cancelled);
        QCOMPARE(last, stopAt);
        QCOMPARE(QString::fromUtf8(readAll(path)), QStringLiteral("старое содержимое"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old." + suffix});
    }

    // A name that is no regular file is refused before anything is made.
    void refusesFolder()
    {
        ReportSource source;
        buildSampleReport(manyPersons(2), &source);
        QTemporaryDir dir;
        QString error;
        int steps = 0;
        QCOMPARE(saveReport(source, dir.path(), [&](int, int) { return ++steps > 0; }, &error), ReportResult::Failed);
        QCOMPARE(steps, 0);
        QVERIFY2(error.contains(QDir::toNativeSeparators(dir.path())), qPrintable(error));
    }
};

QTEST_MAIN(TestReportExportPieces)
#include "tst_reportexport_pieces.moc"
