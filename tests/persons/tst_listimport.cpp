/*
 * Tests reading person lists from CSV text, and the texts shown about what was read. importCsv
 * sends text as UTF-8 through importListData with the Russian format, 2025 as the current year and
 * the names already in the list. Results are compared as "name|date|tick" strings from
 * describeEntries and against the remarks in issues.shown(). Other slots test single steps:
 * inferCsvColumns for the header and the column choice, readListTick for tick cells, and
 * importSummary and importFailureText for the messages. slashOrderOfAColumn reads the day-month
 * order of "/" dates through parseDateText and listFileDateText.
 */
#include "persons/CsvColumns.h"
#include "persons/CsvListLayout.h"
#include "persons/ListFileImport.h"
#include "persons/ListImport.h"
#include "persons/PersonName.h"

#include <QDir>
#include <QTest>

using namespace numiva;

namespace {

// Day, month, year with "."; the expected date texts below are written in this layout.
const DateFormat kRussian{DateOrder::DayMonthYear, "."};

// One "name|date|tick" string per entry, with the tick as 1 or 0. A whole result is then one
// QStringList, and QCOMPARE prints the first entry that differs.
QStringList describeEntries(const QList<TPersoneDate>& entries)
{
    QStringList out;
    for (const TPersoneDate& entry : entries)
        out.append(entry.name + u'|' + entry.DateText + u'|' + (entry.ticked ? u'1' : u'0'));
    return out;
}

// 2025 is the current year used to place two-digit years. taken holds names already in the list,
// which the file may not add again.
ListFileImport importCsv(const QString& text, const QStringList& taken = {}, const DateFormat& format = kRussian)
{
    return importListData(text.toUtf8(), ListFileKind::Csv, format, 2025, taken);
}

}  // namespace

class TestListImport : public QObject {
    Q_OBJECT
private slots:
    // CSV lists as people write them: the persons taken and the remarks on the rest.
    void csvLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("remarks");

        // The layout this program writes, with CRLF line ends. The header is recognised, and every
        // cell is taken as written.
        QTest::newRow("as this program saves it")
            << QStringLiteral("Имя;Дата рождения;Отмечена\r\nИван;25.12.1985;1\r\nПётр;01.02.2003;0\r\n")
            << QStringList{"Иван|25.12.1985|1", "Пётр|01.02.2003|0"} << QStringList{};
        // Without a header the first line is a person. 1.2.2003 comes back as 01.02.2003, because
        // the date text is rebuilt in the user's format and not copied.
        QTest::newRow("no header, no tick column")
            << QStringLiteral("Иван;25.12.1985\nПётр;1.2.2003\n") << QStringList{"Иван|25.12.1985|0", "Пётр|01.02.2003|0"}
            << QStringList{};
        // An ISO date in a comma-separated line comes back as 25.12.1985, and the third cell is
        // read as a tick.
        QTest::newRow("no header, tick column") << QStringLiteral("Иван,1985-12-25,1\n")
                                                << QStringList{"Иван|25.12.1985|1"} << QStringList{};
        // Columns are found by their titles in any order: ФИО is the name, Дата the date, and
        // Отметка the tick, where "да" means ticked. The phone column is left out.
        QTest::newRow("columns by their titles, others left out")
            << QStringLiteral("Телефон;Дата;ФИО;Отметка\n+7 900;25.12.1985;Иван Петров;да\n")
            << QStringList{"Иван Петров|25.12.1985|1"} << QStringList{};
        QTest::newRow("English titles, tabs") << QStringLiteral("Birthday\tName\n1985-12-25\tJohn\n")
                                              << QStringList{"John|25.12.1985|0"} << QStringList{};
        // Letter case, ё for е and blanks around titles do not stop them from matching.
        QTest::newRow("titles with other letter case, ё and blanks")
            << QStringLiteral(" ИМЯ ; дата РОЖДЕНИЯ ;ОТМЕЧЁНА\nИван;25.12.1985;1\n") << QStringList{"Иван|25.12.1985|1"}
            << QStringList{};
        // The first line has no date, so it is a header. With no title known, the name and the
        // date come from the first two columns and no tick column is assumed.
        QTest::newRow("unknown titles: name and date in order, no tick")
            << QStringLiteral("Клиент;Когда;Телефон\nИван;25.12.1985;+7 900\n") << QStringList{"Иван|25.12.1985|0"}
            << QStringList{};
        // Blank lines and a line of bare separators before the header are passed over.
        QTest::newRow("header after blank lines") << QStringLiteral("\n;;\nИмя;Дата рождения\nИван;25.12.1985\n")
                                                  << QStringList{"Иван|25.12.1985|0"} << QStringList{};
        // A spreadsheet's logical values in both languages are ticks; an empty cell is unticked.
        QTest::newRow("logical values of a spreadsheet")
            << QStringLiteral("Имя;Дата рождения;Отмечена\na;1.1.2000;ИСТИНА\nb;1.1.2000;ЛОЖЬ\nc;1.1.2000;TRUE\nd;1.1.2000;\n")
            << QStringList{"a|01.01.2000|1", "b|01.01.2000|0", "c|01.01.2000|1", "d|01.01.2000|0"} << QStringList{};
        QTest::newRow("every reason")
            << QStringLiteral("Имя;Дата рождения;Отмечена\n"
                              ";25.12.1985;1\n"            // 2
                              "Иван;;1\n"                  // 3
                              "Пётр;31.02.1985;1\n"        // 4
                              "Анна;25.12.85;1\n"          // 5: a spreadsheet's short year
                              "Ольга;вчера;1\n"            // 6
                              "Мария;1.1.1990;может быть\n"  // 7
                              "Иван;1.1.1990;1\n"          // 8
                              "ИВАН;1.1.1991;0\n")         // 9
            << QStringList{"Анна|25.12.1985|1", "Иван|01.01.1990|1"}
            << QStringList{"строка 2: нет имени",
                           "строка 3, «Иван»: нет даты рождения",
                           "строка 4, «Пётр»: нет такой даты: «31.02.1985»",
                           "строка 6, «Ольга»: дата не распознана (нужно ДД.ММ.ГГГГ или ГГГГ-ММ-ДД): «вчера»",
                           "строка 7, «Мария»: отметка не понята (нужно 1 или 0): «может быть»",
                           "строка 9, «ИВАН»: такое имя уже было выше: в строке 8"};
        // A tab, or a CRLF inside quotes, becomes one blank in the name. The quoted CRLF does not
        // end the record.
        QTest::newRow("names cleaned as the name field cleans them")
            << QStringLiteral("\"Иван\tПетров\";1.1.1990\n\"Ан\r\nна\";1.1.1990\n") << QStringList{"Иван Петров|01.01.1990|0", "Ан на|01.01.1990|0"}
            << QStringList{};
        // Leading and trailing blanks stay part of the name. A name of blanks alone is taken as a
        // name.
        QTest::newRow("blanks of a name are kept, and a name of blanks is a name")
            << QStringLiteral("\"  Иван \";1.1.1990\n\"  \";2.2.1990\n") << QStringList{"  Иван |01.01.1990|0", "  |02.02.1990|0"}
            << QStringList{};
        QTest::newRow("same name apart from invisible characters")
            << QStringLiteral("Иван;1.1.1990\nИ\u200Bван;1.1.1990\n") << QStringList{"Иван|01.01.1990|0"}
            << QStringList{QStringLiteral("строка 2, «И\u200Bван»: такое имя уже было выше: в строке 1")};
        // The apostrophe is removed only before a formula-like "=". Before ordinary text it stays
        // part of the name.
        QTest::newRow("apostrophe before a formula is taken off")
            << QStringLiteral("'=1+1;1.1.1990\n'Иван;1.1.1990\n") << QStringList{"=1+1|01.01.1990|0", "'Иван|01.01.1990|0"}
            << QStringList{};
        QTest::newRow("names of invisible characters are no names; other spaces are blanks")
            << QString::fromUtf16(u"\u200B\u2060;1.1.1990\nИван\u00A0Петров;1.1.1990\nИван Петров;2.2.1990\n")
            << QStringList{"Иван Петров|01.01.1990|0"}
            << QStringList{"строка 1: нет имени", "строка 3, «Иван Петров»: такое имя уже было выше: в строке 2"};
        // Only the first 50 characters are searched for a visible one. Sixty soft hyphens hide
        // "Иван", so the line is refused.
        QTest::newRow("a long name whose first 50 characters are invisible")
            << QString(60, QChar(0x00AD)) + QStringLiteral("Иван;1.1.1990\nПётр;2.2.1990\n")
            << QStringList{"Пётр|02.02.1990|0"}
            << QStringList{"строка 1: в первых 50 знаках имени нет ни одного видимого"};
        // The 5000-character line is refused whole. Reading goes on at the next line, so Пётр is
        // still taken.
        QTest::newRow("a line too long") << QStringLiteral("Иван;1.1.1990\n") + QString(5000, u'x') + QStringLiteral(";1.1.1990\nПётр;2.2.1990\n")
                                         << QStringList{"Иван|01.01.1990|0", "Пётр|02.02.1990|0"}
                                         << QStringList{"строка 2: строка длиннее 4096 знаков"};
    }
    void csvLists()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, remarks);
        const ListFileImport result = importCsv(text);
        // The failure text is printed if the read failed, before the entries are compared.
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(describeEntries(result.entries), entries);
        QCOMPARE(result.issues.shown(), remarks);
    }

    // A name longer than 50 characters as the user sees them is shortened as a paste into the name
    // field is, and the summary says so.
    void longNamesShortened()
    {
        // This emoji lies outside the BMP, so it takes two UTF-16 code units. The 50-character
        // limit counts characters as seen, so the shortened name is 100 code units long. The
        // remark quotes that same shortened name. A shortened line counts under shortened() and
        // not under skipped().
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QString name;
        for (int i = 0; i < 60; ++i)
            name += emoji;  // 60 characters seen, 120 code units
        const ListFileImport result = importCsv(name + QStringLiteral(";1.1.1990\n"));
        QVERIFY(result.ok());
        QCOMPARE(result.entries.size(), 1);
        QCOMPARE(personNameLength(result.entries.at(0).name), kPersonNameMaxLength);
        QCOMPARE(result.entries.at(0).name, name.left(2 * kPersonNameMaxLength));
        QCOMPARE(result.issues.shortened(), 1);
        QCOMPARE(result.issues.skipped(), 0);
        QCOMPARE(result.issues.shown().at(0),
                 QStringLiteral("строка 1, «") + name.left(100) + QStringLiteral("»: имя длиннее 50 знаков, взяты первые 50"));
        QVERIFY(importSummary(result).contains(QStringLiteral("Сокращено имён: 1.")));
    }

    // Two long names alike in their first 50 characters: the second is a repeat once shortened.
    void shortenedNamesStayUnique()
    {
        const QString head(50, u'я');
        const ListFileImport result = importCsv(head + QStringLiteral("1;1.1.1990\n") + head + QStringLiteral("2;1.1.1990\n"));
        QCOMPARE(result.entries.size(), 1);
        QCOMPARE(result.issues.skipped(), 1);
        QVERIFY(result.issues.shown().at(1).endsWith(QStringLiteral("такое имя уже было выше: в строке 1")));
    }

    // Names in the list already: skipped when the file is added to the list.
    void namesTaken()
    {
        // Names in the list are matched without letter case, so "иван" meets "Иван". The remark
        // differs from the one for a repeat inside the file.
        const ListFileImport result = importCsv(QStringLiteral("иван;1.1.1990\nПётр;2.2.1990\n"), {QStringLiteral("Иван")});
        QCOMPARE(describeEntries(result.entries), QStringList{"Пётр|02.02.1990|0"});
        QCOMPARE(result.issues.shown(), QStringList{"строка 1, «иван»: такое имя уже есть в списке"});

        // When every person is already in the list, the read fails and adds nothing, rather than
        // succeeding with no entries.
        const ListFileImport all = importCsv(QStringLiteral("иван;1.1.1990\n"), {QStringLiteral("Иван")});
        QVERIFY(!all.ok());
        QCOMPARE(all.failure, QStringLiteral("в файле нет ни одной персоны, которую можно добавить"));
        QVERIFY(all.entries.isEmpty());
    }

    // The date text is the one the date field would show under the user's format.
    void dateTextInTheUsersFormat_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("dateText");
        // Each layout is the date 5 March 1985 written back in that format, zero-padded:
        // 05.03.1985 with dots, 03/05/1985 month first.
        QTest::newRow("Russian") << int(DateOrder::DayMonthYear) << "." << "05.03.1985";
        QTest::newRow("American") << int(DateOrder::MonthDayYear) << "/" << "03/05/1985";
        QTest::newRow("ISO") << int(DateOrder::YearMonthDay) << "-" << "1985-03-05";
        QTest::newRow("Dutch") << int(DateOrder::DayMonthYear) << "-" << "05-03-1985";
    }
    void dateTextInTheUsersFormat()
    {
        QFETCH(int, order);
        QFETCH(QString, separator);
        QFETCH(QString, dateText);
        const DateFormat format{DateOrder(order), separator.toStdString()};
        // Unpadded, padded and ISO spellings of one date. All three must give the same text.
        for (const QString& cell : {QStringLiteral("5.3.1985"), QStringLiteral("05.03.1985"), QStringLiteral("1985-03-05")}) {
            // No line end after the cell: a last line without a newline is still read.
            const ListFileImport result = importCsv(QStringLiteral("Иван;") + cell, {}, format);
            QCOMPARE(result.entries.size(), 1);
            QCOMPARE(result.entries.at(0).DateText, dateText);
        }
    }

    // The summary shows the first 20 remarks and counts the rest.
    void summaryShowsTwenty()
    {
        QString text = QStringLiteral("Имя;Дата рождения\nИван;1.1.1990\n");
        for (int i = 0; i < 25; ++i)
            text += QStringLiteral("Персона %1;31.02.1990\n").arg(i);
        const ListFileImport result = importCsv(text);
        QVERIFY(result.ok());
        QCOMPARE(result.issues.skipped(), 25);
        QCOMPARE(result.issues.shown().size(), ImportIssues::kShown);
        QCOMPARE(result.issues.notShown(), 5);
        QCOMPARE(result.issues.shown().last(), QStringLiteral("строка 22, «Персона 19»: нет такой даты: «31.02.1990»"));
        const QString summary = importSummary(result);
        // Grouped by reason: the reason once with its count, its first lines, the rest counted.
        QVERIFY2(summary.startsWith(QStringLiteral("Добавлено персон: 1.\nПропущено строк: 25.\n\nНет такой даты — 25:\n"
                                                   "    строка 3, «Персона 0»: «31.02.1990»\n")),
                 qPrintable(summary));
        QVERIFY(summary.endsWith(QStringLiteral("    строка 7, «Персона 4»: «31.02.1990»\n    … и ещё 20.")));
    }

    void nothingUsable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("failure");
        // Empty text and a header with no rows give the plain failure. Rows that were all refused
        // give the one that adds "которую можно добавить".
        QTest::newRow("empty file") << QString() << "в файле нет ни одной персоны";
        QTest::newRow("header only") << QStringLiteral("Имя;Дата рождения;Отмечена\r\n") << "в файле нет ни одной персоны";
        QTest::newRow("invalid dates only") << QStringLiteral("Иван;31.02.1990\nПётр;30.02.1990\n")
                                            << "в файле нет ни одной персоны, которую можно добавить";
        QTest::newRow("truncated quote") << QStringLiteral("Иван;1.1.1990\n\"Пётр;2.2.1990\nАнна;3.3.1990\n")
                                         << "кавычка, открытая в строке 2, не закрыта до конца файла";
    }
    void nothingUsable()
    {
        QFETCH(QString, text);
        QFETCH(QString, failure);
        const ListFileImport result = importCsv(text);
        QVERIFY(!result.ok());
        QCOMPARE(result.failure, failure);
        // A failed read yields no entries, so nothing is added in part.
        QVERIFY(result.entries.isEmpty());  // nothing is added in part
        // An absolute name, so that the message shows it as it is (with the system's separators).
        const QString fileName = QDir::temp().filePath(QStringLiteral("список.csv"));
        const QString message = importFailureText(fileName, result);
        // The message is the native path in the fixed sentence, then the failure and a full stop.
        // It ends by saying the current list did not change.
        QVERIFY2(message.startsWith(QStringLiteral("Список из файла «%1» не открыт: ").arg(QDir::toNativeSeparators(fileName))
                                    + failure + u'.'),
                 qPrintable(message));
        QVERIFY(message.endsWith(QStringLiteral("\n\nТекущий список не изменился.")));
    }

    // More than the limit of persons in one file: nothing is taken.
    void tooManyPersons()
    {
        QString text;
        // About 16 characters per line ("p99999;1.1.1990\n" has 16), reserved so the text does not
        // regrow on each append. The loop writes kMaxPersons + 1 lines.
        text.reserve((ListImport::kMaxPersons + 1) * 16);
        for (int i = 0; i <= ListImport::kMaxPersons; ++i)
            text += QStringLiteral("p%1;1.1.1990\n").arg(i);
        const ListFileImport result = importCsv(text);
        QVERIFY(!result.ok());
        // The limit is written with a no-break space between its digit groups.
        QCOMPARE(result.failure, QString::fromUtf16(u"в файле больше 100\u00A0000 персон"));  // a blank that holds
        QVERIFY(result.entries.isEmpty());

        // Cutting at the last 'p' drops the last line. The kMaxPersons lines left are all taken.
        text.truncate(text.lastIndexOf(u'p'));  // exactly the limit
        QCOMPARE(importCsv(text).entries.size(), ListImport::kMaxPersons);
    }

    // Which columns hold the name, the date and the tick: the first record and a data row after it.
    void header_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<bool>("header");
        // -1 means the file has no such column.
        QTest::addColumn<QList<int>>("columns");  // name, date, tick
        QTest::newRow("ours") << QStringList{"Имя", "Дата рождения", "Отмечена"} << QStringList{"Иван", "25.12.1985", "1"}
                              << true << QList<int>{0, 1, 2};
        // A first row that is itself a person means no header, and the columns keep their places.
        QTest::newRow("data row") << QStringList{"Иван", "25.12.1985", "1"} << QStringList{"Пётр", "1.1.1990", "0"} << false
                                  << QList<int>{0, 1, 2};
        // A first row whose date cannot exist is still data and not a header. With two cells there
        // is no tick column.
        QTest::newRow("data row with a bad date") << QStringList{"Иван", "31.02.1985"} << QStringList{"Пётр", "1.1.1990"}
                                                  << false << QList<int>{0, 1, -1};
        QTest::newRow("titles reordered") << QStringList{"Отмечена", "ФИО", "Дата"} << QStringList{"1", "Иван", "1.1.1990"}
                                          << true << QList<int>{1, 2, 0};
        // Only the date title is known, so the name goes to the other column.
        QTest::newRow("only the date named") << QStringList{"Кто", "День рождения"} << QStringList{"Иван", "1.1.1990"}
                                             << true << QList<int>{0, 1, -1};
        // The name is found by title after the "№" column. The unnamed column after it holds the
        // dates.
        QTest::newRow("only the name named, after another column")
            << QStringList{"№", "Имя", "Когда"} << QStringList{"1", "Иван", "1.1.1990"} << true << QList<int>{1, 2, -1};
        QTest::newRow("date named before the name") << QStringList{"Дата", "Кто"} << QStringList{"1.1.1990", "Иван"} << true
                                                    << QList<int>{1, 0, -1};
        QTest::newRow("unknown titles") << QStringList{"Кто", "Когда"} << QStringList{"Иван", "1.1.1990"} << true
                                        << QList<int>{0, 1, -1};
        // Digits inside titles do not turn the row into data.
        QTest::newRow("a title with digits is a title") << QStringList{"Клиент 1", "Когда", "Адрес 2"}
                                                        << QStringList{"Иван", "1.1.1990", ""} << true << QList<int>{0, 1, -1};
        QTest::newRow("titles glued, with _ - and .")
            << QStringList{"Ф.И.О.", "Дата_рождения", "Отмеч-ена"} << QStringList{"Иван", "1.1.1990", "да"} << true
            << QList<int>{0, 1, 2};
        QTest::newRow("DOB") << QStringList{"name", "DOB"} << QStringList{"John", "1990-01-01"} << true << QList<int>{0, 1, -1};
        QTest::newRow("Date of Birth") << QStringList{"Date of Birth", "Full Name"} << QStringList{"1990-01-01", "John"}
                                       << true << QList<int>{1, 0, -1};
        QTest::newRow("Д.Р.") << QStringList{"ФИО", "Д.Р."} << QStringList{"Иван", "1.1.1990"} << true << QList<int>{0, 1, -1};
        // The first row has no date and no third cell, so the next row decides: no header, and a
        // tick column at 2.
        QTest::newRow("a person without a date first, no header")
            << QStringList{"Анна Без Даты", ""} << QStringList{"Иван", "1.1.1990", "1"} << false << QList<int>{0, 1, 2};
        // A tick column is assumed only when all of its cells are ticks; 7 is not one.
        QTest::newRow("no tick column unless all cells are ticks")
            << QStringList{"Иван", "1.1.1990", "7"} << QStringList{"Пётр", "1.1.1990", "1"} << false << QList<int>{0, 1, -1};
        // No title names the date. It is found in column 3 from the cell's content, a two-digit
        // year with a time after it.
        QTest::newRow("date found by content after other columns")
            << QStringList{"Код", "Кто", "Должность", "Когда"} << QStringList{"1", "Иван", "Представитель", "12/08/68 00:00:00"}
            << true << QList<int>{1, 3, -1};
    }
    void header()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, row);
        QFETCH(bool, header);
        QFETCH(QList<int>, columns);
        // inferCsvColumns is given only these two rows.
        const CsvColumns found = inferCsvColumns({first, row});
        QCOMPARE(found.header, header);
        QCOMPARE((QList<int>{found.fullName, found.date, found.tick}), columns);
    }

    // Names put together from their parts, a birthday from split columns.
    void partsPutTogether_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries");
        // The Russian parts join as family name, given name, patronymic. The time after the date
        // is dropped.
        QTest::newRow("Фамилия Имя Отчество")
            << QStringLiteral("КодСотрудника,Фамилия,Имя,Отчество,ДатаРождения\n1,Иванова,Анна,Петровна,08.12.1968 0:00\n")
            << QStringList{"Иванова Анна Петровна|08.12.1968|0"};
        // The English parts join as first, middle, last, whatever order the columns stand in.
        QTest::newRow("First Middle Last")
            << QStringLiteral("Last Name,First Name,Middle Name,Birthday\nSmith,John,Paul,1968-12-08\n")
            << QStringList{"John Paul Smith|08.12.1968|0"};
        // A filled Display Name is the whole name. When it is empty, the parts are joined instead.
        // Year, month and day columns make up the date: 1970, 1, 31 gives 31.01.1970.
        QTest::newRow("a filled display name wins, else the parts")
            << QStringLiteral("First Name,Last Name,Display Name,Birth Year,Birth Month,Birth Day\n"
                              "John,Smith,Johnny S.,1968,12,8\nJane,Doe,,1970,1,31\n")
            << QStringList{"Johnny S.|08.12.1968|0", "Jane Doe|31.01.1970|0"};
        QTest::newRow("Год/Месяц/День рождения")
            << QStringLiteral("ФИО;Год рождения;Месяц рождения;День рождения\nИван;1985;12;25\n")
            << QStringList{"Иван|25.12.1985|0"};
        // An empty Name falls back to the given and family names. A filled Name is taken as it is.
        QTest::newRow("Google Contacts layout: an empty Name, the parts")
            << QStringLiteral("Name,Given Name,Additional Name,Family Name,Yomi Name,Birthday,Group Membership\n"
                              ",Иван,,Петров,,1985-12-25,* myContacts\nАнна Сидорова,Анна,,Сидорова,,2003-02-01,* myContacts\n")
            << QStringList{"Иван Петров|25.12.1985|0", "Анна Сидорова|01.02.2003|0"};
        // "Имя" alone holds the whole name and is not taken as a given-name part.
        QTest::newRow("«Имя» alone is the whole name") << QStringLiteral("Имя;ДатаРождения\nИван Петров;25.12.1985\n")
                                                       << QStringList{"Иван Петров|25.12.1985|0"};
    }
    void partsPutTogether()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        const ListFileImport result = importCsv(text);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(describeEntries(result.entries), entries);
        // Putting names and dates together from parts adds no remarks.
        QCOMPARE(result.issues.total(), 0);
    }

    // The order of day and month of a column of dates with "/": a number above 12 decides it,
    // otherwise the system's short date format, and the summary says which.
    void slashOrderOfAColumn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("order");  // DateOrder of the system
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("note");
        // 31 cannot be a month, so the column is read month first. Its first date is 8 December
        // 1968.
        QTest::newRow("US order decided by 31") << QStringLiteral("Name,DOB\nA,12/08/1968\nB,12/31/1970 00:00:00\n")
                                                << int(DateOrder::DayMonthYear) << QStringList{"A|08.12.1968|0", "B|31.12.1970|0"}
                                                << "месяц/день/год: так записаны";
        // 25 cannot be a month, so the column is read day first. 12/08 is 12 August.
        QTest::newRow("day first decided by 25") << QStringLiteral("Name,DOB\nA,12/08/1968\nB,25/12/1970\n")
                                                 << int(DateOrder::MonthDayYear) << QStringList{"A|12.08.1968|0", "B|25.12.1970|0"}
                                                 << "день/месяц/год: так записаны";
        // Every first number is 12 or below, so the system's order decides, and the summary names
        // it.
        QTest::newRow("ambiguous: the system's order, Russian") << QStringLiteral("Name,DOB\nA,12/08/1968\n")
                                                                << int(DateOrder::DayMonthYear) << QStringList{"A|12.08.1968|0"}
                                                                << "день/месяц/год, по формату даты системы";
        QTest::newRow("ambiguous: the system's order, US") << QStringLiteral("Name,DOB\nA,12/08/1968\n")
                                                           << int(DateOrder::MonthDayYear) << QStringList{"A|08.12.1968|0"}
                                                           << "месяц/день/год, по формату даты системы";
    }
    void slashOrderOfAColumn()
    {
        QFETCH(QString, text);
        QFETCH(int, order);
        QFETCH(QStringList, entries);
        QFETCH(QString, note);
        // The entries are compared as ДД.ММ.ГГГГ whatever the system's order.
        const DateFormat format{DateOrder(order), order == int(DateOrder::DayMonthYear) ? "." : "/"};
        const ListFileImport result = importListData(text.toUtf8(), ListFileKind::Csv, format, 2025);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QStringList got;
        for (const TPersoneDate& entry : result.entries) {
            const CalendarDate date = *parseDateText(entry.DateText.toStdString(), format, 2025);
            got.append(entry.name + u'|' + listFileDateText(date) + u'|' + (entry.ticked ? u'1' : u'0'));
        }
        QCOMPARE(got, entries);
        QVERIFY2(importSummary(result).contains(note), qPrintable(importSummary(result)));
    }

    // No column holds dates: one message, not a reason for every row.
    void noDateColumn()
    {
        // No column holds dates, so one failure is given and there are no remarks at all.
        const ListFileImport result = importCsv(QStringLiteral("Имя;Телефон\nИван;+7 900\nПётр;+7 901\n"));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure, QStringLiteral("в файле не найден столбец с датой рождения"));
        QCOMPARE(result.issues.total(), 0);
    }

    // A headerless file whose first row is a person without a date: that row is reported, the
    // others keep their ticks.
    void headerlessFirstRowWithoutDate()
    {
        const ListFileImport result =
            importCsv(QStringLiteral("Анна Без Даты;\nИван;25.12.1985;1\nПётр;01.02.2003;0\nОльга;03.03.1993;1\n"));
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(describeEntries(result.entries),
                 (QStringList{"Иван|25.12.1985|1", "Пётр|01.02.2003|0", "Ольга|03.03.1993|1"}));
        QCOMPARE(result.issues.shown(), QStringList{"строка 1, «Анна Без Даты»: нет даты рождения"});
        QVERIFY(!importSummary(result).contains(QStringLiteral("заголовок")));
    }

    // Two-digit years: the latest such year not after the current one, and the summary says how
    // many and which years.
    void twoDigitYearsSummarised()
    {
        // With 2025 as the current year, 85 becomes 1985 and 11 becomes 2011: the latest year with
        // those digits that is not after 2025.
        const ListFileImport result =
            importCsv(QStringLiteral("Имя;Дата рождения;Отмечена\nИван;25.12.85;1\nПётр;01.02.11;0\nОльга;03.03.1993;1\n"));
        QVERIFY(result.ok());
        QCOMPARE(describeEntries(result.entries),
                 (QStringList{"Иван|25.12.1985|1", "Пётр|01.02.2011|0", "Ольга|03.03.1993|1"}));
        QCOMPARE(result.twoDigitYears, 2);
        // The summary gives the count of two-digit years and the range of years they became.
        QVERIFY2(importSummary(result).contains(QStringLiteral("дат — 2, годы 1985–2011")), qPrintable(importSummary(result)));
    }

    void ticks_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("tick");  // -1: not understood
        // Blanks around the cell and letter case do not matter. Words in both languages and "+"
        // count as ticked.
        for (const char* yes : {"1", " 1 ", "да", "Да", "TRUE", "истина", "ИСТИНА", "yes", "+"})
            QTest::newRow(yes) << QString::fromUtf8(yes) << 1;
        for (const char* no : {"0", "", "  ", "нет", "FALSE", "ложь", "no"})
            QTest::newRow(no[0] ? no : "empty") << QString::fromUtf8(no) << 0;
        // Anything else is not understood and yields an empty optional, compared here as -1.
        for (const char* other : {"2", "x", "-1", "отмечена"})
            QTest::newRow(other) << QString::fromUtf8(other) << -1;
    }
    void ticks()
    {
        QFETCH(QString, cell);
        QFETCH(int, tick);
        const std::optional<bool> read = readListTick(cell);
        QCOMPARE(read ? int(*read) : -1, tick);
    }
};

QTEST_GUILESS_MAIN(TestListImport)
#include "tst_listimport.moc"
