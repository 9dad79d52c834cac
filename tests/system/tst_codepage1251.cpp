// Code page 1251 against an independent converter: glibc's iconv decodes every byte as we do (but
// 0x98, which iconv leaves unassigned and Windows maps to U+0098; tests/windows checks all 256
// bytes against Windows' own MultiByteToWideChar), and every character goes back to its byte.
#include "system/CodePage1251.h"

#include <QTest>

#include <iconv.h>

using namespace numiva;

namespace {

// What glibc's CP1251 makes of one byte, or nothing when it refuses it.
std::optional<char16_t> iconvChar(unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char in[1] = {static_cast<char>(byte)};
    char out[4] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || outLeft != 2)
        return std::nullopt;
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
}

}  // namespace

class TestCodePage1251 : public QObject {
    Q_OBJECT
private slots:
    void everyByteAsIconvDecodesIt()
    {
        QVERIFY2(iconvChar('A').has_value(), "glibc's iconv has no CP1251");
        for (int byte = 0; byte < 256; ++byte) {
            const auto expected = iconvChar(static_cast<unsigned char>(byte));
            if (byte == 0x98) {
                QVERIFY(!expected);
                QCOMPARE(int(windows1251Char(0x98)), 0x98);
                continue;
            }
            QVERIFY2(expected, qPrintable(QString::number(byte, 16)));
            QCOMPARE(int(windows1251Char(static_cast<unsigned char>(byte))), int(*expected));
        }
    }

    void everyCharacterBackToItsByte()
    {
        for (int byte = 0; byte < 256; ++byte)
            QCOMPARE(windows1251Byte(windows1251Char(static_cast<unsigned char>(byte))), byte);
    }

    void charactersWithoutAByte_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("e acute") << 0x00E9;
        QTest::newRow("high surrogate") << 0xD83D;
        QTest::newRow("CJK") << 0x674E;
        QTest::newRow("replacement character") << 0xFFFD;
        QTest::newRow("U+0081 (0x81 is Ѓ)") << 0x0081;
    }

    void charactersWithoutAByte()
    {
        QFETCH(int, unit);
        QCOMPARE(windows1251Byte(static_cast<char16_t>(unit)), -1);
    }

    void decodesText()
    {
        QCOMPARE(decodeWindows1251("\xC8\xE2\xE0\xED \xA8\xEB\xEA\xE0 \xB9 5"), QStringLiteral("Иван Ёлка № 5"));
        QCOMPARE(decodeWindows1251(""), QString());
    }
};

QTEST_MAIN(TestCodePage1251)
#include "tst_codepage1251.moc"
