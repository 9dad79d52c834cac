// Saving the report where the user may not write: a folder closed to new files, a file closed to
// writing. Permission tests (tests/support/PermissionTests.h): the test command's pass as an
// ordinary user must run them.

#include "report/ReportExport.h"
#include "tests/support/ClosedFiles.h"
#include "tests/support/PermissionTests.h"
#include "tests/support/SampleReport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SaveOutcome.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace numiva;
using namespace numiva::test;

class TestReportExportPermissions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { document_ = buildSampleReport(twoPersons()); }

    // A file of the user's own in a folder the user may not write: written in place. A new name
    // there is refused with the reason and nothing appears.
    void folderNotWritable()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("report.txt"));
        QVERIFY(writeFile(fileName, "old report"));
        const ino_t inode = inodeOf(fileName);
        {
            ClosedFolder closed(dir.path());
            if (!closed.active())
                NUMIVA_PERMISSION_SKIP("this file system cannot close a folder for root (no immutable flag)");
            QString error;
            QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));
            QCOMPARE(QString::fromUtf8(readAll(fileName)), expectedSamplePlainText(twoPersons()));
            QCOMPARE(inodeOf(fileName), inode);

            const QString fresh = dir.filePath(QStringLiteral("new.rtf"));
            QVERIFY(!saveReport(*document_, fresh, &error));
            QCOMPARE(error, saveFailedText(fresh, QStringLiteral("нет прав на запись")));
        }
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("report.txt")));
    }

    // A file the user may not write is kept, even in a folder that would allow replacing it.
    void fileNotWritable()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("report.rtf"));
        const QByteArray old("{\\rtf1 old report}");
        QVERIFY(writeFile(fileName, old));
        QString error;
        bool saved = false;
        {
            ClosedFile closed(fileName);
            if (!closed.active())
                NUMIVA_PERMISSION_SKIP("this file system cannot make a file unwritable for root");
            saved = saveReport(*document_, fileName, &error);
        }
        QVERIFY(!saved);
        QCOMPARE(error, saveFailedText(fileName, QStringLiteral("нет прав на запись"), kOldFileKept));
        QCOMPARE(readAll(fileName), old);
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("report.rtf")));
    }

private:
    std::unique_ptr<QTextDocument> document_;
};

QTEST_MAIN(TestReportExportPermissions)
#include "tst_reportexport_permissions.moc"
