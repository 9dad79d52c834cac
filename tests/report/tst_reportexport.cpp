/*
 * Tests saving the sample report to a file whose extension picks plain text, RTF or PDF. Each slot
 * then reads the result back: plain text directly, RTF through unrtf, and PDF through pdfinfo and
 * pdftoppm. Every slot saves into its own QTemporaryDir and checks the bytes or error message, and
 * that no stray file remains beside the target. Failures are forced by two scoped helpers: one
 * lowers the process's file size limit, the other mounts a tiny tmpfs. Both undo their change in
 * their destructors, so tests keep them inside a block.
 */
#include "metafile/WmfPaintDevice.h"
#include "report/ReportExport.h"
#include "report/ReportPrinter.h"
#include "report/RtfWriter.h"
#include "tests/support/ClosedFiles.h"
#include "tests/support/MetafileReading.h"
#include "tests/support/NotARegularFile.h"
#include "tests/support/RtfReader.h"
#include "tests/support/SampleReport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SaveOutcome.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace numiva;
using namespace numiva::test;

// Registers the enum as a metatype so QTest data columns can hold ReportFileFormat values and
// QFETCH can read them back.
Q_DECLARE_METATYPE(numiva::ReportFileFormat)

namespace {

// pdfinfo's fields ("Pages", "Title", ...); empty when pdfinfo fails.
QHash<QString, QString> pdfInfo(const QString& fileName)
{
    QProcess process;
    // UTF-8 output encoding lets a Cyrillic title compare directly with a QString literal.
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName});
    QHash<QString, QString> fields;
    // A timeout of 60 s, a missing program or a nonzero exit all return an empty hash. Lookups
    // then give an empty string and toInt gives 0, so the comparison fails instead of the test
    // crashing.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return fields;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString& line : lines) {
        // Splitting at the first colon keeps colons inside values; "Page size: 595 x 842 pts (A4)"
        // gives key "Page size" and value "595 x 842 pts (A4)". colon > 0 skips empty lines
        // (indexOf returns -1) and lines starting with a colon.
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

// The lines a reader shows for the sample report: the plain text with pictures as objects.
QStringList expectedSampleLines(const QList<TPersoneDate>& persons)
{
    QStringList lines = expectedSamplePlainText(persons).split(u'\n');
    // The plain text ends with a newline, so split yields an empty last element that the reader
    // has no line for.
    lines.removeLast();  // after the last line end
    for (QString& line : lines) {
        // A picture shows as a single-space line in the plain text, but the RTF reader reports it
        // as an object replacement character, so those lines are swapped to compare.
        if (line == QStringLiteral(" "))
            line = QString(QChar::ObjectReplacementCharacter);
    }
    return lines;
}

// Files in a folder, hidden ones included (a left-over temporary file would show here).
// Lowers the largest file size this process may write while it exists.
class FileSizeLimit {
public:
    // Saves the whole original limit and ignores SIGXFSZ, since its default action would end the
    // test process. Only the soft limit is lowered, and the hard limit is kept. active_ stays
    // false if setrlimit refuses, for example for a value above the hard limit.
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
        // Puts back both soft and hard limits as saved, then the earlier signal handler, undoing
        // the constructor's steps.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

// A small file system of its own (tmpfs) mounted on a folder while this object exists; needs root.
class SmallFileSystem {
public:
    SmallFileSystem(const QString& folder, const char* size)
        : folder_(QFile::encodeName(folder)), options_(QByteArray("size=") + size)
    {
        // The size option, e.g. "size=8k", caps the whole file system. Mounting over an existing
        // folder hides its contents until the unmount. It fails without root, and mounted_ records
        // that so callers can skip.
        mounted_ = ::mount("numiva-test", folder_.constData(), "tmpfs", 0, options_.constData()) == 0;
    }
    ~SmallFileSystem()
    {
        // Only a successful mount is undone. MNT_DETACH lets the unmount succeed even while a file
        // inside is still open.
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    // Copies are deleted so exactly one object unmounts the folder.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    bool makeReadOnly()
    {
        // Remounts in place with the same size option; files stay readable, so later checks can
        // still compare the old bytes.
        return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, options_.constData()) == 0;
    }

private:
    QByteArray folder_;
    QByteArray options_;
    bool mounted_ = false;
};

}  // namespace

// Slots share document_, built once in initTestCase, and all compare against the same expected
// text for twoPersons().
class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Stops the whole run early, because every RTF check reads files back through unrtf.
        QVERIFY2(unrtfAvailable(), "unrtf is needed to read RTF back");
        document_ = buildSampleReport(twoPersons());
    }

    void formatForFileName_data()
    {
        // The rows fix the rule: the part after the last dot of the file name, ignoring case,
        // selects txt or pdf. Anything else, including .doc, no dot, a trailing dot, a longer
        // suffix and the empty string, gives RTF. Dots in folder names are ignored, so
        // "a.pdf/report" is RTF, while ".txt" alone counts as txt.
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
        // Names may contain a folder, created with mkpath first, so a dot in a folder and a
        // Cyrillic name are saved for real too.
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
            // The plain text must equal the expected text exactly once decoded from UTF-8.
            QCOMPARE(QString::fromUtf8(bytes), expectedSamplePlainText(twoPersons()));
            break;
        case ReportFileFormat::Rtf: {
            // The RTF header is checked literally, then the file is parsed back; 3 pictures are
            // the two profile charts and the life chart.
            QVERIFY(bytes.startsWith("{\\rtf1\\ansi"));
            const auto read = readRtfFile(fileName, &error);
            QVERIFY2(read, qPrintable(error));
            QCOMPARE(read->lines, expectedSampleLines(twoPersons()));
            QCOMPARE(read->pictures.size(), 3);
            break;
        }
        case ReportFileFormat::Pdf: {
            QVERIFY(bytes.startsWith("%PDF-"));
            const auto info = pdfInfo(fileName);
            QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Печать данных из Numiva"));
            // A4 portrait with 20 mm side and 15 mm top and bottom margins is rebuilt here.
            // pdfinfo's page count must match what reportPageCount gives for that layout.
            const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                                 QPageLayout::Millimeter);
            QCOMPARE(info.value(QStringLiteral("Pages")).toInt(), reportPageCount(*document_, a4));
            // pdfinfo appends the standard size name in parentheses, such as "(A4)".
            QVERIFY(info.value(QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
            break;
        }
        }
        // Only the saved file may be in its folder; a temporary file left behind by the save would
        // show up here.
        QCOMPARE(filesIn(QFileInfo(fileName).absolutePath()), QStringList(QFileInfo(fileName).fileName()));
    }

    // A real reader shows both persons' headings with their formatting, the texts and 3 pictures.
    void rtfReadsBackWithFormatting()
    {
        const QList<TPersoneDate> persons = twoPersons();
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("report.rtf"));
        QString error;
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));
        const auto read = readRtfFile(fileName, &error);
        QVERIFY2(read, qPrintable(error));

        for (const TPersoneDate& person : persons) {
            // Each heading must sit in exactly one run, carrying all the heading formatting below.
            const QList<RtfRun> headings = read->runsContaining(sampleHeading(person));
            QCOMPARE(headings.size(), 1);
            QCOMPARE(headings[0].text, sampleHeading(person));
            QCOMPARE(headings[0].color, sampleHighlight());
            QVERIFY(headings[0].bold);
            QVERIFY(headings[0].underline);
            QCOMPARE(headings[0].fontFace, QStringLiteral("Tahoma"));
            QCOMPARE(headings[0].fontSize, QStringLiteral("1"));  // 8 pt

            const QString text = sampleCharacteristic(person).trimmed();
            // Over 40 characters keeps the search string distinctive. Finding exactly one
            // unformatted run means the text was neither split nor repeated.
            QVERIFY(text.size() > 40);
            const QList<RtfRun> texts = read->runsContaining(text);
            QCOMPARE(texts.size(), 1);
            QVERIFY(!texts[0].color.isValid());  // automatic colour
            QVERIFY(!texts[0].bold);
            QVERIFY(!texts[0].underline);
        }
        // Each person's block spans six lines: headings at indexes 0 and 6, an empty separator
        // right after, and the chart four lines below. The life chart is at index 12.
        const int headingLines[] = {0, 6};
        for (int line : headingLines) {
            QCOMPARE(read->lines.at(line + 1), QString());  // separator line
            QCOMPARE(read->lines.at(line + 4), QString(QChar::ObjectReplacementCharacter));
        }
        QCOMPARE(read->lines.at(12), QString(QChar::ObjectReplacementCharacter));

        const QList<ChartPicture> expected = picturesOf(*document_);
        QCOMPARE(expected.size(), 3);  // two profile charts and the life chart, as drawn in the window
        QCOMPARE(expected[0].size(), QSize(230, 259));
        QCOMPARE(expected[2].size(), QSize(361, 219));
        QCOMPARE(read->pictures.size(), expected.size());
        // unrtf hands out each picture as the Windows metafile of that chart.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Each picture must come out as a .wmf file whose bytes equal pictureMetafile for the
            // matching chart, in document order.
            QVERIFY2(read->pictureFiles[i].endsWith(QStringLiteral(".wmf")), qPrintable(read->pictureFiles[i]));
            QCOMPARE(read->pictureData[i], pictureMetafile(expected[i]));
        }
    }

    void replacesExistingFile()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("report.rtf"));
        // The old file is longer than the report. Overwriting without truncating would leave its
        // tail, and the comparison with documentToRtf would fail.
        QVERIFY(writeFile(fileName, QByteArray(100000, 'x')));  // longer than the report: nothing may remain
        QString error;
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));
        QCOMPARE(readAll(fileName), documentToRtf(*document_));
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("report.rtf")));
    }

    void cannotCreateFile_data()
    {
        QTest::addColumn<QString>("relativeName");
        // The path is not known until the temporary folder exists, so each message keeps %1 and is
        // filled with arg(fileName) in the test.
        QTest::addColumn<QString>("message");  // %1: the full path
        const QString failed = QStringLiteral("Не удалось сохранить файл \"%1\": %2.");
        // A two-argument arg replaces %1 and %2 in one pass, so the inserted "%1" survives as a
        // placeholder for the path.
        QTest::newRow("folder does not exist")
            << "missing/report.rtf" << failed.arg(QStringLiteral("%1"), QStringLiteral("папка не существует"));
        QTest::newRow("folder is a file")
            << "existing.rtf/report.rtf"
            << failed.arg(QStringLiteral("%1"), QStringLiteral("часть пути не является папкой"));
        // A folder under the target name gets its own message rather than the generic "could not
        // save" text.
        QTest::newRow("name of a folder")
            << "folder.rtf"
            << QStringLiteral("Под именем \"%1\" находится не обычный файл, а папка. Сохранить в него нельзя; "
                              "выберите другое имя.");
        QTest::newRow("pdf in missing folder")
            << "missing/report.pdf" << failed.arg(QStringLiteral("%1"), QStringLiteral("папка не существует"));
        QTest::newRow("name too long")
            << QString(300, u'я') + QStringLiteral(".rtf")
            << failed.arg(QStringLiteral("%1"), QStringLiteral("слишком длинное имя файла или путь"));
    }

    void cannotCreateFile()
    {
        QFETCH(QString, relativeName);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QByteArray old("{\\rtf1 old report}");
        // existing.rtf serves as the file wrongly used as a folder, and folder.rtf as the folder
        // under the target name. The listing taken next must match after every failed save.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("existing.rtf")), old));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.rtf")));
        const QStringList before = filesIn(dir.path());

        const QString fileName = dir.filePath(relativeName);
        QString error;
        QVERIFY(!saveReport(*document_, fileName, &error));
        QCOMPARE(error, message.arg(fileName));

        QCOMPARE(filesIn(dir.path()), before);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("existing.rtf"))), old);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.rtf"))).isDir());
    }

    void emptyNameCannotBeCreated()
    {
        QString error;
        // An empty name is reported without quoting a path.
        QVERIFY(!saveReport(*document_, QString(), &error));
        QCOMPARE(error, QStringLiteral("Не удалось сохранить файл: не указано имя файла."));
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
        // The report in this format must exceed the 512-byte limit, or the save would succeed and
        // the row would prove nothing.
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
        QCOMPARE(error, QStringLiteral("Не удалось сохранить файл \"%1\": файл больше допустимого размера. "
                                       "Прежний файл остался без изменений.")
                            .arg(fileName));
        QCOMPARE(readAll(fileName), old);
        // Only the old file may remain; a partial temporary copy would add a name here.
        QCOMPARE(filesIn(dir.path()), QStringList(name));

        // With the limit lifted, the same name saves normally, so the failure left nothing that
        // blocks later saves.
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));  // and works again
        QVERIFY(readAll(fileName) != old);
    }

    // Only regular files are written: a device, a pipe or a link to a device is refused before
    // anything is written, and stays as it was.
    void refusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("word");
        // The row tag names the case, kind tells NotARegularFile what to create, and word is the
        // noun the message must contain.
        QTest::newRow("/dev/null") << "device" << "устройство";
        QTest::newRow("fifo") << "fifo" << "именованный канал";
        QTest::newRow("link to /dev/null") << "link" << "устройство";
    }

    void refusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, word);
        QTemporaryDir dir;
        // The pipe gets the text file's name, so both writers are seen to refuse.
        const test::NotARegularFile special(kind, dir.path(),
                                        kind == QLatin1String("fifo") ? QStringLiteral("report.txt")
                                                                      : QStringLiteral("report.rtf"));
        QVERIFY(special.made());
        const QString target = special.path();
        const QStringList filesBefore = filesIn(dir.path());

        QString error;
        // The refusal must come before writing: the special file is unchanged and the folder
        // listing matches.
        QVERIFY(!saveReport(*document_, target, &error));
        QCOMPARE(error, QStringLiteral("Под именем \"%1\" находится не обычный файл, а %2. Сохранить в него "
                                       "нельзя; выберите другое имя.")
                            .arg(target, word));
        QVERIFY(special.unchanged());
        QCOMPARE(filesIn(dir.path()), filesBefore);
        // Checks that the system /dev/null still exists and was not turned into a regular file by
        // the save.
        QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists() && !QFileInfo(QStringLiteral("/dev/null")).isFile());
    }

    // A link to a file: the file it points to is replaced and the link stays a link.
    void followsLinkToFile()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.txt"));
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(writeFile(real, "old"));
        QVERIFY(QFile::link(real, link));
        QString error;
        QVERIFY2(saveReport(*document_, link, &error), qPrintable(error));
        // The link must still be a link and real.txt must hold the report. Renaming a new file
        // onto the link's name would turn the link into a regular file and leave real.txt old.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QString::fromUtf8(readAll(real)), expectedSamplePlainText(twoPersons()));
        QCOMPARE(filesIn(dir.path()), QStringList({QStringLiteral("link.txt"), QStringLiteral("real.txt")}));
    }

    // A name of 255 bytes, the file system's limit, leaves no room for a temporary name beside
    // it: the file is created, and replaced in place, complete.
    void nameAtLengthLimit()
    {
        QTemporaryDir dir;
        // One ASCII byte, 125 two-byte letters and four bytes of ".txt" give 1 + 250 + 4 = 255
        // bytes, as checked next.
        const QString name = QStringLiteral("x") + QString(125, u'ж') + QStringLiteral(".txt");
        QCOMPARE(QFile::encodeName(name).size(), 255);
        const QString fileName = dir.filePath(name);
        QString error;
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));  // created
        // A long old content makes the in-place rewrite prove it truncates.
        QVERIFY(writeFile(fileName, QByteArray(100000, 'x')));  // longer than the report
        const ino_t inode = inodeOf(fileName);
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));  // replaced
        QCOMPARE(QString::fromUtf8(readAll(fileName)), expectedSamplePlainText(twoPersons()));
        // The same inode shows the file was rewritten in place rather than replaced by a renamed
        // copy.
        QCOMPARE(inodeOf(fileName), inode);  // written in place
        QCOMPARE(filesIn(dir.path()), QStringList(name));
    }

    // A full disk and a read-only file system: the old file keeps its bytes, the message says why,
    // whether the file is replaced atomically or (folder closed) in place.
    void fullAndReadOnlyFileSystem()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        // small is declared after dir, so it is destroyed first: the tmpfs is unmounted before
        // QTemporaryDir removes the folder.
        SmallFileSystem small(dir.path(), "8k");  // two pages
        if (!small.mounted())
            QSKIP("tmpfs cannot be mounted here");
        const QByteArray rtf = reportFileContent(*document_, ReportFileFormat::Rtf);
        // The RTF must be larger than the whole 8 KiB file system, so the save runs out of space.
        QVERIFY(rtf.size() > 8 * 1024);
        const QString fileName = dir.filePath(QStringLiteral("report.rtf"));
        const QByteArray old("{\\rtf1 old report}");
        QVERIFY(writeFile(fileName, old));

        QString error;
        QVERIFY(!saveReport(*document_, fileName, &error));
        QCOMPARE(error, saveFailedText(fileName, QStringLiteral("на диске не хватает места"), kOldFileKept));
        QCOMPARE(readAll(fileName), old);
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("report.rtf")));
        {
            // With the folder closed to new files, no temporary file can be made beside the old
            // one, so the save writes in place. It must still keep the old bytes; this part is
            // skipped where the folder cannot be closed.
            ClosedFolder closed(dir.path());
            if (closed.active()) {
                QVERIFY(!saveReport(*document_, fileName, &error));
                QCOMPARE(error, saveFailedText(fileName, QStringLiteral("на диске не хватает места"), kOldFileKept));
                QCOMPARE(readAll(fileName), old);
            }
        }
        QVERIFY(small.makeReadOnly());
        // A new name on a read-only file system: the message has no "old file kept" part, since
        // there was no old file.
        QVERIFY(!saveReport(*document_, dir.filePath(QStringLiteral("report.txt")), &error));
        QCOMPARE(error, saveFailedText(dir.filePath(QStringLiteral("report.txt")),
                               QStringLiteral("файловая система доступна только для чтения")));
        QVERIFY(!saveReport(*document_, fileName, &error));
        QCOMPARE(error, saveFailedText(fileName, QStringLiteral("файловая система доступна только для чтения"), kOldFileKept));
        QCOMPARE(readAll(fileName), old);
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("report.rtf")));
    }

    // The PDF has margins: nothing is drawn within 20 mm of the sides and 15 mm of the top and
    // bottom, and the text begins at those margins.
    void pdfHasMargins()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("report.pdf"));
        QString error;
        QVERIFY2(saveReport(*document_, fileName, &error), qPrintable(error));
        const QString prefix = dir.filePath(QStringLiteral("page"));
        // Renders only page 1, greyscale, at 72 dpi into a single PNG named prefix plus ".png"; at
        // 72 dpi one pixel is one point.
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                    QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                    fileName, prefix}),
                 0);
        const QImage page(prefix + QStringLiteral(".png"));
        QCOMPARE(page.size(), QSize(595, 842));  // A4 at 72 dpi
        saveScreenshot(page, QStringLiteral("report-pdf-page1.png"));
        // Pixels per millimetre at 72 dpi, about 2.835; 20 mm is about 56.7 px and 15 mm about
        // 42.5 px.
        const double mm = 72.0 / 25.4;
        // The bounding box of pixels darker than grey 200 starts inverted, so the first dark pixel
        // sets all four edges.
        int left = page.width(), top = page.height(), right = -1, bottom = -1;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // right stays -1 on a blank page, so this proves something was drawn.
        QVERIFY(right > left);
        // left must lie between floor(56.69) - 1 = 55 and ceil(62.36) = 63, one pixel of slack for
        // antialiasing. top must lie between floor(42.52) - 1 = 41 and ceil(51.02) = 52.
        QVERIFY2(left >= qFloor(20 * mm) - 1 && left <= qCeil(22 * mm), qPrintable(QString::number(left)));
        QVERIFY2(top >= qFloor(15 * mm) - 1 && top <= qCeil(18 * mm), qPrintable(QString::number(top)));
        // right must not pass 595 - 56 + 1 = 540, and bottom must not pass 842 - 42 + 1 = 801.
        QVERIFY2(right <= page.width() - qFloor(20 * mm) + 1, qPrintable(QString::number(right)));
        QVERIFY2(bottom <= page.height() - qFloor(15 * mm) + 1, qPrintable(QString::number(bottom)));
    }

private:
    std::unique_ptr<QTextDocument> document_;
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
