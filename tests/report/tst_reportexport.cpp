#include "report/ReportExport.h"
#include "report/ReportPrinter.h"
#include "report/RtfWriter.h"
#include "tests/support/RtfReader.h"
#include "tests/support/SampleReport.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace numiva;
using namespace numiva::test;

Q_DECLARE_METATYPE(numiva::ReportFileFormat)

namespace {

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// pdfinfo's fields ("Pages", "Title", ...); empty when pdfinfo fails.
QHash<QString, QString> pdfInfo(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName});
    QHash<QString, QString> fields;
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return fields;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

// The lines a reader shows for the sample report: the plain text with pictures as objects.
QStringList expectedSampleLines(const QList<SamplePerson>& persons)
{
    QStringList lines = expectedSamplePlainText(persons).split(u'\n');
    lines.removeLast();  // after the last line end
    for (QString& line : lines) {
        if (line == QStringLiteral(" "))
            line = QString(QChar::ObjectReplacementCharacter);
    }
    return lines;
}

// Files in a folder, hidden ones included (a left-over temporary file would show here).
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Lowers the largest file size this process may write while it exists.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

}  // namespace

class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(unrtfAvailable(), "unrtf is needed to read RTF back");
        document_ = buildSampleReport(twoSamplePersons());
    }

    void formatForFileName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<ReportFileFormat>("format");
        const auto rtf = ReportFileFormat::Rtf;
        const auto txt = ReportFileFormat::PlainText;
        const auto pdf = ReportFileFormat::Pdf;
        QTest::newRow("txt") << "/home/u/report.txt" << txt;
        QTest::newRow("TXT") << "/home/u/REPORT.TXT" << txt;
        QTest::newRow("mixed case") << "report.TxT" << txt;
        QTest::newRow("rtf") << "/home/u/report.rtf" << rtf;
        QTest::newRow("doc") << "/home/u/report.doc" << rtf;
        QTest::newRow("no extension") << "/home/u/report" << rtf;
        QTest::newRow("dot in folder only") << "/home/u/a.txt/report" << rtf;
        QTest::newRow("pdf folder, no extension") << "/home/u/a.pdf/report" << rtf;
        QTest::newRow("relative folder with dot") << "a.txt/report" << rtf;
        QTest::newRow("last dot counts") << "report.txt.rtf" << rtf;
        QTest::newRow("last dot counts, txt") << "report.rtf.txt" << txt;
        QTest::newRow("pdf") << "/home/u/report.pdf" << pdf;
        QTest::newRow("PDF Cyrillic name") << "/home/u/Отчёт.PDF" << pdf;
        QTest::newRow("trailing dot") << "/home/u/report." << rtf;
        QTest::newRow("name is the extension") << "/home/u/.txt" << txt;
        QTest::newRow("longer extension") << "/home/u/report.txts" << rtf;
        QTest::newRow("empty") << "" << rtf;
    }

    void formatForFileName()
    {
        QFETCH(QString, fileName);
        QFETCH(ReportFileFormat, format);
        QCOMPARE(reportFormatForFileName(fileName), format);
    }

    void savesInFormatOfName_data()
    {
        QTest::addColumn<QString>("relativeName");
        QTest::addColumn<ReportFileFormat>("format");
        QTest::newRow("txt") << "report.txt" << ReportFileFormat::PlainText;
        QTest::newRow("TXT") << "REPORT.TXT" << ReportFileFormat::PlainText;
        QTest::newRow("rtf") << "report.rtf" << ReportFileFormat::Rtf;
        QTest::newRow("doc") << "report.doc" << ReportFileFormat::Rtf;
        QTest::newRow("no extension") << "report" << ReportFileFormat::Rtf;
        QTest::newRow("dot in folder") << "a.txt/report" << ReportFileFormat::Rtf;
        QTest::newRow("pdf") << "Отчёт.pdf" << ReportFileFormat::Pdf;
    }

    void savesInFormatOfName()
    {
        QFETCH(QString, relativeName);
        QFETCH(ReportFileFormat, format);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(relativeName);
        QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));

        QString error;
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));
        const QByteArray bytes = readAll(fileName);
        switch (format) {
        case ReportFileFormat::PlainText:
            QCOMPARE(QString::fromUtf8(bytes), expectedSamplePlainText(twoSamplePersons()));
            break;
        case ReportFileFormat::Rtf: {
            QVERIFY(bytes.startsWith("{\\rtf1\\ansi"));
            const auto read = readRtfFile(fileName, &error);
            QVERIFY2(read, qPrintable(error));
            QCOMPARE(read->lines, expectedSampleLines(twoSamplePersons()));
            QCOMPARE(read->pictures.size(), 3);
            break;
        }
        case ReportFileFormat::Pdf: {
            QVERIFY(bytes.startsWith("%PDF-"));
            const auto info = pdfInfo(fileName);
            QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Печать данных из Numiva"));
            const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
            QCOMPARE(info.value(QStringLiteral("Pages")).toInt(), reportPageCount(*document_, a4));
            QVERIFY(info.value(QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
            break;
        }
        }
        QCOMPARE(filesIn(QFileInfo(fileName).absolutePath()), QStringList(QFileInfo(fileName).fileName()));
    }

    // A real reader shows both persons' headings with their formatting, the texts and 3 pictures.
    void rtfReadsBackWithFormatting()
    {
        const QList<SamplePerson> persons = twoSamplePersons();
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("report.rtf"));
        QString error;
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));
        const auto read = readRtfFile(fileName, &error);
        QVERIFY2(read, qPrintable(error));

        for (const SamplePerson& person : persons) {
            const QList<RtfRun> headings = read->runsContaining(sampleHeading(person));
            QCOMPARE(headings.size(), 1);
            QCOMPARE(headings[0].text, sampleHeading(person));
            QCOMPARE(headings[0].color, sampleHighlight());
            QVERIFY(headings[0].bold);
            QVERIFY(headings[0].underline);
            QCOMPARE(headings[0].fontFace, QStringLiteral("Tahoma"));
            QCOMPARE(headings[0].fontSize, QStringLiteral("1"));  // 8 pt

            const QString text = sampleCharacteristic(person).trimmed();
            QVERIFY(text.size() > 40);
            const QList<RtfRun> texts = read->runsContaining(text);
            QCOMPARE(texts.size(), 1);
            QVERIFY(!texts[0].color.isValid());  // automatic colour
            QVERIFY(!texts[0].bold);
            QVERIFY(!texts[0].underline);
        }
        const int headingLines[] = {0, 6};
        for (int line : headingLines) {
            QCOMPARE(read->lines.at(line + 1), QString());  // separator line
            QCOMPARE(read->lines.at(line + 4), QString(QChar::ObjectReplacementCharacter));
        }
        QCOMPARE(read->lines.at(12), QString(QChar::ObjectReplacementCharacter));

        const QList<ReportPicture> expected = {sampleProfileChart(persons[0]), sampleProfileChart(persons[1]),
                                               sampleLifeChart(2)};
        QCOMPARE(read->pictures.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(read->pictures[i].size(), expected[i].size() * kRtfPictureScale);
            QVERIFY(kRtfPictureScale >= 2);  // sharp enough for print
            QCOMPARE(read->pictures[i].convertToFormat(QImage::Format_RGB32),
                     expected[i].toImage(kRtfPictureScale).convertToFormat(QImage::Format_RGB32));
        }
    }

    void replacesExistingFile()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("report.rtf"));
        QVERIFY(writeFile(fileName, QByteArray(100000, 'x')));  // longer than the report: nothing may remain
        QString error;
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));
        QCOMPARE(readAll(fileName), documentToRtf(*document_));
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("report.rtf")));
    }

    void cannotCreateFile_data()
    {
        QTest::addColumn<QString>("relativeName");
        QTest::addColumn<QString>("reason");  // empty: any system description
        QTest::newRow("folder does not exist") << "missing/report.rtf" << qt_error_string(ENOENT);
        QTest::newRow("folder is a file") << "existing.rtf/report.rtf" << qt_error_string(ENOTDIR);
        QTest::newRow("name of a folder") << "folder.rtf" << QString();
        QTest::newRow("pdf in missing folder") << "missing/report.pdf" << qt_error_string(ENOENT);
    }

    void cannotCreateFile()
    {
        QFETCH(QString, relativeName);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QByteArray old("{\\rtf1 old report}");
        QVERIFY(writeFile(dir.filePath(QStringLiteral("existing.rtf")), old));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.rtf")));
        const QStringList before = filesIn(dir.path());

        const QString fileName = dir.filePath(relativeName);
        QString error;
        QVERIFY(!saveReport(*document_, fileName, &error));
        const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(fileName);
        QVERIFY2(error.startsWith(prefix) && error.size() > prefix.size(), qPrintable(error));
        if (!reason.isEmpty())
            QCOMPARE(error.mid(prefix.size()), reason);

        QCOMPARE(filesIn(dir.path()), before);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("existing.rtf"))), old);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.rtf"))).isDir());
    }

    void emptyNameCannotBeCreated()
    {
        QString error;
        QVERIFY(!saveReport(*document_, QString(), &error));
        QCOMPARE(error, QStringLiteral("Cannot create file \"\". ") + qt_error_string(ENOENT));
    }

    // Writing stops half-way (the file size limit is reached): the old file stays as it was and
    // no partial file is left behind.
    void writeFailureKeepsOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("rtf") << "report.rtf";
        QTest::newRow("txt") << "report.txt";
        QTest::newRow("pdf") << "report.pdf";
    }

    void writeFailureKeepsOldFile()
    {
        QFETCH(QString, name);
        constexpr rlim_t kLimit = 512;
        QVERIFY(reportFileContent(*document_, reportFormatForFileName(name)).size() > qsizetype(kLimit));
        QTemporaryDir dir;
        const QString fileName = dir.filePath(name);
        const QByteArray old("previous report, shorter than the limit");
        QVERIFY(writeFile(fileName, old));

        QString error;
        bool saved = true;
        {
            FileSizeLimit limit(kLimit);
            QVERIFY(limit.active());
            saved = saveReport(*document_, fileName, &error);
        }
        QVERIFY(!saved);
        QCOMPARE(error, QStringLiteral("Failed to Save Stream"));
        QCOMPARE(readAll(fileName), old);
        QCOMPARE(filesIn(dir.path()), QStringList(name));

        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));  // and works again
        QVERIFY(readAll(fileName) != old);
    }

private:
    std::unique_ptr<QTextDocument> document_;
};

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
