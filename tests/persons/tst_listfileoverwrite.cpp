/*
 * Tests the overwrite side of list files. It checks whether a file's bytes are just what writing
 * back the list read from them would give, which name is proposed for a new file beside an old
 * one, and the question shown when a file changed on disk. The program's own file comes from
 * writing kList with listFileCsv. Each data row derives a variant of those bytes, reads it with
 * importListData, and passes the bytes and the read entries to holdsSavedList.
 */
#include "persons/CsvWriter.h"
#include "persons/ListFileImport.h"
#include "persons/ListFileOverwrite.h"
#include "system/FileStamp.h"

#include <QDir>
#include <QStringEncoder>
#include <QTest>

using namespace numiva;

namespace {

// Day, month, year with "." between them. The same format goes to writing and reading, so the
// dates in the saved bytes and in the read entries use one layout.
const DateFormat kRussian{DateOrder::DayMonthYear, "."};

// A name holding the separator ';', a name beginning with '=' and the leap day 29.02.2000. The
// saved bytes therefore carry whatever the writer does with such cells, and each check must read
// them back unchanged.
const QList<TPersoneDate> kList{{QStringLiteral("Иван Петров"), QStringLiteral("25.12.1985"), true},
                                {QStringLiteral("Сидорова; Анна"), QStringLiteral("01.02.2003"), false},
                                {QStringLiteral("=1+1"), QStringLiteral("29.02.2000"), true}};

// The list's bytes as this program writes them, with 2025 as the current year, as on reading.
QByteArray saved()
{
    return listFileCsv(kList, kRussian, 2025);
}

// Drops the three-byte UTF-8 byte order mark when the bytes start with it; other bytes come back
// as they are.
QByteArray withoutBom(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

}  // namespace

class TestListFileOverwrite : public QObject {
    Q_OBJECT
private slots:
    // What the list brings from a file, written back, loses nothing of the file only when the file
    // is the list as this program saves it; the encoding, the byte order mark and the line ends
    // are the only freedom.
    void holdsSavedList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("holds");
        // The reference file. Rows that only change the encoding, the mark or the line ends expect
        // true; rows that change what is written expect false.
        const QByteArray own = saved();
        QTest::newRow("as saved") << own << true;
        QTest::newRow("no byte order mark") << withoutBom(own) << true;
        QTest::newRow("LF line ends") << QByteArray(own).replace("\r\n", "\n") << true;
        // Decoded without the mark, so the UTF-16 row below carries only its own FF FE mark before
        // the code units, two bytes each (hence size() * 2).
        const QString text = QString::fromUtf8(withoutBom(own));
        QByteArray utf16("\xFF\xFE");
        utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16 with a byte order mark") << utf16 << true;
        QStringEncoder cp1251("windows-1251");
        // Added only when this Qt build has the windows-1251 codec; otherwise the row is simply
        // absent.
        if (cp1251.isValid())
            QTest::newRow("Windows-1251") << QByteArray(cp1251.encode(text)) << true;
        // 31.02 is refused on reading, so the read list lacks a line of the file and writing it
        // back would drop that line.
        QTest::newRow("a line skipped") << own + QByteArray("Пётр;31.02.1985;1\r\n") << false;
        QTest::newRow("a blank line") << own + QByteArray("\r\n") << false;
        // The extra column is read past, so writing back would lose the phone values and the
        // title.
        QTest::newRow("one more column") << QByteArray(own).replace("Отмечена\r\n", "Отмечена;Телефон\r\n")
                                                 .replace(";1\r\n", ";1;+7 900\r\n")
                                         << false;
        // An ISO date reads to the same person, but it would be written back as 25.12.1985, so the
        // bytes differ.
        QTest::newRow("another date layout") << QByteArray(own).replace("25.12.1985", "1985-12-25") << false;
        QTest::newRow("no header") << QByteArray(own).replace("Имя;Дата рождения;Отмечена\r\n", "") << false;
        QTest::newRow("header of other titles") << QByteArray(own).replace("Имя;", "ФИО;") << false;
        // Reading turns the tab into a blank, so the written name would differ from the file's.
        QTest::newRow("a name the list cleans") << QByteArray(own).replace("Иван Петров", "Иван\tПетров") << false;
        QTest::newRow("comma separated") << QByteArray("Имя,Дата рождения,Отмечена\r\nИван Петров,25.12.1985,1\r\n") << false;
    }
    void holdsSavedList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, holds);
        // The list as opening the file gives it.
        const ListFileImport read = importListData(bytes, ListFileKind::Csv, kRussian, 2025);
        // Checked first, so a false result comes from holdsSavedList and not from a failed read.
        QVERIFY(read.ok());
        QCOMPARE(numiva::holdsSavedList(bytes, read.entries, kRussian, 2025), holds);
    }

    void newNameBeside()
    {
        // " (Numiva)" goes before the last suffix only ("контакты.2024" is kept whole), and the
        // new name always ends in .csv, even for a .vcf file.
        QCOMPARE(newListFileNameBeside(QStringLiteral("/home/анна/список.csv")),
                 QStringLiteral("/home/анна/список (Numiva).csv"));
        QCOMPARE(newListFileNameBeside(QStringLiteral("/home/анна/контакты.2024.vcf")),
                 QStringLiteral("/home/анна/контакты.2024 (Numiva).csv"));
    }

    // The question names the file and what happened to it.
    void question()
    {
        // A default stamp for both times: only the change kind and the last argument shape the
        // text. In these two rows, true speaks of the list opened from the file and false of the
        // list saved to it.
        FileStamp then;
        const QString deleted = fileChangedQuestion(QStringLiteral("/tmp/список.csv"), FileStamp::Change::Deleted, then,
                                                    then, true);
        // The expected path goes through toNativeSeparators, as the question shows it in the
        // system's form.
        QCOMPARE(deleted, QStringLiteral("Файл «%1» удалён или переименован после того, как список был открыт из него."
                                         "\n\nСохранить список в этот файл заново?")
                              .arg(QDir::toNativeSeparators(QStringLiteral("/tmp/список.csv"))));
        const QString changed = fileChangedQuestion(QStringLiteral("/tmp/список.csv"), FileStamp::Change::Content, then,
                                                    then, false);
        QCOMPARE(changed, QStringLiteral("Файл «%1» изменён после того, как список был сохранён в него: другое содержимое."
                                         "\n\nЗаменить его списком из программы? То, что изменено в файле, будет потеряно.")
                              .arg(QDir::toNativeSeparators(QStringLiteral("/tmp/список.csv"))));
    }
};

QTEST_GUILESS_MAIN(TestListFileOverwrite)
#include "tst_listfileoverwrite.moc"
