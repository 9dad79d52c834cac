// The readers' limits on files inside the size limits: a vCard line of 250 MB of ';' and a CSV row
// of 63 MB of ';' are opened in a child process under a memory limit (RLIMIT_AS, as `ulimit -v`
// sets it), each refused line with its Russian reason and the rest of the file taken. Without the
// limits every ';' became a field or parameter in memory (gigabytes for these files).
//
// The child is this program again, started with NUMIVA_LIMITS_CHILD naming the file to open.

#include "persons/CsvReader.h"
#include "persons/ListFileImport.h"
#include "persons/VCardReader.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <sys/resource.h>

using namespace numiva;

namespace {

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

// The address space the child may take: the largest file (250 MB) read whole, Qt's libraries, and
// some room; far below what a field per ';' took.
constexpr rlim_t kChildAddressSpace = 1200ULL * 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The child: opens the file under the limit and prints what came of it.
int runChild(const QString& path)
{
    // AddressSanitizer reserves terabytes of address space for its shadow: there the peak resident
    // memory is checked instead.
    if (!kSanitized) {
        const rlimit limit{kChildAddressSpace, kChildAddressSpace};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return 3;
    }
    const ListFileImport result = importListFile(path, kRussian, 2025);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QString out = QStringLiteral("failure=%1\nentries=%2\nmaxrss_kb=%3\n").arg(result.failure).arg(result.entries.size()).arg(usage.ru_maxrss);
    for (const QString& remark : result.issues.shown())
        out += QStringLiteral("remark=") + remark + u'\n';
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

QByteArray repeated(char c, qsizetype megabytes)
{
    return QByteArray(megabytes * 1024 * 1024, c);
}

}  // namespace

class TestListFileImportLimits : public QObject {
    Q_OBJECT
private slots:
    void pathologicalFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qsizetype>("megabytes");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("remark");
        QTest::newRow("vCard line of 250 MB of ';'")
            << "semicolons.vcf" << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Иван\r\nN:") << qsizetype(250)
            << QByteArray("\r\nBDAY:1985-12-25\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Пётр\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n")
            << "строка 1, «Иван»: значение N длиннее 16 КБ";
        QTest::newRow("vCard parameters of 250 MB of ';'")
            << "parameters.vcf" << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Иван\r\nX-NOTE") << qsizetype(250)
            << QByteArray(":x\r\nBDAY:1985-12-25\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Пётр\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n")
            << "строка 1, «Иван»: имя свойства с параметрами длиннее 16 КБ";
        QTest::newRow("CSV row of 63 MB of ';'") << "semicolons.csv" << QByteArray("Имя;Дата рождения\r\n") << qsizetype(63)
                                                << QByteArray("\r\nПётр;01.01.1990\r\n")
                                                << "строка 2: в строке больше 256 полей";
    }
    void pathologicalFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(qsizetype, megabytes);
        QFETCH(QByteArray, tail);
        QFETCH(QString, remark);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        qint64 size = 0;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(head);
            const QByteArray chunk = repeated(';', 1);
            for (qsizetype i = 0; i < megabytes; ++i)
                file.write(chunk);
            file.write(tail);
            size = file.size();
        }

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NUMIVA_LIMITS_CHILD"), path);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(240000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QStringLiteral("child ended with %1: %2 %3").arg(child.exitCode()).arg(out, child.readAllStandardError())));
        QVERIFY2(out.contains(QStringLiteral("failure=\n")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("entries=1\n")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("remark=") + remark + u'\n'), qPrintable(out));
        // Inside the limits a file takes at most ten times its size.
        const qsizetype at = out.indexOf(QStringLiteral("maxrss_kb="));
        const qint64 maxRss = out.mid(at + 10, out.indexOf(u'\n', at) - at - 10).toLongLong() * 1024;
        QVERIFY2(maxRss > 0 && maxRss <= 10 * size, qPrintable(out));
    }

    // Records and properties beyond the limits in small files, read in this process.
    void smallFilesBeyondTheLimits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("remark");
        QByteArray params = "BEGIN:VCARD\r\nFN;";
        for (int i = 0; i < 65; ++i)
            params += "X=1;";
        params += "Y=2:Иван\r\nBDAY:1985-12-25\r\nEND:VCARD\r\n";
        QTest::newRow("65 parameters") << "vcard" << params << "строка 1, «Иван»: у свойства больше 64 параметров";
        QByteArray fields = "Иван;25.12.1985";
        fields += QByteArray(256, ';');
        QTest::newRow("258 fields") << "csv" << fields + "\r\n" << "строка 1: в строке больше 256 полей";
        QTest::newRow("4097 characters of separators and text")
            << "csv" << "Иван;25.12.1985;" + QByteArray(4100, 'x') + "\r\n" << "строка 1: строка длиннее 4096 знаков";
    }
    void smallFilesBeyondTheLimits()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, data);
        QFETCH(QString, remark);
        const bool vcard = kind == u"vcard";
        const QByteArray good = vcard ? QByteArray("BEGIN:VCARD\r\nFN:Пётр\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n") : QByteArray("Пётр;01.01.1990\r\n");
        const ListFileImport result = importListData(data + good, vcard ? ListFileKind::VCard : ListFileKind::Csv, kRussian, 2025);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(result.entries.size(), 1);
        QCOMPARE(result.entries.constFirst().name, QStringLiteral("Пётр"));
        QVERIFY2(result.issues.shown().constFirst().startsWith(remark), qPrintable(result.issues.shown().join(u'\n')));
    }
};

int main(int argc, char* argv[])
{
    const QByteArray child = qgetenv("NUMIVA_LIMITS_CHILD");
    if (!child.isEmpty())
        return runChild(QString::fromLocal8Bit(child));
    QCoreApplication app(argc, argv);
    TestListFileImportLimits test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listfileimport_limits.moc"
