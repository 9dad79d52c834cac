#include "persons/CsvReader.h"

#include <QTest>

using namespace numiva;

namespace {

using Records = QList<QStringList>;

struct ReadAll {
    Records records;
    QList<int> lines;
    QList<bool> tooLong;
    int unclosedQuoteLine = 0;
};

ReadAll readAll(CsvReader& reader)
{
    ReadAll all;
    CsvRecord record;
    while (reader.next(record)) {
        all.records.append(record.fields);
        all.lines.append(record.line);
        all.tooLong.append(record.tooLong);
    }
    all.unclosedQuoteLine = reader.unclosedQuoteLine();
    return all;
}

}  // namespace

class TestCsvReader : public QObject {
    Q_OBJECT
private slots:
    void records_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<Records>("records");
        QTest::addColumn<QList<int>>("lines");

        QTest::newRow("semicolons, CRLF") << QStringLiteral("Имя;Дата\r\nИван;25.12.1985\r\n") << QChar(u';')
                                          << Records{{"Имя", "Дата"}, {"Иван", "25.12.1985"}} << QList<int>{1, 2};
        QTest::newRow("commas, LF") << QStringLiteral("a,b\nc,d\n") << QChar(u',')
                                    << Records{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
        QTest::newRow("tabs, CR only") << QStringLiteral("a\tb\rc\td") << QChar(u'\t')
                                       << Records{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
        QTest::newRow("last line without line end") << QStringLiteral("a;b\nc;d") << QChar(u';')
                                                    << Records{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
        QTest::newRow("quoted separator") << QStringLiteral("\"Иванов; Иван\";1.2.1990") << QChar(u';')
                                          << Records{{"Иванов; Иван", "1.2.1990"}} << QList<int>{1};
        QTest::newRow("quoted comma is not counted for the separator")
            << QStringLiteral("\"a,b,c\";d\n") << QChar(u';') << Records{{"a,b,c", "d"}} << QList<int>{1};
        QTest::newRow("doubled quotes") << QStringLiteral("\"Иван \"\"Ваня\"\"\";x") << QChar(u';')
                                        << Records{{"Иван \"Ваня\"", "x"}} << QList<int>{1};
        QTest::newRow("only a quote") << QStringLiteral("\"\"\"\";x") << QChar(u';') << Records{{"\"", "x"}}
                                      << QList<int>{1};
        QTest::newRow("line breaks in a quoted field, lines counted")
            << QStringLiteral("\"a\r\nb\nc\";x\r\nd;y\r\n") << QChar(u';')
            << Records{{"a\nb\nc", "x"}, {"d", "y"}} << QList<int>{1, 4};
        QTest::newRow("empty fields") << QStringLiteral(";;\n;\"\";") << QChar(u';')
                                      << Records{{"", "", ""}, {"", "", ""}} << QList<int>{1, 2};
        QTest::newRow("blank lines are records of one empty field")
            << QStringLiteral("a;b\n\n\r\nc;d\n") << QChar(u';') << Records{{"a", "b"}, {""}, {""}, {"c", "d"}}
            << QList<int>{1, 2, 3, 4};
        QTest::newRow("blanks are kept") << QStringLiteral("  a  ;\" b \"") << QChar(u';') << Records{{"  a  ", " b "}}
                                         << QList<int>{1};
        QTest::newRow("quote inside an unquoted field") << QStringLiteral("5\" disk;x") << QChar(u';')
                                                        << Records{{"5\" disk", "x"}} << QList<int>{1};
        QTest::newRow("text after a closing quote") << QStringLiteral("\"a\"b;c") << QChar(u';')
                                                    << Records{{"ab", "c"}} << QList<int>{1};
        QTest::newRow("sep line") << QStringLiteral("sep=,\r\na;b,c\r\n") << QChar(u',')
                                  << Records{{"a;b", "c"}} << QList<int>{2};
        QTest::newRow("sep line names a tab") << QStringLiteral("sep=\t\na\tb") << QChar(u'\t') << Records{{"a", "b"}}
                                              << QList<int>{2};
        QTest::newRow("tie goes to the semicolon") << QStringLiteral("a;b,c\n") << QChar(u';')
                                                   << Records{{"a", "b,c"}} << QList<int>{1};
        QTest::newRow("comma when it is more frequent") << QStringLiteral("Иванов; Иван,1.2.1990,1\n") << QChar(u',')
                                                        << Records{{"Иванов; Иван", "1.2.1990", "1"}} << QList<int>{1};
        QTest::newRow("single column") << QStringLiteral("Иван\nПётр\n") << QChar(u';') << Records{{"Иван"}, {"Пётр"}}
                                       << QList<int>{1, 2};
        QTest::newRow("empty text") << QString() << QChar(u';') << Records{} << QList<int>{};
    }
    void records()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(Records, records);
        QFETCH(QList<int>, lines);
        CsvReader reader(text);
        QCOMPARE(reader.separator(), separator);
        const ReadAll all = readAll(reader);
        QCOMPARE(all.records, records);
        QCOMPARE(all.lines, lines);
        QCOMPARE(all.unclosedQuoteLine, 0);
    }

    void unclosedQuote_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("line");
        QTest::newRow("in the first row") << QStringLiteral("\"Иван;1.2.1990\n") << 0 << 1;
        QTest::newRow("after two rows") << QStringLiteral("a;b\r\nc;d\r\n\"e;f\r\ng;h\r\n") << 2 << 3;
        QTest::newRow("a closed quote then an open one") << QStringLiteral("\"a\"\"\";\"b") << 0 << 1;
    }
    void unclosedQuote()
    {
        QFETCH(QString, text);
        QFETCH(int, records);
        QFETCH(int, line);
        CsvReader reader(text);
        const ReadAll all = readAll(reader);
        QCOMPARE(all.records.size(), records);
        QCOMPARE(all.unclosedQuoteLine, line);
        CsvRecord record;
        QVERIFY(!reader.next(record));  // stays at the end
    }

    // A record longer than the limit keeps no fields; the records after it are read as usual.
    void tooLongRecord()
    {
        const QString longName(CsvReader::kMaxRecordLength + 1, u'я');
        const QString text = QStringLiteral("a;b\n\"") + longName + QStringLiteral("\n\";1.1.2000\nc;d\n");
        CsvReader reader(text);
        const ReadAll all = readAll(reader);
        QCOMPARE(all.records, (Records{{"a", "b"}, {}, {"c", "d"}}));
        QCOMPARE(all.tooLong, (QList<bool>{false, true, false}));
        QCOMPARE(all.lines, (QList<int>{1, 2, 4}));

        const QString justFits(CsvReader::kMaxRecordLength, u'я');
        CsvReader fits(justFits);
        QCOMPARE(readAll(fits).records, Records{{justFits}});
    }

    void givenSeparator()
    {
        CsvReader reader(QStringLiteral("a;b,c"), u',');
        QCOMPARE(readAll(reader).records, (Records{{"a;b", "c"}}));
    }
};

QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
