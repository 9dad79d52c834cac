/*
 * Tests person-list import end to end, from a path or from bytes to entries, remarks and
 * user-facing text. listFileKind picks vCard or CSV from the name and first bytes. importListFile
 * refuses non-regular, oversized and binary files before parsing. importListData parses bytes of a
 * given kind into TPersoneDate entries, with issues grouped by reason. Each ListFileImport carries
 * a failure text, entries, issues, an encoding note and a single-reason note, which importSummary
 * and importFailureText turn into messages. Every call uses a dotted day-month-year format and
 * reference year 2025.
 */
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

// Dotted day-month-year: the expected entries carry their dates in this form, such as 25.12.1985,
// even when the source held an ISO date or split day, month and year columns.
const DateFormat kRussian{DateOrder::DayMonthYear, "."};

}  // namespace

class TestListFileImport : public QObject {
    Q_OBJECT
private slots:
    // A .vcf or .vcard extension in any letter case, or .csv or .txt, decides the kind even when
    // the content says otherwise. Only for other names do the first bytes decide, and a byte-order
    // mark, a blank line and a lower-case begin:vcard still count as vCard. The extension is taken
    // from the last path part only, so a dot in a folder name does not count.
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
        // Names starting with "folder" become real directories; the folder.csv row shows that a
        // .csv name does not get a folder past the check.
        if (kind.startsWith(u"folder")) {
            path = dir.filePath(kind);
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"missing") {
            path = dir.filePath(QStringLiteral("нет.csv"));
        } else {
            // For fifo, socket and device rows, NotARegularFile creates that kind of node, named
            // list.csv, in the temporary folder; the row stops if it could not be made.
            special = std::make_unique<test::NotARegularFile>(kind, dir.path(), QStringLiteral("list.csv"));
            QVERIFY(special->made());
            path = special->path();
        }
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure, reason);
        // A refused path yields no entries, so nothing partial reaches the list.
        QVERIFY(result.entries.isEmpty());
        // The special node must still report unchanged after the refused import.
        if (special)
            QVERIFY(special->unchanged());
        // importFailureText wraps the reason in a fixed message that names the path and says the
        // current list was left as it was.
        QCOMPARE(importFailureText(path, result),
                 QStringLiteral("Список из файла «%1» не открыт: %2.\n\nТекущий список не изменился.").arg(path, reason));
    }

    // A file beyond the size limit is refused without being read (a sparse file: no disk used).
    void tooLarge()
    {
        // resize on the new file sets it one byte past kMaxCsvFileSize; the message then gives its
        // size as 65 MB against 64 MB allowed.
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
        // The 50 MB buffer is released once written, so it is not held while the import runs.
        bytes.clear();
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure, QStringLiteral("в файле нет ни одной персоны, которую можно добавить"));
        // When every row fails for the same cause, the note gives the row count, here 1, and that
        // cause, a line over 4096 characters.
        QCOMPARE(result.singleReasonNote, QStringLiteral("Во всех строках (1) одна причина — строка длиннее 4096 знаков."));
        QCOMPARE(result.issues.shown(), QStringList{"строка 2: строка длиннее 4096 знаков"});

        // The same line before a good one: the good one is taken.
        QFile file(path);
        // A valid row appended after the long one is taken, so the reader carries on at the next
        // line ending instead of giving up on the file.
        QVERIFY(file.open(QIODevice::Append));
        file.write("Иван;25.12.1985\r\n");
        file.close();
        const ListFileImport more = importListFile(path, kRussian, 2025);
        QVERIFY(more.ok());
        // Entries compare by name, date text and ticked flag; a file without a tick column gives
        // unticked entries.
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
        // A fixed seed gives the same 256 KiB every run. The buffer is filled as 32-bit words, a
        // quarter of its byte size, and byte 100 is then forced to zero, so a zero byte is present
        // whatever the generator yields.
        QByteArray junk(256 * 1024, '\0');
        QRandomGenerator generator(24);
        generator.fillRange(reinterpret_cast<quint32*>(junk.data()), junk.size() / 4);
        junk[100] = '\0';
        QVERIFY(writeFile(path, junk));
        const ListFileImport result = importListFile(path, kRussian, 2025);
        // The same zero-byte refusal for both names means the binary check runs before the kind
        // chooses a parser.
        QCOMPARE(result.failure, failure);
    }

    // Junk without zero bytes is text of a kind: nothing in it is a person.
    void textJunk()
    {
        QByteArray junk;
        QRandomGenerator generator(25);
        // bounded(255) returns 0 to 254, and adding 1 gives bytes 1 to 255, so no zero byte
        // appears and the data gets past the binary check into both parsers.
        for (int i = 0; i < 64 * 1024; ++i)
            junk += char(1 + generator.bounded(255));
        const ListFileImport csv = importListData(junk, ListFileKind::Csv, kRussian, 2025);
        QVERIFY(!csv.ok());
        QVERIFY(csv.entries.isEmpty());
        const ListFileImport vcard = importListData(junk, ListFileKind::VCard, kRussian, 2025);
        // Read as vCard, the same bytes fail because no BEGIN/END card is found; the CSV reading
        // is only required to fail with no entries.
        QCOMPARE(vcard.failure, QStringLiteral("в файле нет ни одной карточки vCard (BEGIN:VCARD … END:VCARD)"));
    }

    void truncatedQuotes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.csv"));
        // The third row opens a quote that the doubled quote inside it never closes, so the quoted
        // field runs to the end of the file. The whole import then fails, naming the line where
        // the quote opened, and the valid second row is not kept either.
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
        // The name has no extension, so the kind comes from the content, which holds no vCard, and
        // the file is read as CSV.
        const QString path = dir.filePath(QStringLiteral("список"));
        QVERIFY(writeFile(path, QByteArray("\xC8\xEC\xFF;\xC4\xE0\xF2\xE0 \xF0\xEE\xE6\xE4\xE5\xED\xE8\xFF\r\n"
                                           "\xA8\xEB\xEA\xE8\xED;25.12.1985\r\n")));
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QVERIFY(result.ok());
        QCOMPARE(result.kind, ListFileKind::Csv);
        QCOMPARE(result.entries, (QList<TPersoneDate>{{QStringLiteral("Ёлкин"), QStringLiteral("25.12.1985"), false}}));
        // The encoding note appears only when the text is not read as UTF-8; strayByteInUtf8
        // checks that it stays empty for a UTF-8 file.
        QCOMPARE(result.encodingNote, QStringLiteral("Кодировка файла: Windows-1251."));
    }

    // Files other programs wrote (tests/persons/data/README names their source and licence).
    void otherProgramsFiles_data()
    {
        // Each row fixes the entries taken, the remarks in their shown order, the failure text,
        // and parts the summary must contain.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<TPersoneDate>>("entries");
        QTest::addColumn<QStringList>("remarks");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("summaryHas");
        // Separate day, month and year columns are joined into one date, and the summary names the
        // header and the three columns the date came from.
        QTest::newRow("mail client CSV with split birthday columns")
            << "contacts-io-thunderbird.csv"
            << QList<TPersoneDate>{{QStringLiteral("John Doe"), QStringLiteral("03.01.1972"), false},
                                   {QStringLiteral("Jane Doe"), QStringLiteral("04.05.1981"), false}}
            << QStringList{} << ""
            << QStringList{"заголовок: «First Name», «Last Name», «Display Name»",
                           "дата рождения — «Birth Day» «Birth Month» «Birth Year»"};
        // When no card yields a person the import fails as a whole, yet the remarks still list
        // each skipped card by line and name. A basic-form date whose month part is 31 is reported
        // as no such date.
        QTest::newRow("Thunderbird CardBook vCard 4.0")
            << "folkerkinzel-vcards-v4.vcf" << QList<TPersoneDate>{}
            << QStringList{"строка 1, «Möhrke Marina»: нет дня рождения (BDAY)",
                           "строка 15, «Dr. Max Horst Mustermann jr. Maxl SED»: нет такой даты: «19723101»"}
            << "в файле нет ни одной персоны, которую можно добавить" << QStringList{};
        // Google's own layout: the whole name first, then its parts; addresses over several lines
        // inside quotes.
        QTest::newRow("Google Contacts CSV")
            << "contacts-io-google.csv"
            << QList<TPersoneDate>{{QStringLiteral("Dr. Max Middle Name Mustermann jr."), QStringLiteral("31.01.1972"), false}}
            << QStringList{} << ""
            << QStringList{"Первая строка (строка 1) — заголовок: «Name», «Given Name», «Additional Name», «Family Name», "
                           "«Yomi Name», «Given Name Yomi», «Additional Name Yomi», «Family Name Yomi», …; имя — «Name» "
                           "(если пусто — «Given Name» «Additional Name» «Family Name»), дата рождения — «Birthday»."};
        // Russian election data as published (tab between fields, the name whole in «ФИО», the party
        // in quotes that hold quotes of their own, undoubled).
        QTest::newRow("Russian candidates list, tab-separated")
            << "opengosduma-persons.tsv"
            << QList<TPersoneDate>{{QStringLiteral("Медведев Дмитрий Анатольевич"), QStringLiteral("14.09.1965"), false},
                                   {QStringLiteral("Кумпилов Мурат Каральбиевич"), QStringLiteral("27.02.1973"), false},
                                   {QStringLiteral("Ширина Ирина Викторовна"), QStringLiteral("08.05.1971"), false},
                                   {QStringLiteral("Натхо Разиет Хамедовна"), QStringLiteral("05.01.1961"), false},
                                   {QStringLiteral("Исаев Ризвангаджи Абдулаевич"), QStringLiteral("26.09.1960"), false},
                                   {QStringLiteral("Пекпеев Сергей Тимурович"), QStringLiteral("04.09.1956"), false},
                                   {QStringLiteral("Облогин Виктор Александрович"), QStringLiteral("07.01.1951"), false}}
            << QStringList{} << ""
            << QStringList{"Первая строка (строка 1) — заголовок: «ФИО», «id», «возраст», «пол»",
                           "дата рождения — «дата рождения»"};
        // Google's export for Outlook: parts of the name only, the day and month without a leading
        // zero, an empty line inside a quoted note, one field more in the row than in the header.
        QTest::newRow("Google Contacts CSV for Outlook")
            << "contacts-io-google-outlook.csv"
            << QList<TPersoneDate>{{QStringLiteral("Max Middle Name Mustermann"), QStringLiteral("31.01.1972"), false}}
            << QStringList{} << ""
            << QStringList{"Первая строка (строка 1) — заголовок: «First Name», «Middle Name», «Last Name», «Title», "
                           "«Suffix», «Initials», «Web Page», «Gender», …; имя — «First Name» «Middle Name» "
                           "«Last Name», дата рождения — «Birthday»."};
        // A Sony Ericsson phone book of 2.1 cards: names only in N, quoted-printable UTF-8 broken
        // over lines, a nickname in brackets in the family name, most cards without a birthday,
        // one with five digits only.
        QTest::newRow("Sony Ericsson vCard 2.1")
            << "gammu-sony-ericsson-2.1.vcf"
            << QList<TPersoneDate>{{QStringLiteral("Іванна (Карпати)"), QStringLiteral("30.05.2011"), false},
                                   {QStringLiteral("Александра Алексеева"), QStringLiteral("01.12.1989"), false},
                                   {QStringLiteral("Александра Ратай"), QStringLiteral("23.10.1984"), false},
                                   {QStringLiteral("Алеся"), QStringLiteral("29.06.1985"), false},
                                   {QStringLiteral("Алина из автобуса #55"), QStringLiteral("13.08.2010"), false},
                                   {QStringLiteral("Алина Окунева"), QStringLiteral("09.12.1994"), false},
                                   {QStringLiteral("Алина (sunny_lee)"), QStringLiteral("12.12.1975"), false},
                                   {QStringLiteral("Алька (neispravima)"), QStringLiteral("27.02.1984"), false},
                                   {QStringLiteral("Алёна (м.Кловська)"), QStringLiteral("17.10.2011"), false},
                                   {QStringLiteral("Алёна (d_all)"), QStringLiteral("05.11.2010"), false},
                                   {QStringLiteral("Алёна (sunnynat)"), QStringLiteral("10.08.1985"), false}}
            << QStringList{"строка 12, «Алекс Ильченко»: нет дня рождения (BDAY)",
                           "строка 22, «Алекс Кирхинштейн»: нет дня рождения (BDAY)",
                           "строка 34, «Александр Терещенко»: нет дня рождения (BDAY)",
                           "строка 66, «Александра Назарова»: нет дня рождения (BDAY)",
                           "строка 93, «Александра (nessa_flame)»: нет дня рождения (BDAY)",
                           "строка 105, «Александра (nevpopad)»: нет дня рождения (BDAY)",
                           "строка 117, «Александра (rudenka)»: нет дня рождения (BDAY)",
                           "строка 130, «Алексей Довгий»: нет дня рождения (BDAY)",
                           "строка 144, «Алексей Коляда (devil)»: нет дня рождения (BDAY)",
                           "строка 156, «Алексей (columbus2)»: нет дня рождения (BDAY)",
                           "строка 167, «Алексей (yun)»: нет дня рождения (BDAY)",
                           "строка 213, «Алина (Стаханов)»: нет дня рождения (BDAY)",
                           "строка 237, «Алиса (Упайя)»: нет дня рождения (BDAY)",
                           "строка 250, «Алла Андреевна»: нет дня рождения (BDAY)",
                           "строка 264, «Алла Кондакова (FA)»: нет дня рождения (BDAY)",
                           "строка 276, «Алла (vorogka)»: нет дня рождения (BDAY)",
                           "строка 288, «Аль»: нет дня рождения (BDAY)",
                           "строка 300, «Альберт Культ»: нет дня рождения (BDAY)",
                           "строка 312, «Алька Коростель»: нет дня рождения (BDAY)",
                           "строка 351, «Алёна (Упайя)»: день рождения не распознан: «00719»"}
            << "" << QStringList{"Добавлено персон: 11.", "Пропущено карточек: 20."};
    }
    void otherProgramsFiles()
    {
        QFETCH(QString, file);
        QFETCH(QList<TPersoneDate>, entries);
        QFETCH(QStringList, remarks);
        QFETCH(QString, failure);
        QFETCH(QStringList, summaryHas);
        // The file name is joined onto testDataDir with a slash to locate each sample file.
        const ListFileImport result = importListFile(test::testDataDir() + u'/' + file, kRussian, 2025);
        QCOMPARE(result.failure, failure);
        QCOMPARE(result.entries, entries);
        QCOMPARE(result.issues.shown(), remarks);
        // None of these samples is in the program's own list format, so ownFormat must be false
        // for each.
        QVERIFY(!result.ownFormat);
        const QString summary = importSummary(result);
        // The summary is only checked for containing each listed part, so wording around those
        // parts may change freely.
        for (const QString& part : summaryHas)
            QVERIFY2(summary.contains(part), qPrintable(summary));
    }

    // A database export whose every date is unreadable: the reason once, and where the dates were
    // looked for.
    void oneReasonForAll()
    {
        // Both rows give a day their month lacks, so every row shares one reason. The failure text
        // states it once with the row count, names the column the dates were read from, and gives
        // the accepted forms.
        const ListFileImport result = importListData(
            QStringLiteral("Фамилия;Имя;ДатаРождения\nИванова;Анна;31.02.1968\nПетров;Пётр;30.02.1952\n").toUtf8(),
            ListFileKind::Csv, kRussian, 2025);
        QVERIFY(!result.ok());
        const QString text = importFailureText(QStringLiteral("/tmp/a.csv"), result);
        QVERIFY2(text.contains(QStringLiteral("Во всех строках (2) одна причина — нет такой даты. Даты берутся из столбца "
                                              "«ДатаРождения»; нужны даты вида ДД.ММ.ГГГГ или ГГГГ-ММ-ДД.")),
                 qPrintable(text));
    }

    // UTF-8 but for one stray Latin-1 byte: the file stays UTF-8, the other rows exact, the damaged
    // row named and skipped, the ticks kept.
    void strayByteInUtf8()
    {
        QByteArray bytes = QStringLiteral("Имя;Дата рождения;Отмечена\r\n").toUtf8();
        const QStringList names{"Анна", "Борис", "Вера", "Глеб", "Дарья", "Егор", "Жанна", "Зоя", "Игорь", "Кира"};
        for (int i = 0; i < names.size(); ++i) {
            bytes += names.at(i).toUtf8();
            if (i == 4)
                bytes += "\xE9";  // é in Latin-1
            bytes += QStringLiteral(";%1.01.1990;%2\r\n").arg(i + 10).arg(i % 2).toUtf8();
        }
        const ListFileImport result = importListData(bytes, ListFileKind::Csv, kRussian, 2025);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(result.entries.size(), 9);
        for (const TPersoneDate& entry : result.entries) {
            // Entries are looked up by name because their order is not asserted; index 4, the
            // damaged row, must not appear.
            const int i = int(names.indexOf(entry.name));
            QVERIFY2(i >= 0 && i != 4, qPrintable(entry.name));
            QCOMPARE(entry.DateText, QStringLiteral("%1.01.1990").arg(i + 10));
            QCOMPARE(entry.ticked, i % 2 == 1);
        }
        QCOMPARE(result.issues.shown(), QStringList{"строка 6: в строке есть байты не в кодировке UTF-8 (файл в UTF-8)"});
        // One stray byte does not move the guess away from UTF-8, so no encoding note is set.
        QVERIFY(result.encodingNote.isEmpty());
    }

    // The remarks grouped by reason, the rarest first: an unreadable birthday among hundreds of
    // cards without one is not hidden.
    void rarestReasonFirst()
    {
        QByteArray data;
        // Of cards 0 to 498, the multiples of 3 (167 cards) get a valid birthday. Card 401 is not
        // a multiple of 3 and gets a date with month 13 instead, so 499 - 167 - 1 = 331 cards have
        // no birthday.
        for (int i = 0; i < 499; ++i) {
            data += QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Контакт %1\r\n").arg(i).toUtf8();
            if (i == 401)
                data += "BDAY:1985-13-45\r\n";
            else if (i % 3 == 0)
                data += QStringLiteral("BDAY:%1-05-17\r\n").arg(1930 + i % 80).toUtf8();
            data += "END:VCARD\r\n";
        }
        const ListFileImport result = importListData(data, ListFileKind::VCard, kRussian, 2025);
        QVERIFY(result.ok());
        const QList<ImportIssues::Group> groups = result.issues.groups();
        // Two groups are expected, the single impossible date first, then the 331 missing
        // birthdays, since groups are sorted rarest first.
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0).reason, QStringLiteral("нет такой даты"));
        QCOMPARE(groups.at(0).count, 1);
        QCOMPARE(groups.at(1).reason, QStringLiteral("нет дня рождения (BDAY)"));
        QCOMPARE(groups.at(1).count, 331);
        const QString summary = importSummary(result);
        // The rarer group's cell must appear in the summary text before the heading of the large
        // group.
        QVERIFY2(summary.indexOf(QStringLiteral("«1985-13-45»")) < summary.indexOf(QStringLiteral("Нет дня рождения")),
                 qPrintable(summary));
        QVERIFY(summary.contains(QStringLiteral("Нет дня рождения (BDAY) — 331:")));
        // Each group lists only a few lines and counts the rest: 331 with 326 not listed leaves 5
        // shown.
        QVERIFY(summary.contains(QStringLiteral("… и ещё 326.")));
    }

    // Placeholders of an unknown year are skipped as «без года» unless the file says the year is
    // real.
    void placeholderYears_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("vcard");
        QTest::addColumn<QString>("remark");  // empty: taken
        QTest::newRow("Apple 1604") << QByteArray("BEGIN:VCARD\r\nFN:A\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-03-15\r\nEND:VCARD\r\n")
                                    << true << "день рождения без года";
        QTest::newRow("omit-year 1900 as DAVx5 writes it")
            << QByteArray("BEGIN:VCARD\r\nFN:A\r\nBDAY;X-APPLE-OMIT-YEAR=1900:1900-03-15\r\nEND:VCARD\r\n") << true
            << "день рождения без года";
        // An omit-year parameter that names a year other than the date's own leaves that year
        // real, so the record is taken.
        QTest::newRow("omit-year naming another year: the year is real")
            << QByteArray("BEGIN:VCARD\r\nFN:A\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1985-03-15\r\nEND:VCARD\r\n") << true << "";
        // Year 1900 without the parameter is an ordinary year and is taken.
        QTest::newRow("1900 not marked is a year") << QByteArray("BEGIN:VCARD\r\nFN:A\r\nBDAY:1900-03-15\r\nEND:VCARD\r\n")
                                                   << true << "";
        QTest::newRow("vCard 0000") << QByteArray("BEGIN:VCARD\r\nFN:A\r\nBDAY:0000-03-15\r\nEND:VCARD\r\n") << true
                                    << "день рождения без года (год 0000)";
        QTest::newRow("CSV 0000") << QByteArray("Имя;Дата рождения\nA;15.03.0000\n") << false << "день рождения без года (год 0000)";
        QTest::newRow("CSV 1000-01-01") << QByteArray("Имя;Дата рождения\nA;1000-01-01\n") << false
                                        << "дата-заглушка вместо неизвестной даты";
        QTest::newRow("split columns without a year")
            << QByteArray("First Name,Birth Year,Birth Month,Birth Day\nA,,3,15\n") << false << "день рождения без года";
    }
    void placeholderYears()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, vcard);
        QFETCH(QString, remark);
        // A valid second record of the same kind is appended, in the split-column layout when the
        // data uses one. This keeps the import ok, so a placeholder shows up as one fewer entry
        // rather than a failure.
        const QByteArray good = vcard ? QByteArray("BEGIN:VCARD\r\nFN:B\r\nBDAY:1985-12-25\r\nEND:VCARD\r\n") : data.contains("Birth Year") ? QByteArray("B,1985,12,25\n") : QByteArray("B;25.12.1985\n");
        const ListFileImport result = importListData(data + good, vcard ? ListFileKind::VCard : ListFileKind::Csv, kRussian, 2025);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        // An empty remark means both records are taken with no issues; otherwise only the good one
        // is, with exactly one issue group whose reason is the remark.
        if (remark.isEmpty()) {
            QCOMPARE(result.entries.size(), 2);
            QCOMPARE(result.issues.total(), 0);
        } else {
            QCOMPARE(result.entries.size(), 1);
            QCOMPARE(result.issues.groups().size(), 1);
            QCOMPARE(result.issues.groups().constFirst().reason, remark);
        }
    }

    // The summary after persons were added.
    void summary()
    {
        const ListFileImport result = importListData(
            QStringLiteral("Имя;Дата рождения;Отмечена\nИван;25.12.1985;1\nПётр;31.02.1990;1\n").toUtf8(), ListFileKind::Csv,
            kRussian, 2025);
        // The summary gives the counts, then each reason capitalised with its count, then each
        // skipped line indented with its number, name and quoted cell.
        QCOMPARE(importSummary(result), QStringLiteral("Добавлено персон: 1.\nПропущено строк: 1.\n\n"
                                                       "Нет такой даты — 1:\n    строка 3, «Пётр»: «31.02.1990»"));
        // A header of another program is shown with what its columns were taken for.
        const ListFileImport foreign = importListData(
            QStringLiteral("Фамилия,Имя,ДатаРождения\nИванова,Анна,08.12.1968 0:00\n").toUtf8(), ListFileKind::Csv, kRussian, 2025);
        QCOMPARE(importSummary(foreign),
                 QStringLiteral("Добавлено персон: 1.\n\nПервая строка (строка 1) — заголовок: «Фамилия», «Имя», "
                                "«ДатаРождения»; имя — «Фамилия» «Имя», дата рождения — «ДатаРождения»."));
        // A file without a header and with no issues gives only the count line.
        const ListFileImport clean =
            importListData(QStringLiteral("Иван;25.12.1985\n").toUtf8(), ListFileKind::Csv, kRussian, 2025);
        QCOMPARE(importSummary(clean), QStringLiteral("Добавлено персон: 1."));
    }
};

// Builds a console test main; the moc include carries the Q_OBJECT code of the class declared in
// this .cpp file.
QTEST_GUILESS_MAIN(TestListFileImport)
#include "tst_listfileimport.moc"
