#include "persons/CsvWriter.h"
#include "persons/ListFileImport.h"

#include <QTest>

using namespace numiva;

namespace {

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

}  // namespace

class TestCsvWriter : public QObject {
    Q_OBJECT
private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Иван Петров" << "Иван Петров";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("separator") << "Петров; Иван" << "\"Петров; Иван\"";
        QTest::newRow("quotes") << "Иван \"Ваня\"" << "\"Иван \"\"Ваня\"\"\"";
        QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
        QTest::newRow("blank at the start") << " Иван" << "\" Иван\"";
        QTest::newRow("blank at the end") << "Иван " << "\"Иван \"";
        QTest::newRow("only blanks") << "   " << "\"   \"";
        QTest::newRow("comma needs no quotes") << "Петров, Иван" << "Петров, Иван";
        QTest::newRow("apostrophe") << "O'Neil" << "O'Neil";
    }
    void fields()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(csvField(text), field);
    }

    // Spreadsheets would run a cell that begins like a formula; the name goes after an apostrophe.
    void formulaNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("equals") << "=1+1" << "'=1+1";
        QTest::newRow("plus") << "+7 900" << "'+7 900";
        QTest::newRow("minus") << "-Иван" << "'-Иван";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("apostrophe before equals") << "'=x" << "''=x";
        QTest::newRow("apostrophe before a letter") << "'Иван" << "'Иван";
        QTest::newRow("equals later") << "Иван=Пётр" << "Иван=Пётр";
        QTest::newRow("blank first") << " =x" << "\" =x\"";
    }
    void formulaNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        const QByteArray file = listFileCsv({{name, QStringLiteral("01.01.2000"), false}}, kRussian, 2025);
        QCOMPARE(QString::fromUtf8(file).section(QStringLiteral("\r\n"), 1, 1), written + QStringLiteral(";01.01.2000;0"));
    }

    void fileBytes()
    {
        const QList<TPersoneDate> entries{{QStringLiteral("Иван"), QStringLiteral("25.12.1985"), true},
                                       {QStringLiteral("Петров; \"Пётр\""), QStringLiteral("01.02.2003"), false}};
        const QByteArray expected = QByteArray("\xEF\xBB\xBF")
                                    + QStringLiteral("Имя;Дата рождения;Отмечена\r\n"
                                                     "Иван;25.12.1985;1\r\n"
                                                     "\"Петров; \"\"Пётр\"\"\";01.02.2003;0\r\n")
                                          .toUtf8();
        QCOMPARE(listFileCsv(entries, kRussian, 2025), expected);
        QCOMPARE(listFileCsv({}, kRussian, 2025), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Имя;Дата рождения;Отмечена\r\n").toUtf8());
    }

    // The file always holds ДД.ММ.ГГГГ, whatever the user's format of the date texts.
    void datesFromTheUsersFormat_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("written");
        QTest::newRow("Russian") << int(DateOrder::DayMonthYear) << "." << "05.03.1985" << "05.03.1985";
        QTest::newRow("American") << int(DateOrder::MonthDayYear) << "/" << "03/05/1985" << "05.03.1985";
        QTest::newRow("ISO") << int(DateOrder::YearMonthDay) << "-" << "1985-03-05" << "05.03.1985";
        QTest::newRow("short year left by the field") << int(DateOrder::DayMonthYear) << "." << "05.03.85  " << "05.03.1985";
        QTest::newRow("a text that is no date stays") << int(DateOrder::DayMonthYear) << "." << "  .  .    " << "  .  .    ";
    }
    void datesFromTheUsersFormat()
    {
        QFETCH(int, order);
        QFETCH(QString, separator);
        QFETCH(QString, dateText);
        QFETCH(QString, written);
        const DateFormat format{DateOrder(order), separator.toStdString()};
        const QByteArray file = listFileCsv({{QStringLiteral("Иван"), dateText, true}}, format, 2025);
        const QString row = QString::fromUtf8(file).section(QStringLiteral("\r\n"), 1, 1);
        QCOMPARE(row, QStringLiteral("Иван;") + csvField(written) + QStringLiteral(";1"));
    }

    // A list saved and opened again is the same list: names, dates, ticks and order.
    void roundTrip_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("separator");
        QTest::newRow("Russian") << int(DateOrder::DayMonthYear) << ".";
        QTest::newRow("American") << int(DateOrder::MonthDayYear) << "/";
        QTest::newRow("ISO") << int(DateOrder::YearMonthDay) << "-";
    }
    void roundTrip()
    {
        QFETCH(int, order);
        QFETCH(QString, separator);
        const DateFormat format{DateOrder(order), separator.toStdString()};
        auto date = [&](int y, int m, int d) { return QString::fromStdString(formatDateText({y, m, d}, format)); };
        const QList<TPersoneDate> entries{
            {QStringLiteral("Яков Ёлкин"), date(1985, 12, 25), true},
            {QStringLiteral("Петров; Пётр"), date(2003, 2, 1), false},
            {QStringLiteral("Иван \"Ваня\" Сидоров"), date(1, 1, 1), true},
            {QStringLiteral("  пробелы вокруг  "), date(9999, 12, 31), false},
            {QStringLiteral("Анна, Мария"), date(2000, 2, 29), false},
            {QStringLiteral("\"\""), date(1970, 7, 4), true},
            {QStringLiteral(" "), date(1950, 5, 9), true},
            {QStringLiteral("Имя"), date(1960, 1, 31), false},  // the header's own title as a name
            {QString::fromUcs4(U"\U0001F600 Смайл"), date(1990, 10, 10), true},
            {QStringLiteral("1;2"), date(1991, 11, 11), false},
            {QStringLiteral("=1+1"), date(1992, 1, 2), true},
            {QStringLiteral("'=HYPERLINK(\"x\")"), date(1993, 1, 2), false},
            {QStringLiteral("''@дом"), date(1994, 1, 2), true},
            {QStringLiteral("'Апостроф"), date(1995, 1, 2), false},
            {QStringLiteral("-5"), date(1996, 1, 2), false},
            {QStringLiteral("+7 900"), date(1997, 1, 2), true},
            {QStringLiteral("'"), date(1998, 1, 2), true},
        };
        const QByteArray file = listFileCsv(entries, format, 2025);
        const ListFileImport back = importListData(file, ListFileKind::Csv, format, 2025);
        QVERIFY2(back.ok(), qPrintable(back.failure));
        QCOMPARE(back.issues.total(), 0);
        QCOMPARE(back.entries, entries);
    }
};

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"
