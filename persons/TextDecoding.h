#pragma once
// Text of list files as spreadsheets and address books write it. The encoding is decided for the
// file as a whole: a byte order mark says what the bytes are (UTF-8, UTF-16); without one the bytes
// are UTF-8 when at least four in five of their multi-byte sequences are valid UTF-8 (a file that
// is UTF-8 but for a few stray bytes stays UTF-8: the lines holding them are named, never decoded
// otherwise), and Windows-1251 (the Russian ANSI code page, system/CodePage1251.h) otherwise. The
// single-byte code pages are decoded from tables of our own, so the Windows build needs no
// converter library.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace numiva {

enum class TextEncoding { Utf8, Utf8WithBom, Utf16LittleEndian, Utf16BigEndian, Windows1251 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    // UTF-8 only: the lines (from 1; CRLF, LF and CR each end one) holding bytes that are not
    // UTF-8. Their text holds U+FFFD in place of those bytes.
    QList<int> badLines;
};

// The encoding's name as the summary gives it ("UTF-8", "Windows-1251" ...).
QString encodingName(TextEncoding encoding);

// The bytes as text, the byte order mark left out.
DecodedText decodeListText(QByteArrayView bytes);

// Whether the bytes are complete, valid UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(QByteArrayView bytes);

QString decodeKoi8R(QByteArrayView bytes);

// The bytes in a character set named as MIME names it ("UTF-8", "windows-1251", "KOI8-R",
// "ISO-8859-1", "US-ASCII"; letter case ignored); nothing for a character set not known here.
std::optional<QString> decodeCharset(QByteArrayView bytes, QByteArrayView charset);

}  // namespace numiva
