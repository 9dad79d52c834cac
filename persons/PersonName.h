#pragma once
// Person names as the register keeps them: as the user sees them. Control characters (line
// breaks, tabs, C0 and C1 codes) become blanks, a run of them one blank; names are kept in
// Unicode normal form C; the length limit counts characters as the user sees them (grapheme
// clusters), so an emoji or a letter with its accents is never split. Two names are the same
// name when they differ only in letter case or in invisible format characters (zero-width space,
// byte order mark, ...).

#include <QString>

namespace numiva {

// The longest name, in characters as the user sees them.
constexpr int kPersonNameMaxLength = 50;

// The name with control characters as blanks, in normal form C. When cursor is given, it is a
// position in text and is moved to the same place in the result.
QString cleanedPersonName(const QString& text, int* cursor = nullptr);

// The number of characters as the user sees them (grapheme clusters).
int personNameLength(const QString& name);

// The first length characters as the user sees them.
QString personNameLeft(const QString& name, int length);

// What the uniqueness rule compares: the name without format characters, in normal form C,
// case-folded.
QString personNameKey(const QString& name);

// Keeps an edit within the length limit: of what the edit from before to after inserted, as much
// is kept as fits, whole characters only. When cursor is given it is set after the kept part.
QString fittedPersonName(const QString& before, const QString& after, int* cursor = nullptr);

}  // namespace numiva
