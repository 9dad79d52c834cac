#include "dialogs/PrintDialog.h"
#include "harness/SeamGuard.h"
#include "report/ReportPicture.h"
#include "report/ReportPrinter.h"
#include "tests/support/SampleReport.h"
#include "tests/support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

using namespace numiva;
using numiva::test::describe;
using numiva::test::saveScreenshot;
using namespace numiva::test;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess process;
    // In a session of its own, without a terminal: a CUPS tool that wants a password (lpadmin for
    // a user the scheduler does not trust) fails at once instead of asking on the terminal.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QHash<QString, QString> pdfInfo(const QString& fileName)
{
    QHash<QString, QString> fields;
    const Run info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName});
    for (const QString& line : info.out.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

// Raster images in a PDF, as pdfimages lists them (one line per image).
QStringList pdfImages(const QString& fileName)
{
    QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fileName}).out.split(u'\n');
    lines.removeIf([](const QString& line) {
        return line.trimmed().isEmpty() || line.startsWith(QStringLiteral("page")) || line.startsWith(u'-');
    });
    return lines;
}

// One page of a PDF rendered at 96 dpi.
QImage renderPage(const QString& fileName, int page, const QString& folder)
{
    const QString base = QDir(folder).filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                     QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                     QStringLiteral("-singlefile"), fileName, base});
    return QImage(base + QStringLiteral(".png"));
}

QRect boundsOfColour(const QImage& image, QColor colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40 &&
                qAbs(pixel.blue() - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The numbers of the words "wNNNN" in a text, in order.
QList<int> wordNumbers(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("w(\\d{4})"));
    QList<int> numbers;
    auto it = word.globalMatch(text);
    while (it.hasNext())
        numbers.append(it.next().captured(1).toInt());
    return numbers;
}

// A CUPS scheduler with the queue NumivaPDF (cups-pdf) for the duration of a test: uses a
// running scheduler or starts one, and removes what it added.
class CupsPdfQueue {
public:
    static constexpr auto kQueue = "NumivaPDF";

    ~CupsPdfQueue()
    {
        if (createdQueue_)
            run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QString::fromLatin1(kQueue)});
        if (scheduler_.state() != QProcess::NotRunning) {
            scheduler_.terminate();
            if (!scheduler_.waitForFinished(10000)) {
                scheduler_.kill();
                scheduler_.waitForFinished();
            }
        }
    }

    // Empty when the scheduler runs; otherwise why it cannot.
    QString startScheduler()
    {
        if (schedulerRuns())
            return {};
        if (geteuid() != 0)
            return QStringLiteral("cupsd is not running and only root can start it");
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty())
            return QStringLiteral("cupsd is not installed");
        scheduler_.setProcessChannelMode(QProcess::MergedChannels);
        scheduler_.start(cupsd, {QStringLiteral("-f")});
        if (!scheduler_.waitForStarted(10000))
            return QStringLiteral("cupsd cannot start: %1").arg(scheduler_.errorString());
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (schedulerRuns())
                return {};
            if (scheduler_.state() == QProcess::NotRunning)
                break;
            QTest::qWait(200);
        }
        return QStringLiteral("cupsd cannot start: %1").arg(QString::fromLocal8Bit(scheduler_.readAll()));
    }

    // Empty when the queue is there or this user may add it; otherwise why not. The scheduler lets
    // root and the members of its system groups (SystemGroup in cups-files.conf; lpadmin on Debian)
    // add a printer, and asks anyone else for a password.
    static QString mayAddQueue()
    {
        if (geteuid() == 0 ||
            run(QStringLiteral("lpstat"), {QStringLiteral("-p"), QString::fromLatin1(kQueue)}).exitCode == 0)
            return {};
        QStringList systemGroups;
        QFile conf(QStringLiteral("/etc/cups/cups-files.conf"));
        if (conf.open(QIODevice::ReadOnly)) {
            for (const QString& line : QString::fromUtf8(conf.readAll()).split(u'\n')) {
                const QStringList words = line.simplified().split(u' ');
                if (words.size() >= 2 && words.first() == QLatin1String("SystemGroup"))
                    systemGroups += words.mid(1);
            }
        }
        if (systemGroups.isEmpty())
            systemGroups = {QStringLiteral("lpadmin")};
        QList<gid_t> ids(qMax(0, ::getgroups(0, nullptr)));
        ids.resize(qMax(0, ::getgroups(int(ids.size()), ids.data())));
        ids.append(getegid());
        for (const gid_t id : ids) {
            const group* entry = ::getgrgid(id);
            if (entry && systemGroups.contains(QString::fromLocal8Bit(entry->gr_name)))
                return {};
        }
        return QStringLiteral("the scheduler runs, but only root or a member of %1 may add the queue %2")
            .arg(systemGroups.join(QStringLiteral(", ")), QString::fromLatin1(kQueue));
    }

    // Empty when the queue is there; otherwise why not.
    QString addQueue()
    {
        const QString queue = QString::fromLatin1(kQueue);
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}).exitCode == 0)
            return {};
        QString model;
        for (const QString& line : run(QStringLiteral("lpinfo"), {QStringLiteral("-m")}).out.split(u'\n')) {
            if (line.contains(QStringLiteral("CUPS-PDF_opt.ppd")) || (model.isEmpty() && line.contains("CUPS-PDF"))) {
                model = line.section(u' ', 0, 0);
            }
        }
        QStringList arguments = {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                 QStringLiteral("cups-pdf:/")};
        if (!model.isEmpty())
            arguments << QStringLiteral("-m") << model;
        else
            arguments << QStringLiteral("-P") << QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        const Run added = run(QStringLiteral("lpadmin"), arguments);
        if (added.exitCode != 0)
            return QStringLiteral("lpadmin failed: %1").arg(added.err);
        createdQueue_ = true;
        return {};
    }

    // Where cups-pdf puts the files of the current user.
    static QString outputFolder()
    {
        QString out = QStringLiteral("${HOME}/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly)) {
            for (const QString& line : QString::fromUtf8(conf.readAll()).split(u'\n')) {
                if (line.startsWith(QStringLiteral("Out ")))
                    out = line.mid(4).trimmed();
            }
        }
        const passwd* user = getpwuid(geteuid());
        out.replace(QStringLiteral("${HOME}"), user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath());
        out.replace(QStringLiteral("${USER}"), user ? QString::fromLocal8Bit(user->pw_name) : QString());
        return out;
    }

    static bool jobCompleted(int job)
    {
        const QString id = QStringLiteral("%1-%2").arg(QString::fromLatin1(kQueue)).arg(job);
        const Run done = run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                        QStringLiteral("-o"), QString::fromLatin1(kQueue)});
        return done.out.split(u'\n').contains(id, Qt::CaseSensitive) ||
               QRegularExpression(QStringLiteral("^%1\\s").arg(QRegularExpression::escape(id)),
                                  QRegularExpression::MultilineOption)
                   .match(done.out)
                   .hasMatch();
    }

    // The job's name as the scheduler lists it, asked for as the job's owner (others see no names).
    static QString jobName(int job)
    {
        QTemporaryDir dir;
        const QString testFile = dir.filePath(QStringLiteral("job-name.test"));
        QFile file(testFile);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("{\n"
                   "  NAME \"job name\"\n"
                   "  OPERATION Get-Job-Attributes\n"
                   "  GROUP operation-attributes-tag\n"
                   "  ATTR charset attributes-charset utf-8\n"
                   "  ATTR naturalLanguage attributes-natural-language en\n"
                   "  ATTR uri printer-uri $uri\n"
                   "  ATTR integer job-id $job\n"
                   "  ATTR name requesting-user-name $user\n"
                   "  ATTR keyword requested-attributes job-name\n"
                   "  STATUS successful-ok\n"
                   "  DISPLAY job-name\n"
                   "}\n");
        file.close();
        const Run asked = run(QStringLiteral("ipptool"),
                              {QStringLiteral("-t"), QStringLiteral("-d"), QStringLiteral("job=%1").arg(job),
                               QStringLiteral("ipp://localhost/printers/%1").arg(QString::fromLatin1(kQueue)),
                               testFile});
        static const QRegularExpression name(QStringLiteral("job-name \\([^)]*\\) = (.*)$"),
                                             QRegularExpression::MultilineOption);
        const auto match = name.match(asked.out);
        return match.hasMatch() ? match.captured(1) : asked.out + asked.err;
    }

    static QString diagnostics()
    {
        return run(QStringLiteral("lpstat"), {QStringLiteral("-t")}).out +
               run(QStringLiteral("tail"), {QStringLiteral("-n"), QStringLiteral("20"),
                                            QStringLiteral("/var/log/cups/error_log")})
                   .out;
    }

private:
    static bool schedulerRuns()
    {
        return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).out.contains(QStringLiteral("is running"));
    }

    QProcess scheduler_;
    bool createdQueue_ = false;
};

}  // namespace

class TestReportPrinter : public QObject {
    Q_OBJECT

    numiva::test::SeamGuard seams_;  // no box or dialog reaches the screen
private slots:
    void init()
    {
        PrintDialog::reset();
    }

    // A longer report takes more pages; the file is titled with the document name and holds no
    // raster images (the pictures are vectors).
    void printsToPdfFile_data()
    {
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("minimumPages");
        QTest::newRow("one person") << 1 << 1;
        QTest::newRow("two persons") << 2 << 1;
        QTest::newRow("seven persons") << 7 << 3;
    }

    void printsToPdfFile()
    {
        QFETCH(int, persons);
        QFETCH(int, minimumPages);
        const auto document = buildSampleReport(manyPersons(persons));
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("print.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);

        QString error;
        QVERIFY2(printReport(*document, printer, reportDocumentName(), &error), qPrintable(error));
        const int expectedPages = reportPageCount(*document, printer.pageLayout());
        QVERIFY(expectedPages >= minimumPages);

        const auto info = pdfInfo(fileName);
        QCOMPARE(info.value(QStringLiteral("Pages")).toInt(), expectedPages);
        QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Печать данных из Numiva"));
        QCOMPARE(pdfImages(fileName), QStringList());
        saveScreenshot(renderPage(fileName, expectedPages, dir.path()),
                       QStringLiteral("report_print_%1_last_page.png").arg(persons));
    }

    // A colour emoji in a name is not lost on paper: the PDF embeds no face without outlines (whose
    // glyphs PDF readers cannot draw), and the text holds the emoji in a stand-in face or, where no
    // stand-in has it, a white square.
    void emojiStayVisibleOnPaper()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Анна 🥲 (01.02.2003)"));
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("print.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        QString error;
        QVERIFY2(printReport(document, printer, reportDocumentName(), &error), qPrintable(error));
        const Run fonts = run(QStringLiteral("pdffonts"), {fileName});
        QCOMPARE(fonts.exitCode, 0);
        QVERIFY2(!fonts.out.contains(QStringLiteral("ColorEmoji"), Qt::CaseInsensitive), qPrintable(fonts.out));
        const Run text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName,
                                                           QStringLiteral("-")});
        QVERIFY2(text.out.contains(QStringLiteral("Анна \u25A1 (01.02.2003)")), qPrintable(text.out));
        // The document itself keeps the emoji (the screen shows it in colour).
        QCOMPARE(document.toPlainText(), QStringLiteral("Анна 🥲 (01.02.2003)"));
    }

    // The page is the whole printable area and layout units are 1/96 inch on any printer: a
    // 230 x 259 picture at the top of the report covers exactly that many pixels at 96 dpi.
    void printsAtScreenSizeOnAnyResolution_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::newRow("72 dpi") << 72;
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("1200 dpi") << 1200;
    }

    void printsAtScreenSizeOnAnyResolution()
    {
        QFETCH(int, resolution);
        const QColor marker(220, 0, 0);
        QTextDocument document;
        QTextCursor cursor(&document);
        insertReportPicture(cursor, ChartPicture::record(QSize(230, 259), [marker](QPainter& p) {
                                p.fillRect(QRect(0, 0, 230, 259), marker);
                                p.fillRect(QRect(100, 100, 30, 30), Qt::white);
                            }));
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("print.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(resolution);
        printer.setOutputFileName(fileName);
        QVERIFY(printReport(document, printer));

        const QImage page = renderPage(fileName, 1, dir.path());
        QVERIFY(!page.isNull());
        const QRect box = boundsOfColour(page, marker);
        QVERIFY2(qAbs(box.left()) <= 1 && qAbs(box.top()) <= 1 && qAbs(box.width() - 230) <= 2 &&
                     qAbs(box.height() - 259) <= 2,
                 qPrintable(QStringLiteral("picture at %1,%2 size %3 x %4")
                                .arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height())));
        QCOMPARE(QColor(page.pixel(115, 115)), QColor(Qt::white));  // drawn, not just filled
    }

    // Pages break wherever the text fills a page, inside a paragraph too; no line is lost or
    // printed twice.
    void breaksPagesInsideParagraph()
    {
        QStringList words;
        for (int i = 1; i <= 5000; ++i)
            words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
        QTextCursor(&document).insertText(words.join(u' '));
        QCOMPARE(document.blockCount(), 1);

        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("print.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        QVERIFY(printReport(document, printer));

        const int pages = pdfInfo(fileName).value(QStringLiteral("Pages")).toInt();
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        QList<int> all;
        for (int page = 1; page <= pages; ++page) {
            const QString number = QString::number(page);
            const QList<int> onPage = wordNumbers(
                run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                                  fileName, QStringLiteral("-")})
                    .out);
            QVERIFY2(!onPage.isEmpty(), qPrintable(QStringLiteral("page %1 is empty").arg(page)));
            all += onPage;
        }
        QCOMPARE(all.size(), 5000);
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(all[i], i + 1);
    }

    // The report goes where the dialog's OK put the printer, not where it pointed before.
    void printsWhereTheDialogChose()
    {
        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("before.pdf"));
        const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(before);
        PrintDialog dialog(&printer);
        PrintDialog::setNextAnswer(true, PrintDialog::pdfFile(chosen));
        QVERIFY(dialog.execute());
        const auto document = buildSampleReport(twoPersons());
        QVERIFY(printReport(*document, *dialog.printer()));
        QVERIFY(QFileInfo::exists(chosen));
        QVERIFY(!QFileInfo::exists(before));
    }

    // A real print job through the printing system: a cups-pdf queue turns it into a PDF file.
    void printStoppedBeforeFirstPageSendsNoJob()
    {
        CupsPdfQueue cups;
        const QString notRunning = cups.startScheduler();
        if (!notRunning.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no CUPS scheduler: ") + notRunning));
        const QString notAllowed = CupsPdfQueue::mayAddQueue();
        if (!notAllowed.isEmpty())
            QSKIP(qPrintable(notAllowed));
        const QString noQueue = cups.addQueue();
        QVERIFY2(noQueue.isEmpty(), qPrintable(noQueue));
        const auto jobs = [] {
            return run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"),
                                                  QString::fromLatin1(CupsPdfQueue::kQueue)})
                .out;
        };
        const QString jobsBefore = jobs();
        const QString folder = CupsPdfQueue::outputFolder();
        const QStringList filesBefore = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);

        QPrinter printer(QPrinter::HighResolution);
        PrintDialog dialog(&printer);
        PrintDialog::setNextAnswer(true, PrintDialog::printerQueue(QString::fromLatin1(CupsPdfQueue::kQueue)));
        QVERIFY(dialog.execute());
        QVERIFY2(printer.isValid(), "the queue is not known to the print system");

        // Stopped before the first page: the printer is never opened. (A job already begun cannot
        // be taken back from CUPS, which is why the program offers no Cancel on a printer.)
        const auto document = buildSampleReport(manyPersons(12));
        QList<int> steps;
        const ReportProgress stopping = [&](int done, int) {
            steps.append(done);
            return false;
        };
        QString error;
        QCOMPARE(printReport(*document, printer, stopping, reportDocumentName(), &error), ReportResult::Cancelled);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(steps, QList<int>{0});
        // A job goes to the scheduler when the printer is closed; by now it would be listed.
        QCOMPARE(jobs(), jobsBefore);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files), filesBefore);
    }

    void printsThroughCupsQueue()
    {
        CupsPdfQueue cups;
        const QString notRunning = cups.startScheduler();
        if (!notRunning.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no CUPS scheduler: ") + notRunning));
        const QString notAllowed = CupsPdfQueue::mayAddQueue();
        if (!notAllowed.isEmpty())
            QSKIP(qPrintable(notAllowed));
        const QString noQueue = cups.addQueue();
        QVERIFY2(noQueue.isEmpty(), qPrintable(noQueue));

        const QString folder = CupsPdfQueue::outputFolder();
        const QStringList before = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);

        QPrinter printer(QPrinter::HighResolution);
        PrintDialog dialog(&printer);
        PrintDialog::setNextAnswer(true, PrintDialog::printerQueue(QString::fromLatin1(CupsPdfQueue::kQueue)));
        QVERIFY(dialog.execute());
        QVERIFY2(printer.isValid(), "the queue is not known to the print system");
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);

        const auto document = buildSampleReport(manyPersons(7));
        QString error;
        QVERIFY2(printReport(*document, printer, reportDocumentName(), &error), qPrintable(error));
        const int expectedPages = reportPageCount(*document, printer.pageLayout());
        QVERIFY(expectedPages >= 2);

        // cups-pdf names its files "<title>-job_<id>.pdf".
        static const QRegularExpression jobFile(QStringLiteral("-job_(\\d+)\\.pdf$"));
        QString output;
        int job = 0;
        const QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
                const auto match = jobFile.match(name);
                if (!before.contains(name) && match.hasMatch()) {
                    output = QDir(folder).filePath(name);
                    job = match.captured(1).toInt();
                }
            }
            if (job > 0 && CupsPdfQueue::jobCompleted(job))
                break;
            QTest::qWait(250);
        }
        QVERIFY2(job > 0 && CupsPdfQueue::jobCompleted(job),
                 qPrintable(QStringLiteral("the job did not finish:\n") + CupsPdfQueue::diagnostics()));
        const auto removeOutput = qScopeGuard([&] { QFile::remove(output); });

        QCOMPARE(CupsPdfQueue::jobName(job), QStringLiteral("Печать данных из Numiva"));
        QCOMPARE(pdfInfo(output).value(QStringLiteral("Pages")).toInt(), expectedPages);
    }
};

QTEST_MAIN(TestReportPrinter)
#include "tst_reportprinter.moc"
