#pragma once
// Windows-1251, the Russian ANSI code page, both ways and as Windows converts it: every byte has a
// character (0x98, which the code page leaves unassigned, is U+0098, as MultiByteToWideChar gives
// it), and a character has a byte only when decoding that byte gives it back.

#include <QByteArrayView>
#include <QString>

namespace numiva {

// The character of a byte.
char16_t windows1251Char(unsigned char byte);

// The byte of a UTF-16 code unit, or -1 when the code page has none. ASCII maps to itself.
int windows1251Byte(char16_t unit);

// Bytes in Windows-1251 as text.
QString decodeWindows1251(QByteArrayView bytes);

}  // namespace numiva
