#include "persons/TextDecoding.h"

#include "system/CodePage1251.h"

#include <QStringDecoder>

#include <array>

namespace numiva {

namespace {

// The characters of the KOI8-R bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kKoi8R{
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};

QString decodeSingleByte(QByteArrayView bytes, const std::array<char16_t, 128>& high)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : high[b - 0x80]);
    }
    return text;
}

QString decodeLatin1(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.data(), bytes.size());
}

QString decodeUtf8(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes.data(), bytes.size());
}

// UTF-16 as written, a surrogate without its partner (which no text can hold) as U+FFFD.
QString decodeUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

}  // namespace

namespace {

// The length of the valid UTF-8 sequence at p (1 for ASCII), 0 when the bytes there are not one.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char b = *p;
    if (b < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

struct Utf8Census {
    qsizetype valid = 0;    // multi-byte sequences
    qsizetype invalid = 0;  // bytes that start none
    QList<int> badLines;
};

Utf8Census utf8Census(QByteArrayView bytes)
{
    Utf8Census census;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    int line = 1;
    while (p < end) {
        const unsigned char b = *p;
        if (b == '\n' || (b == '\r' && (p + 1 == end || p[1] != '\n'))) {
            ++line;
            ++p;
            continue;
        }
        const int length = utf8SequenceLength(p, end);
        if (length == 0) {
            ++census.invalid;
            if (census.badLines.isEmpty() || census.badLines.constLast() != line)
                census.badLines.append(line);
            ++p;
        } else {
            if (length > 1)
                ++census.valid;
            p += length;
        }
    }
    return census;
}

}  // namespace

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithBom:
        return QStringLiteral("UTF-8 (с меткой порядка байтов)");
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        return QStringLiteral("UTF-16");
    case TextEncoding::Windows1251:
        return QStringLiteral("Windows-1251");
    }
    return QString();
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Plain ASCII goes eight bytes at a time while it lasts.
        while (end - p >= 8) {
            unsigned long long word = 0;
            for (int i = 0; i < 8; ++i)
                word |= static_cast<unsigned long long>(p[i]) << (8 * i);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0;  // no overlong forms
            else if (b == 0xED)
                high = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += length;
    }
    return true;
}

QString decodeKoi8R(QByteArrayView bytes)
{
    return decodeSingleByte(bytes, kKoi8R);
}

DecodedText decodeListText(QByteArrayView bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF")) {
        const QByteArrayView body = bytes.sliced(3);
        DecodedText decoded{decodeUtf8(body), TextEncoding::Utf8WithBom, {}};
        if (!isValidUtf8(body))
            decoded.badLines = utf8Census(body).badLines;
        return decoded;
    }
    if (startsWith(bytes, "\xFF\xFE"))
        return {decodeUtf16(bytes.sliced(2), QStringDecoder::Utf16LE), TextEncoding::Utf16LittleEndian, {}};
    if (startsWith(bytes, "\xFE\xFF"))
        return {decodeUtf16(bytes.sliced(2), QStringDecoder::Utf16BE), TextEncoding::Utf16BigEndian, {}};
    if (isValidUtf8(bytes))
        return {decodeUtf8(bytes), TextEncoding::Utf8, {}};
    // Not valid as a whole: UTF-8 still when nearly all of its multi-byte sequences are (Cyrillic in
    // Windows-1251 hardly ever forms one).
    Utf8Census census = utf8Census(bytes);
    if (census.valid > 0 && census.valid >= 4 * census.invalid)
        return {decodeUtf8(bytes), TextEncoding::Utf8, std::move(census.badLines)};
    return {decodeWindows1251(bytes), TextEncoding::Windows1251, {}};
}

std::optional<QString> decodeCharset(QByteArrayView bytes, QByteArrayView charset)
{
    const QByteArray name = charset.toByteArray().trimmed().toLower();
    if (name == "utf-8" || name == "utf8")
        return decodeUtf8(bytes);
    if (name == "windows-1251" || name == "cp1251" || name == "cp-1251" || name == "win-1251")
        return decodeWindows1251(bytes);
    if (name == "koi8-r" || name == "koi8r")
        return decodeKoi8R(bytes);
    if (name == "iso-8859-1" || name == "latin1" || name == "us-ascii" || name == "ascii")
        return decodeLatin1(bytes);
    return std::nullopt;
}

}  // namespace numiva
