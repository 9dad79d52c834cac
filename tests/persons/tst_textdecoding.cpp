#include "persons/TextDecoding.h"

#include <QStringDecoder>
#include <QTest>

using namespace numiva;

Q_DECLARE_METATYPE(numiva::TextEncoding)

class TestTextDecoding : public QObject {
    Q_OBJECT
private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        const QString ivan = QStringLiteral("Иван;25.12.1985");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + ivan.toUtf8() << ivan << TextEncoding::Utf8WithBom;
        QTest::newRow("UTF-8 without BOM") << ivan.toUtf8() << ivan << TextEncoding::Utf8;
        QTest::newRow("ASCII") << QByteArray("Ivan;1.2.1990\r\n") << QStringLiteral("Ivan;1.2.1990\r\n") << TextEncoding::Utf8;
        QTest::newRow("empty") << QByteArray() << QString() << TextEncoding::Utf8;
        QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QString() << TextEncoding::Utf8WithBom;
        QTest::newRow("Windows-1251") << QByteArray("\xC8\xE2\xE0\xED;\xB8\xEB\xEA\xE0") << QStringLiteral("Иван;ёлка")
                                      << TextEncoding::Windows1251;
        QTest::newRow("Windows-1251 that starts as UTF-8 would") << QByteArray("\xD0\x98\xE2\xE0\xED")
                                                                 << QString::fromUtf16(u"Р\u0098ван") << TextEncoding::Windows1251;
        QTest::newRow("UTF-16 LE with BOM") << QByteArray("\xFF\xFE\x18\x04\x32\x04;\x00", 8) << QStringLiteral("Ив;")
                                            << TextEncoding::Utf16LittleEndian;
        QTest::newRow("UTF-16 BE with BOM") << QByteArray("\xFE\xFF\x04\x18\x04\x32\x00;", 8) << QStringLiteral("Ив;")
                                            << TextEncoding::Utf16BigEndian;
        QTest::newRow("UTF-16 pair kept, lone surrogates replaced")
            << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE\x32\xDD\x3D\xD8;\x00", 12)
            << QString::fromUtf16(u"\U0001F600\uFFFD\uFFFD;") << TextEncoding::Utf16LittleEndian;
        QTest::newRow("emoji is UTF-8") << QByteArray("\xF0\x9F\x98\x80") << QString::fromUcs4(U"\U0001F600")
                                        << TextEncoding::Utf8;
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        const DecodedText decoded = decodeListText(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
    }

    void validUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii, longer than a word") << QByteArray("abcdefghijklmnopqrstuvwxyz") << true;
        QTest::newRow("two bytes") << QByteArray("\xD0\x98") << true;
        QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC") << true;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("highest") << QByteArray("\xF4\x8F\xBF\xBF") << true;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("overlong four bytes") << QByteArray("\xF0\x80\x80\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("F5") << QByteArray("\xF5\x80\x80\x80") << false;
        QTest::newRow("lone continuation") << QByteArray("a\x80" "b") << false;
        QTest::newRow("cut at the end") << QByteArray("abcdefgh\xD0") << false;
        QTest::newRow("cut in four bytes") << QByteArray("\xF0\x9F\x98") << false;
        QTest::newRow("continuation missing after ascii run") << QByteArray("abcdefgh\xE2\x82z") << false;
    }
    void validUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(isValidUtf8(bytes), valid);
        // The strict decoder of Qt agrees.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(bytes);
        Q_UNUSED(decoded);
        QCOMPARE(!decoder.hasError(), valid);
    }

    // Our tables against the converters of ICU, which Qt uses on Linux for code pages by name.
    void singleByteTables_data()
    {
        QTest::addColumn<QByteArray>("charset");
        QTest::newRow("windows-1251") << QByteArray("windows-1251");
        QTest::newRow("KOI8-R") << QByteArray("KOI8-R");
    }
    void singleByteTables()
    {
        QFETCH(QByteArray, charset);
        QStringDecoder reference(charset.constData());
        if (!reference.isValid())
            QSKIP("this Qt has no converter for the code page");
        for (int b = 0x20; b < 0x100; ++b) {
            if (b == 0x98 && charset == "windows-1251")
                continue;  // undefined in the code page
            const QByteArray byte(1, char(b));
            QStringDecoder expected(charset.constData());
            const std::optional<QString> ours = decodeCharset(byte, charset);
            QVERIFY(ours);
            QCOMPARE(*ours, QString(expected.decode(byte)));
        }
    }

    void charsets_data()
    {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("UTF-8") << QByteArray("\xD0\x98") << QStringLiteral("И");
        QTest::newRow("Windows-1251 as Outlook") << QByteArray("Windows-1251") << QByteArray("\xC8") << QStringLiteral("И");
        QTest::newRow("koi8-r") << QByteArray("koi8-r") << QByteArray("\xE9") << QStringLiteral("И");
        QTest::newRow("latin-1") << QByteArray("ISO-8859-1") << QByteArray("\xE9") << QStringLiteral("é");
        QTest::newRow("blanks around the name") << QByteArray(" utf-8 ") << QByteArray("a") << QStringLiteral("a");
    }
    void charsets()
    {
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeCharset(bytes, charset), std::optional<QString>(text));
    }

    void unknownCharset()
    {
        QCOMPARE(decodeCharset("a", "x-mac-cyrillic"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestTextDecoding)
#include "tst_textdecoding.moc"
