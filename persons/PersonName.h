#pragma once
// Person names as the register keeps them: as the user sees them. Control characters (line
// breaks, tabs, C0 and C1 codes) become blanks, a run of them one blank, and so does every other
// space character (no-break space, narrow no-break space, ideographic space ...); the controls of
// text direction (U+202A-U+202E, U+2066-U+2069, the direction marks) are removed, so that no name
// can reorder the text shown after it. Names are kept in Unicode normal form C; the length limit
// counts characters as the user sees them (grapheme clusters), so an emoji or a letter with its
// accents is never split. Two names are the same name when they differ only in letter case or in
// invisible characters (format characters such as the zero-width space and the byte order mark,
// and every other default-ignorable code point: variation selectors, the combining grapheme
// joiner, the Hangul fillers ...). A name of invisible characters only is no name at all, and
// neither is one made only of characters that draw nothing (the Braille blank U+2800, the object
// replacement character U+FFFC, noncharacters); the Braille blank compares as a blank.

#include <QList>
#include <QString>
#include <QStringList>

namespace numiva {

// The longest name, in characters as the user sees them.
constexpr int kPersonNameMaxLength = 50;

// The name with control and space characters as blanks and without direction controls, in normal
// form C. When cursor is given, it is a position in text and is moved to the same place in the
// result.
QString cleanedPersonName(const QString& text, int* cursor = nullptr);

// The number of characters as the user sees them (grapheme clusters).
int personNameLength(const QString& name);

// The first length characters as the user sees them.
QString personNameLeft(const QString& name, int length);

// The names in the order a Russian reader expects (QCollator for Russian: letter case ignored,
// numbers by their value): the indices into names, the first name's first; names that compare
// equal keep their order. A long list is shared among the processors.
QList<int> personNameOrder(const QStringList& names);

// What the uniqueness rule compares: the name with every space character as a blank, without
// invisible characters, in normal form C, case-folded.
QString personNameKey(const QString& name);

// Whether the name shows anything: false for an empty name and for one made only of invisible
// characters and characters that draw nothing. Blanks count as characters (a name of blanks is a
// name).
bool personNameIsVisible(const QString& name);

// The name as it is put beside other text (a heading "name (date)"): a name written from right to
// left is isolated (first-strong isolate ... pop directional isolate), so that what follows it
// keeps its order; any other name is returned as it is.
QString isolatedPersonName(const QString& name);

// Keeps an edit within the length limit: of what the edit from before to after inserted, as much
// is kept as fits, whole characters only. When cursor is given it is set after the kept part.
QString fittedPersonName(const QString& before, const QString& after, int* cursor = nullptr);

}  // namespace numiva
