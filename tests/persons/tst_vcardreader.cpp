#include "persons/ListFileImport.h"
#include "persons/VCardReader.h"
#include "tests/support/TestSupport.h"

#include <QTest>

using namespace numiva;

namespace {

// One card as a line of text: "line|name|birthday" plus "|text", "|no year", "|open" or
// "|charset:<name>" where they apply.
QString describeCard(const VCard& card)
{
    QString text = QStringLiteral("%1|%2|%3").arg(card.line).arg(card.name, card.hasBirthday ? card.birthday : QStringLiteral("-"));
    if (card.birthdayIsText)
        text += QStringLiteral("|text");
    if (card.birthdayOmitsYear)
        text += QStringLiteral("|no year");
    if (!card.complete)
        text += QStringLiteral("|open");
    if (!card.unknownCharset.isEmpty())
        text += QStringLiteral("|charset:") + card.unknownCharset;
    return text;
}

QStringList readCards(const QByteArray& data)
{
    VCardReader reader(data);
    QStringList cards;
    VCard card;
    while (reader.next(card))
        cards.append(describeCard(card));
    return cards;
}

QStringList describeEntries(const QList<TPersoneDate>& entries)
{
    QStringList out;
    for (const TPersoneDate& entry : entries)
        out.append(entry.name + u'|' + entry.DateText + (entry.ticked ? QStringLiteral("|ticked") : QString()));
    return out;
}

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

}  // namespace

class TestVCardReader : public QObject {
    Q_OBJECT
private slots:
    void cards_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("3.0 folding takes out one blank")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ива\r\n н Петров\r\nBDAY:1985-\r\n\t12-25\r\nEND:VCARD\r\n")
            << QStringList{"1|Иван Петров|1985-12-25"};
        QTest::newRow("2.1 folding keeps the blank")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Иван\r\n Петров\r\nEND:VCARD\r\n") << QStringList{"1|Иван Петров|-"};
        QTest::newRow("escapes") << QByteArray("BEGIN:VCARD\nFN:a\\,b\\;c\\\\d\\ne\\x\nEND:VCARD\n")
                                 << QStringList{"1|a,b;c\\d\ne\\x|-"};
        QTest::newRow("N put together") << QByteArray("BEGIN:VCARD\nN:Петров;Иван;Сергеевич;Др.;мл.\nEND:VCARD\n")
                                        << QStringList{"1|Др. Иван Сергеевич Петров мл.|-"};
        QTest::newRow("N with lists and escapes")
            << QByteArray("BEGIN:VCARD\nN:Stevenson\\, Sr.;John;Philip,Paul;;\nEND:VCARD\n")
            << QStringList{"1|John Philip Paul Stevenson, Sr.|-"};
        QTest::newRow("N with missing parts") << QByteArray("BEGIN:VCARD\nN:;Ольга\nEND:VCARD\n") << QStringList{"1|Ольга|-"};
        QTest::newRow("FN before N whatever the order")
            << QByteArray("BEGIN:VCARD\nN:Петров;Иван\nFN:Ваня\nEND:VCARD\n") << QStringList{"1|Ваня|-"};
        QTest::newRow("empty FN falls back to N") << QByteArray("BEGIN:VCARD\nFN: \nN:Петров;Иван\nEND:VCARD\n")
                                                  << QStringList{"1|Иван Петров|-"};
        QTest::newRow("group prefix and small letters")
            << QByteArray("begin:vcard\nitem1.fn:Иван\nItem2.Bday:19900101\nend:vcard\n") << QStringList{"1|Иван|19900101"};
        QTest::newRow("colon in a quoted parameter") << QByteArray("BEGIN:VCARD\nFN;X-A=\"a:b\":Иван\nEND:VCARD\n")
                                                     << QStringList{"1|Иван|-"};
        QTest::newRow("first BDAY counts") << QByteArray("BEGIN:VCARD\nFN:a\nBDAY:19900101\nBDAY:20000101\nEND:VCARD\n")
                                           << QStringList{"1|a|19900101"};
        QTest::newRow("text birthday") << QByteArray("BEGIN:VCARD\nFN:a\nBDAY;VALUE=text:circa 1800\nEND:VCARD\n")
                                       << QStringList{"1|a|circa 1800|text"};
        QTest::newRow("Apple's year left out")
            << QByteArray("BEGIN:VCARD\nFN:a\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-03-15\nEND:VCARD\n")
            << QStringList{"1|a|1604-03-15|no year"};
        QTest::newRow("card left open") << QByteArray("BEGIN:VCARD\nFN:a\nBDAY:19900101\n")
                                        << QStringList{"1|a|19900101|open"};
        QTest::newRow("nested card passed over")
            << QByteArray("BEGIN:VCARD\nVERSION:2.1\nFN:Шеф\nAGENT:\nBEGIN:VCARD\nFN:Секретарь\nBDAY:19700101\nEND:VCARD\n"
                          "BDAY:19600101\nEND:VCARD\nBEGIN:VCARD\nFN:Третий\nEND:VCARD\n")
            << QStringList{"1|Шеф|19600101", "11|Третий|-"};
        QTest::newRow("unknown character set")
            << QByteArray("BEGIN:VCARD\nFN;CHARSET=x-mac-cyrillic:abc\nEND:VCARD\n") << QStringList{"1|abc|-|charset:x-mac-cyrillic"};
        QTest::newRow("KOI8-R quoted-printable")
            << QByteArray("BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=KOI8-R;ENCODING=QUOTED-PRINTABLE:=E9=D7=C1=CE\nEND:VCARD\n")
            << QStringList{"1|Иван|-"};
        QTest::newRow("quoted-printable soft break of a property passed over")
            << QByteArray("BEGIN:VCARD\nVERSION:2.1\nFN:Иван\nNOTE;ENCODING=QUOTED-PRINTABLE:abc=\nFN:not a name=\nBDAY:19990101\n"
                          "BDAY:19800101\nEND:VCARD\n")
            << QStringList{"1|Иван|19800101"};
        QTest::newRow("quoted-printable without a soft break is not continued")
            << QByteArray("BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:=D0=98=D0=B2=D0=B0=D0=BD\nBDAY:19800101\nEND:VCARD\n")
            << QStringList{"1|Иван|19800101"};
        QTest::newRow("quoted-printable with a bad escape") << QByteArray("BEGIN:VCARD\nFN;QUOTED-PRINTABLE:a=ZZb=4\nEND:VCARD\n")
                                                           << QStringList{"1|a=ZZb=4|-"};
        QTest::newRow("bytes without charset, not UTF-8") << QByteArray("BEGIN:VCARD\nFN:\xC8\xE2\xE0\xED\nEND:VCARD\n")
                                                         << QStringList{"1|Иван|-"};
        QTest::newRow("lines counted with CR only and folds")
            << QByteArray("junk\rBEGIN:VCARD\rFN:a\r b\rEND:VCARD\r\rBEGIN:VCARD\rFN:c\rEND:VCARD") << QStringList{"2|ab|-", "7|c|-"};
        QTest::newRow("base64 lines of 2.1 without indent")
            << QByteArray("BEGIN:VCARD\nVERSION:2.1\nPHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\nSkZJRgABAQ+/\n\nFN:a\nEND:VCARD\n")
            << QStringList{"1|a|-"};
        QTest::newRow("no card") << QByteArray("Имя;Дата рождения\nИван;25.12.1985\n") << QStringList{};
        QTest::newRow("END without BEGIN") << QByteArray("END:VCARD\nFN:a\n") << QStringList{};
    }
    void cards()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, cards);
        QCOMPARE(readCards(data), cards);
    }

    // A property longer than the limit keeps its beginning; what follows is read as usual.
    void longValues()
    {
        const QByteArray longName(3 * VCardReader::kMaxValueLength, 'a');
        QByteArray folded;
        for (qsizetype i = 0; i < longName.size(); i += 70)
            folded += (i == 0 ? "FN:" : "\r\n ") + longName.mid(i, 70);
        const QByteArray photo = "PHOTO;ENCODING=b:" + QByteArray(4 * 1024 * 1024, 'Q');
        const QByteArray data = "BEGIN:VCARD\r\n" + folded + "\r\n" + photo + "\r\nBDAY:19900101\r\nEND:VCARD\r\n";
        VCardReader reader(data);
        VCard card;
        QVERIFY(reader.next(card));
        QCOMPARE(card.name, QString(VCardReader::kMaxValueLength, u'a'));
        QCOMPARE(card.birthday, QStringLiteral("19900101"));
        QVERIFY(card.complete);
        QVERIFY(!reader.next(card));
        QCOMPARE(reader.position(), data.size());
    }

    // Files in the shapes that real exporters write.
    void exporterFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("remarks");
        QTest::addColumn<int>("skipped");
        QTest::newRow("Android 3.0 export with photos")
            << "android-3.0.vcf"
            << QStringList{"Иван Петров|25.12.1985", "Ольга|01.01.1990", "Кузнецов, Алексей|04.07.1970"}
            << QStringList{"строка 63, «Мария Сидорова»: нет дня рождения (BDAY)",
                           "строка 69, «Павел Орлов»: день рождения без года: «--0315»",
                           "строка 105, «Анна Смирнова»: нет такой даты: «1999-02-29»"}
            << 3;
        QTest::newRow("2.1 with quoted-printable Cyrillic")
            << "nokia-2.1.vcf" << QStringList{"Екатерина Васильева|25.12.1985", "Борис Зайцев|31.01.1960", "Мин Ли|03.10.1975"}
            << QStringList{"строка 26, «Гость»: нет дня рождения (BDAY)"} << 1;
        QTest::newRow("Thunderbird 4.0") << "thunderbird-4.0.vcf"
                                         << QStringList{"Дмитрий Громов|29.02.1980", "Алёна Ёлкина|30.09.2001"}
                                         << QStringList{"строка 10, «Прадедушка»: день рождения записан словами: «примерно 1890»"}
                                         << 1;
        QTest::newRow("Apple Contacts") << "apple-3.0.vcf" << QStringList{"Вера Носова|06.05.1979"}
                                        << QStringList{"строка 1, «Артём Белов»: день рождения без года: «1604-03-15»"} << 1;
        QTest::newRow("Google Contacts") << "google-3.0.vcf" << QStringList{"Юрий Гагарин|09.03.1934"}
                                         << QStringList{"строка 7, «Сосед»: день рождения без года: «--03-15»"} << 1;
    }
    void exporterFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, remarks);
        QFETCH(int, skipped);
        const ListFileImport result = importListFile(test::testDataDir() + u'/' + file, kRussian, 2025);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(result.kind, ListFileKind::VCard);
        QCOMPARE(describeEntries(result.entries), entries);  // from a contact book: none ticked
        QCOMPARE(result.issues.shown(), remarks);
        QCOMPARE(result.issues.skipped(), skipped);
        QVERIFY(importSummary(result).contains(QStringLiteral("Пропущено карточек: %1.").arg(skipped)));
    }

    // Persons from contacts are not ticked, whatever their number.
    void thousandCards()
    {
        QByteArray data;
        for (int i = 0; i < 1000; ++i)
            data += QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Контакт %1\r\nBDAY:%2-05-17\r\nEND:VCARD\r\n")
                        .arg(i)
                        .arg(1930 + i % 80)
                        .toUtf8();
        const ListFileImport result = importListData(data, ListFileKind::VCard, kRussian, 2025);
        QVERIFY(result.ok());
        QCOMPARE(result.entries.size(), 1000);
        QCOMPARE(result.entries.at(999), (TPersoneDate{QStringLiteral("Контакт 999"), QStringLiteral("17.05.1969"), false}));
        QVERIFY(std::none_of(result.entries.cbegin(), result.entries.cend(), [](const TPersoneDate& e) { return e.ticked; }));
    }
};

QTEST_GUILESS_MAIN(TestVCardReader)
#include "tst_vcardreader.moc"
