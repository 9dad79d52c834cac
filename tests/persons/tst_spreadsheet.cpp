// List files and LibreOffice Calc: a sheet written here is saved as CSV by Calc itself and opened
// by this program, and the CSV this program saves is opened by Calc (converted to a flat ODF sheet,
// whose cells show whether Calc took names as text and dates as dates).

#include "persons/CsvReader.h"
#include "persons/CsvWriter.h"
#include "persons/ListFileImport.h"
#include "persons/TextDecoding.h"
#include "tests/support/ListEntries.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace numiva;
using namespace numiva::test;

namespace {

// Day, month, year with '.' between them; import reads and listFileCsv writes dates in this form.
const DateFormat kRussian{DateOrder::DayMonthYear, "."};

// A cell of a sheet: its type as ODF names it ("string", "date", "float", "boolean" or "" for an
// empty cell), its value (office:date-value, office:value, office:boolean-value) and its text.
struct Cell {
    QString type;
    QString value;
    // Only number() fills both value and text; readFlatSheet fills text from a cell's paragraphs.
    QString text;
};
using Sheet = QList<QList<Cell>>;

// A string cell carries only text; flatSheet writes no value for it.
Cell text(const QString& t)
{
    return {QStringLiteral("string"), QString(), t};
}
// The ISO date goes into office:date-value, and flatSheet gives the cell style ce1 so it shows as
// ДД.ММ.ГГГГ.
Cell date(const QString& iso)
{
    return {QStringLiteral("date"), iso, QString()};
}
Cell number(const QString& v)
{
    return {QStringLiteral("float"), v, v};
}
Cell boolean(bool b)
{
    return {QStringLiteral("boolean"), b ? QStringLiteral("true") : QStringLiteral("false"), QString()};
}
// Type "" makes flatSheet write a bare table-cell with no value type.
Cell empty()
{
    return {};
}

// readFlatSheet matches elements by these URIs, not by prefix.
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kNumber = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");

// Writes a paragraph's text as ODF wants it: runs of blanks as <text:s>, line breaks as paragraphs.
void writeCellText(QXmlStreamWriter& xml, const QString& value)
{
    // Each '\n'-separated line becomes one text:p, which readFlatSheet joins back with '\n'; an
    // empty value still yields one empty paragraph.
    for (const QString& line : value.split(u'\n')) {
        xml.writeStartElement(kText, QStringLiteral("p"));
        qsizetype i = 0;
        while (i < line.size()) {
            // Blanks go into text:s with a count, because ODF readers collapse runs of white space
            // in paragraph text; "  x  " becomes s c=2, x, s c=2, and a single blank gets c=1.
            if (line.at(i) == u' ') {
                qsizetype n = 0;
                while (i + n < line.size() && line.at(i + n) == u' ')
                    ++n;
                xml.writeEmptyElement(kText, QStringLiteral("s"));
                xml.writeAttribute(kText, QStringLiteral("c"), QString::number(n));
                i += n;
            } else {
                qsizetype n = 0;
                while (i + n < line.size() && line.at(i + n) != u' ')
                    ++n;
                xml.writeCharacters(line.mid(i, n));
                i += n;
            }
        }
        xml.writeEndElement();
    }
}

// A flat ODF spreadsheet whose date cells show ДД.ММ.ГГГГ.
QByteArray flatSheet(const Sheet& sheet)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeNamespace(kOffice, QStringLiteral("office"));
    xml.writeNamespace(kTable, QStringLiteral("table"));
    xml.writeNamespace(kText, QStringLiteral("text"));
    xml.writeNamespace(kStyle, QStringLiteral("style"));
    xml.writeNamespace(kNumber, QStringLiteral("number"));
    xml.writeStartElement(kOffice, QStringLiteral("document"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeAttribute(kOffice, QStringLiteral("mimetype"), QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));
    xml.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    // Date style N1: long day, '.', long month, '.', long year.
    xml.writeStartElement(kNumber, QStringLiteral("date-style"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("N1"));
    for (const char* part : {"day", ".", "month", ".", "year"}) {
        // The "." entries become literal text between the date parts.
        if (part[0] == '.') {
            xml.writeTextElement(kNumber, QStringLiteral("text"), QStringLiteral("."));
        } else {
            xml.writeEmptyElement(kNumber, QString::fromLatin1(part));
            xml.writeAttribute(kNumber, QStringLiteral("style"), QStringLiteral("long"));
        }
    }
    xml.writeEndElement();
    // Cell style ce1 links to N1 through data-style-name; only date cells use it.
    xml.writeEmptyElement(kStyle, QStringLiteral("style"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("ce1"));
    xml.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
    xml.writeAttribute(kStyle, QStringLiteral("data-style-name"), QStringLiteral("N1"));
    xml.writeEndElement();  // automatic-styles
    xml.writeStartElement(kOffice, QStringLiteral("body"));
    xml.writeStartElement(kOffice, QStringLiteral("spreadsheet"));
    xml.writeStartElement(kTable, QStringLiteral("table"));
    xml.writeAttribute(kTable, QStringLiteral("name"), QStringLiteral("Лист1"));
    for (const QList<Cell>& row : sheet) {
        xml.writeStartElement(kTable, QStringLiteral("table-row"));
        for (const Cell& cell : row) {
            xml.writeStartElement(kTable, QStringLiteral("table-cell"));
            // Strings carry text only and the other types carry a value only; an empty cell (type
            // "") gets no attributes at all.
            if (cell.type == u"string") {
                xml.writeAttribute(kOffice, QStringLiteral("value-type"), cell.type);
                writeCellText(xml, cell.text);
            } else if (cell.type == u"date") {
                xml.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("ce1"));
                xml.writeAttribute(kOffice, QStringLiteral("value-type"), cell.type);
                xml.writeAttribute(kOffice, QStringLiteral("date-value"), cell.value);
            } else if (cell.type == u"float") {
                xml.writeAttribute(kOffice, QStringLiteral("value-type"), cell.type);
                xml.writeAttribute(kOffice, QStringLiteral("value"), cell.value);
            } else if (cell.type == u"boolean") {
                xml.writeAttribute(kOffice, QStringLiteral("value-type"), cell.type);
                xml.writeAttribute(kOffice, QStringLiteral("boolean-value"), cell.value);
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return out;
}

// The cells of the first table of a flat ODF spreadsheet.
Sheet readFlatSheet(const QByteArray& data)
{
    Sheet sheet;
    QXmlStreamReader xml(data);
    // Points at the current row's last Cell while inside a table-cell and is null otherwise, so
    // text outside cells is not collected.
    Cell* cell = nullptr;
    int paragraphs = 0;
    bool inParagraph = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Only the first table is read; parsing stops at its end tag.
        if (xml.isEndElement() && xml.name() == u"table" && xml.namespaceUri() == kTable)
            break;
        if (xml.isStartElement() && xml.namespaceUri() == kTable && xml.name() == u"table-row") {
            sheet.append(QList<Cell>());
        } else if (xml.isStartElement() && xml.namespaceUri() == kTable && xml.name() == u"table-cell") {
            const QXmlStreamAttributes a = xml.attributes();
            // A missing repeat attribute reads as 0 and becomes 1; larger counts are capped at 16
            // copies.
            const int repeat = std::max(1, a.value(kTable, QStringLiteral("number-columns-repeated")).toInt());
            Cell c{a.value(kOffice, QStringLiteral("value-type")).toString(), QString(), QString()};
            // Whichever value attribute is present fills value; the type says which kind it is.
            for (const char* attribute : {"date-value", "value", "boolean-value"}) {
                if (a.hasAttribute(kOffice, QString::fromLatin1(attribute)))
                    c.value = a.value(kOffice, QString::fromLatin1(attribute)).toString();
            }
            for (int i = 0; i < std::min(repeat, 16); ++i)
                sheet.last().append(c);
            // Text read after this goes into the last copy only.
            cell = &sheet.last().last();
            paragraphs = 0;
        } else if (xml.isEndElement() && xml.namespaceUri() == kTable && xml.name() == u"table-cell") {
            cell = nullptr;
        } else if (cell && xml.isStartElement() && xml.namespaceUri() == kText && xml.name() == u"p") {
            // The second and later paragraphs are preceded by '\n', undoing writeCellText's split.
            if (paragraphs++ > 0)
                cell->text += u'\n';
            // Characters are taken only inside a paragraph, so white space between elements is
            // skipped.
            inParagraph = true;
        } else if (xml.isEndElement() && xml.namespaceUri() == kText && xml.name() == u"p") {
            inParagraph = false;
        } else if (cell && xml.isStartElement() && xml.namespaceUri() == kText && xml.name() == u"s") {
            // A text:s without text:c stands for one blank.
            const int n = std::max(1, xml.attributes().value(kText, QStringLiteral("c")).toInt());
            cell->text += QString(n, u' ');
        } else if (cell && inParagraph && xml.isCharacters()) {
            cell->text += xml.text();
        }
    }
    return sheet;
}

}  // namespace

// Uses no GUI; every file goes under dir_, which QTemporaryDir removes when the test object is
// destroyed.
class TestSpreadsheet : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of soffice found on PATH in initTestCase.
    QString soffice_;

    // Converts with LibreOffice (headless, a profile of its own); true when the output is there.
    bool convert(const QStringList& options, const QString& input, const QString& outDir, const QString& output,
                 const QByteArray& locale = "C.UTF-8")
    {
        // HOME and the user installation point into dir_, each locale with its own profile
        // directory such as profile-C.UTF-8, so the run does not touch the user's profile; LC_ALL
        // and LANG set the locale Calc works under.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        process.setProcessEnvironment(environment);
        // -env:UserInstallation takes a file URL, hence QUrl::fromLocalFile.
        QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir_.filePath(QStringLiteral("profile-") + QString::fromLatin1(locale))).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--norestore")};
        arguments += options;
        arguments += {QStringLiteral("--outdir"), outDir, input};
        process.start(soffice_, arguments);
        // 240000 ms is four minutes; on timeout the process is killed and waited for so it is not
        // left running.
        if (!process.waitForFinished(240000)) {
            process.kill();
            process.waitForFinished();
            qWarning("soffice did not finish");
            return false;
        }
        // Success is judged by the output file existing, not by the exit code; when it is absent,
        // soffice's own output is logged.
        if (!QFile::exists(output))
            qWarning("soffice: %s %s", process.readAllStandardOutput().constData(), process.readAllStandardError().constData());
        return QFile::exists(output);
    }

private slots:
    // Runs once before the tests and creates the home directory that convert hands to soffice as
    // HOME.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("home"))));
        soffice_ = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // A missing soffice fails the whole run instead of skipping it.
        if (soffice_.isEmpty())
            QFAIL("LibreOffice (soffice) is missing: scripts/setup.sh installs libreoffice-calc-nogui");
    }

    // A sheet saved as CSV by Calc (with ';' and with ',') opens with every person as in the sheet.
    void calcCsvOpens_data()
    {
        // The separator as a character code, substituted into the export filter.
        QTest::addColumn<int>("separator");
        QTest::newRow("semicolons") << int(';');
        QTest::newRow("commas") << int(',');
    }
    void calcCsvOpens()
    {
        QFETCH(int, separator);
        // Rows cover separators and quotes inside a name, surrounding blanks, a two-line name, 29
        // February, a year before 1900, a date typed as text, number, boolean and empty ticks, and
        // a row without a date.
        const Sheet sheet{
            {text(QStringLiteral("Имя")), text(QStringLiteral("Дата рождения")), text(QStringLiteral("Отмечена"))},
            {text(QStringLiteral("Иван Петров")), date(QStringLiteral("1985-12-25")), number(QStringLiteral("1"))},
            {text(QStringLiteral("Петров; \"Пётр\", мл.")), date(QStringLiteral("2003-02-01")), number(QStringLiteral("0"))},
            {text(QStringLiteral("  Анна  ")), date(QStringLiteral("2000-02-29")), boolean(true)},
            {text(QStringLiteral("Ольга\nМария")), date(QStringLiteral("1672-06-09")), boolean(false)},
            {text(QStringLiteral("Ёлкин")), text(QStringLiteral("1970-07-04")), empty()},
            {text(QStringLiteral("Без даты")), empty(), number(QStringLiteral("1"))},
        };
        // arg(separator) gives "sheet59" for ';' and "sheet44" for ',', so the two rows write
        // separate files.
        const QString name = QStringLiteral("sheet%1").arg(separator);
        const QString sheetPath = dir_.filePath(name + QStringLiteral(".fods"));
        QVERIFY(writeFile(sheetPath, flatSheet(sheet)));
        const QString outDir = dir_.filePath(QStringLiteral("calc-csv"));
        const QString csvPath = outDir + u'/' + name + QStringLiteral(".csv");
        // The first filter token is the separator's character code from the row.
        const QString filter = QStringLiteral("csv:Text - txt - csv (StarCalc):%1,34,76,1").arg(separator);
        QVERIFY(convert({QStringLiteral("--convert-to"), filter}, sheetPath, outDir, csvPath));

        const QByteArray bytes = test::readAll(csvPath);
        // The separator is detected from the decoded text and must match the one Calc was told to
        // use.
        QCOMPARE(CsvReader(decodeListText(bytes).text).separator(), QChar(separator));
        // 2025 is the year two-digit years are read against, as calcRoundTrip shows with 31 read
        // as 1931 and 24 as 2024.
        const ListFileImport result = importListFile(csvPath, kRussian, 2025);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        // describe gives name|date|tick: the quoted name comes back intact, blanks are kept, the
        // line break became a blank, the text date is read, true and 1 become 1, false, 0 and
        // empty become 0, and the dateless row is left out.
        QCOMPARE(describe(result.entries), (QStringList{"Иван Петров|25.12.1985|1", "Петров; \"Пётр\", мл.|01.02.2003|0",
                                                        "  Анна  |29.02.2000|1", "Ольга Мария|09.06.1672|0",
                                                        "Ёлкин|04.07.1970|0"}));
        QCOMPARE(result.issues.shown(), QStringList{"строка 8, «Без даты»: нет даты рождения"});
    }

    // The CSV this program saves opens in Calc with names, dates and ticks in their own columns:
    // names as text (a formula-like name too), dates as dates, ticks as numbers.
    void savedCsvOpensInCalc()
    {
        // A formula-like name, separators inside names, surrounding blanks and the years 1672,
        // 1900 and 9999 check how Calc takes each value.
        const QList<TPersoneDate> entries{
            {QStringLiteral("Яков Ёлкин"), QStringLiteral("25.12.1985"), true},
            {QStringLiteral("Петров; \"Пётр\""), QStringLiteral("01.02.2003"), false},
            {QStringLiteral("  пробелы вокруг  "), QStringLiteral("29.02.2000"), false},
            {QStringLiteral("Анна, Мария"), QStringLiteral("09.06.1672"), true},
            {QStringLiteral("=1+1"), QStringLiteral("31.12.9999"), true},
            {QStringLiteral("1;2"), QStringLiteral("01.01.1900"), false},
        };
        const QString csvPath = dir_.filePath(QStringLiteral("saved.csv"));
        QVERIFY(writeFile(csvPath, listFileCsv(entries, kRussian, 2025)));
        const QString outDir = dir_.filePath(QStringLiteral("calc-sheet"));
        const QString sheetPath = outDir + QStringLiteral("/saved.fods");
        // As a user would open it: ';' separated, UTF-8, Russian dates recognised.
        QVERIFY(convert({QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,76,1,,1049,false,true"),
                         QStringLiteral("--convert-to"), QStringLiteral("fods")},
                        csvPath, outDir, sheetPath));

        const Sheet sheet = readFlatSheet(test::readAll(sheetPath));
        // One header row plus one row per entry.
        QCOMPARE(sheet.size(), entries.size() + 1);
        QCOMPARE(sheet.at(0).size(), 3);
        QCOMPARE(sheet.at(0).at(0).text, QStringLiteral("Имя"));
        QCOMPARE(sheet.at(0).at(1).text, QStringLiteral("Дата рождения"));
        QCOMPARE(sheet.at(0).at(2).text, QStringLiteral("Отмечена"));
        // The formula-like name is expected back as a string starting with an apostrophe, not
        // evaluated to 2.
        const QStringList names{"Яков Ёлкин", "Петров; \"Пётр\"", "  пробелы вокруг  ", "Анна, Мария", "'=1+1", "1;2"};
        // Dates are compared by office:date-value in ISO form, not by displayed text.
        const QStringList dates{"1985-12-25", "2003-02-01", "2000-02-29", "1672-06-09", "9999-12-31", "1900-01-01"};
        const QStringList ticks{"1", "0", "0", "1", "1", "0"};
        for (int i = 0; i < entries.size(); ++i) {
            const QList<Cell>& row = sheet.at(i + 1);
            // At least three cells, since readFlatSheet can append repeated cells after them.
            QVERIFY(row.size() >= 3);
            QCOMPARE(row.at(0).type, QStringLiteral("string"));
            QCOMPARE(row.at(0).text, names.at(i));
            QCOMPARE(row.at(1).type, QStringLiteral("date"));
            QCOMPARE(row.at(1).value, dates.at(i));
            QCOMPARE(row.at(2).type, QStringLiteral("float"));
            QCOMPARE(row.at(2).value, ticks.at(i));
        }
    }

    // The program's list opened in Calc under Russian settings with its default CSV import and
    // saved again as CSV (';', UTF-8 and Windows-1251): Calc writes its short dates (ДД.ММ.ГГ), and
    // the list opens with every person, the same dates and ticks, the summary naming the
    // two-digit reading.
    void calcRoundTrip_data()
    {
        QTest::addColumn<QString>("charset");  // Calc's text encoding: 76 UTF-8, 34 Windows-1251
        QTest::addColumn<QString>("encodingNote");
        // No encoding note is expected for UTF-8.
        QTest::newRow("UTF-8") << "76" << "";
        QTest::newRow("Windows-1251") << "34" << "Кодировка файла: Windows-1251.";
    }
    void calcRoundTrip()
    {
        QFETCH(QString, charset);
        QFETCH(QString, encodingNote);
        // Read against 2025 each two-digit year returns to its century: 85→1985, 03→2003, 31→1931,
        // 00→2000, 24→2024.
        const QList<TPersoneDate> entries{{QStringLiteral("Иван Петров"), QStringLiteral("25.12.1985"), true},
                                          {QStringLiteral("Сидорова; Анна"), QStringLiteral("01.02.2003"), false},
                                          {QStringLiteral("Ёлкин Яков"), QStringLiteral("09.06.1931"), true},
                                          {QStringLiteral("Мария"), QStringLiteral("29.02.2000"), false},
                                          {QStringLiteral("Пётр \"Младший\""), QStringLiteral("31.12.2024"), true}};
        // The charset token in the file and directory names keeps the two rows apart.
        const QString csvPath = dir_.filePath(QStringLiteral("round-%1.csv").arg(charset));
        QVERIFY(writeFile(csvPath, listFileCsv(entries, kRussian, 2025)));
        const QString outDir = dir_.filePath(QStringLiteral("calc-round-%1").arg(charset));
        const QString out = outDir + QStringLiteral("/round-%1.csv").arg(charset);
        // Opened as Calc's CSV import does by default under Russian settings, saved as ';' CSV.
        QVERIFY(convert({QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,76,1,,1049,false,true"),
                         QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,%1,1").arg(charset)},
                        csvPath, outDir, out, "ru_RU.UTF-8"));
        const QByteArray saved = test::readAll(out);
        QVERIFY2(saved.contains(charset == u"76" ? QByteArray("25.12.85") : QByteArray("25.12.85")), saved.constData());
        if (charset == u"34")
            QVERIFY2(saved.contains("\xC8\xE2\xE0\xED"), saved.constData());  // «Иван» in Windows-1251

        const ListFileImport result = importListFile(out, kRussian, 2025);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        // Every date must come back whole from its two-digit form.
        QCOMPARE(result.entries, entries);
        QCOMPARE(result.issues.total(), 0);
        QCOMPARE(result.encodingNote, encodingNote);
        // All five dates were written with two-digit years.
        QCOMPARE(result.twoDigitYears, entries.size());
        // The file written by Calc is not taken as the program's own format.
        QVERIFY(!result.ownFormat);
        const QString summary = importSummary(result);
        // The summary gives the count 5 and the range 1931–2024 of the years read this way.
        QVERIFY2(summary.contains(QStringLiteral("Год из двух цифр прочитан как последний такой год не позже текущего: дат — 5, "
                                                 "годы 1931–2024.")),
                 qPrintable(summary));
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, which is enough for QProcess and the XML
// classes used here.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
