#include "persons/ListFileImport.h"
#include "tests/support/NotARegularFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace numiva;
using namespace numiva::test;

namespace {

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

}  // namespace

class TestListFileImport : public QObject {
    Q_OBJECT
private slots:
    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("vcard");
        QTest::newRow(".vcf") << "contacts.vcf" << QByteArray("Имя;Дата") << true;
        QTest::newRow(".VCF") << "CONTACTS.VCF" << QByteArray() << true;
        QTest::newRow(".vcard") << "a.vcard" << QByteArray() << true;
        QTest::newRow(".csv") << "list.csv" << QByteArray("BEGIN:VCARD") << false;
        QTest::newRow(".txt") << "list.txt" << QByteArray() << false;
        QTest::newRow("other name, vCard inside") << "export" << QByteArray("\xEF\xBB\xBF\r\nbegin:vcard\r\n") << true;
        QTest::newRow("other name, CSV inside") << "list.dat" << QByteArray("Имя;Дата") << false;
        QTest::newRow("dot in a folder name") << "/tmp/a.vcf/list" << QByteArray("Иван;1.1.1990") << false;
    }
    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(bool, vcard);
        QCOMPARE(listFileKind(name, head) == ListFileKind::VCard, vcard);
    }

    // What is not a regular file is refused before it is opened: a fifo would block the program.
    void notRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << "это папка, а не файл";
        QTest::newRow("folder named .csv") << "folder.csv" << "это папка, а не файл";
        QTest::newRow("fifo") << "fifo" << "это не обычный файл (устройство, канал или сокет)";
        QTest::newRow("socket") << "socket" << "это не обычный файл (устройство, канал или сокет)";
        QTest::newRow("device") << "device" << "это не обычный файл (устройство, канал или сокет)";
        QTest::newRow("missing") << "missing" << "такого файла нет";
    }
    void notRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path;
        std::unique_ptr<test::NotARegularFile> special;
        if (kind.startsWith(u"folder")) {
            path = dir.filePath(kind);
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"missing") {
            path = dir.filePath(QStringLiteral("нет.csv"));
        } else {
            special = std::make_unique<test::NotARegularFile>(kind, dir.path(), QStringLiteral("list.csv"));
            QVERIFY(special->made());
            path = special->path();
        }
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure, reason);
        QVERIFY(result.entries.isEmpty());
        if (special)
            QVERIFY(special->unchanged());
        QCOMPARE(importFailureText(path, result),
                 QStringLiteral("Список из файла «%1» не открыт: %2.\n\nТекущий список не изменился.").arg(path, reason));
    }

    // A file beyond the size limit is refused without being read (a sparse file: no disk used).
    void tooLarge()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kMaxCsvFileSize + 1));
        file.close();
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QCOMPARE(result.failure, QStringLiteral("файл слишком большой для списка персон (65 МБ, можно не больше 64 МБ)"));
    }

    // One line of 50 MB: read to its end without keeping it, and reported with its line number.
    void fiftyMegabyteLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.csv"));
        QByteArray bytes = "Имя;Дата рождения\r\n";
        bytes += QByteArray(50 * 1024 * 1024, 'x');
        bytes += ";01.01.1990\r\n";
        QVERIFY(writeFile(path, bytes));
        bytes.clear();
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure, QStringLiteral("в файле нет ни одной персоны, которую можно добавить"));
        QCOMPARE(result.issues.shown(), QStringList{"строка 2: строка длиннее 4096 знаков"});

        // The same line before a good one: the good one is taken.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("Иван;25.12.1985\r\n");
        file.close();
        const ListFileImport more = importListFile(path, kRussian, 2025);
        QVERIFY(more.ok());
        QCOMPARE(more.entries, (QList<TPersoneDate>{{QStringLiteral("Иван"), QStringLiteral("25.12.1985"), false}}));
    }

    void binaryJunk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure");
        QTest::newRow("as CSV") << "junk.csv" << "это не текстовый файл (в нём есть нулевые байты)";
        QTest::newRow("as vCard") << "junk.vcf" << "это не текстовый файл (в нём есть нулевые байты)";
    }
    void binaryJunk()
    {
        QFETCH(QString, name);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QByteArray junk(256 * 1024, '\0');
        QRandomGenerator generator(24);
        generator.fillRange(reinterpret_cast<quint32*>(junk.data()), junk.size() / 4);
        junk[100] = '\0';
        QVERIFY(writeFile(path, junk));
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QCOMPARE(result.failure, failure);
    }

    // Junk without zero bytes is text of a kind: nothing in it is a person.
    void textJunk()
    {
        QByteArray junk;
        QRandomGenerator generator(25);
        for (int i = 0; i < 64 * 1024; ++i)
            junk += char(1 + generator.bounded(255));
        const ListFileImport csv = importListData(junk, ListFileKind::Csv, kRussian, 2025);
        QVERIFY(!csv.ok());
        QVERIFY(csv.entries.isEmpty());
        const ListFileImport vcard = importListData(junk, ListFileKind::VCard, kRussian, 2025);
        QCOMPARE(vcard.failure, QStringLiteral("в файле нет ни одной карточки vCard (BEGIN:VCARD … END:VCARD)"));
    }

    void truncatedQuotes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.csv"));
        QVERIFY(writeFile(path, QStringLiteral("Имя;Дата рождения;Отмечена\r\nИван;25.12.1985;1\r\n\"Пётр \"\"Великий;09.06.1672;1\r\n")
                                    .toUtf8()));
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QCOMPARE(result.failure, QStringLiteral("кавычка, открытая в строке 3, не закрыта до конца файла"));
        QVERIFY(result.entries.isEmpty());
    }

    // A cut vCard file: the cards before the cut are taken, the cut one is reported.
    void truncatedVCard()
    {
        const QByteArray data = "BEGIN:VCARD\r\nFN:Иван\r\nBDAY:19851225\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Пётр\r\nBDAY:1672";
        const ListFileImport result = importListData(data, ListFileKind::VCard, kRussian, 2025);
        QVERIFY(result.ok());
        QCOMPARE(result.entries.size(), 1);
        QCOMPARE(result.issues.shown(), QStringList{"строка 5, «Пётр»: карточка не закончена (нет END:VCARD)"});
    }

    // Windows-1251 text as older spreadsheets save it, and a list named neither .csv nor .vcf.
    void windows1251File()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("список"));
        QVERIFY(writeFile(path, QByteArray("\xC8\xEC\xFF;\xC4\xE0\xF2\xE0 \xF0\xEE\xE6\xE4\xE5\xED\xE8\xFF\r\n"
                                           "\xA8\xEB\xEA\xE8\xED;25.12.1985\r\n")));
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QVERIFY(result.ok());
        QCOMPARE(result.kind, ListFileKind::Csv);
        QCOMPARE(result.entries, (QList<TPersoneDate>{{QStringLiteral("Ёлкин"), QStringLiteral("25.12.1985"), false}}));
    }

    // The summary after persons were added.
    void summary()
    {
        const ListFileImport result = importListData(
            QStringLiteral("Имя;Дата рождения;Отмечена\nИван;25.12.1985;1\nПётр;31.02.1990;1\n").toUtf8(), ListFileKind::Csv,
            kRussian, 2025);
        QCOMPARE(importSummary(result), QStringLiteral("Добавлено персон: 1.\nПропущено строк: 1.\n\n"
                                                       "строка 3, «Пётр»: нет такой даты: «31.02.1990»"));
        const ListFileImport clean =
            importListData(QStringLiteral("Иван;25.12.1985\n").toUtf8(), ListFileKind::Csv, kRussian, 2025);
        QCOMPARE(importSummary(clean), QStringLiteral("Добавлено персон: 1."));
    }
};

QTEST_GUILESS_MAIN(TestListFileImport)
#include "tst_listfileimport.moc"
