/*
 * Qt Test checks of how person names are cleaned, measured, compared, checked for visible content,
 * wrapped for right-to-left display, ordered and cut to the length limit, and of how PersonList
 * stores and finds them. Most checks are data-driven: a slot named X_data declares columns and
 * rows, and QTest runs slot X once per row, reading each column back with QFETCH under the same
 * name and type. The constants in the anonymous namespace build code points that are hard to type
 * in source. Several rows reuse them so that one character meets different functions: the
 * zero-width space, for example, is kept by cleaning but ignored by the name key.
 */
#include "persons/PersonList.h"
#include "persons/PersonName.h"

#include <QCollator>
#include <QListView>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <numeric>

using namespace numiva;

namespace {

// Paired with the preceding letter it forms a decomposed character, which cleaning must compose
// into one code point and which length counts as one character.
const QString kBreve = QString(QChar(0x0306));          // combining breve
// Kept by cleaning, ignored by the name key, and shows nothing when it stands alone.
const QString kZeroWidthSpace = QString(QChar(0x200B));
const QString kByteOrderMark = QString(QChar(0xFEFF));
// So QString::size() is 2 while personNameLength() is 1; the fitted rows count cursors in UTF-16
// units, e.g. 49 letters plus this emoji put the cursor at 51.
const QString kEmoji = QString::fromUcs4(U"\U0001F600");  // two UTF-16 code units
// Three emoji joined by two U+200D joiners: 2 + 1 + 2 + 1 + 2 = 8 UTF-16 units that length and
// fitting must treat as one character.
const QString kFamily = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");  // one character seen

}  // namespace

// Each private slot is a test function run in declaration order; Q_OBJECT and the moc include at
// the end make the slots visible to QTest.
class TestPersonName : public QObject {
    Q_OBJECT
private slots:
    void cleaned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("plain") << "Иван Петров" << "Иван Петров";
        QTest::newRow("line feed") << "Иван\nПетров" << "Иван Петров";
        QTest::newRow("CR LF is one blank") << "Иван\r\nПетров" << "Иван Петров";
        QTest::newRow("tab") << "Иван\tПетров" << "Иван Петров";
        // A run of adjacent control characters gives a single blank (BEL and ESC here, CR LF
        // above); only the controls are replaced, so the printable "[31m" that followed ESC
        // remains.
        QTest::newRow("BEL and ESC") << QStringLiteral("Иван\x07\x1b[31m") << "Иван [31m";
        // The literal is split so that b is not read as a further hex digit of the \x7f escape.
        QTest::newRow("DEL") << QStringLiteral("a\x7f" "b") << "a b";
        QTest::newRow("C1 NEL") << QString::fromUtf16(u"a\u0085b") << "a b";
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b") << "a b";
        // Cleaning replaces but does not trim, so a trailing break leaves a trailing blank; the
        // next row shows that runs of blanks are not collapsed either.
        QTest::newRow("trailing break stays a blank") << "Иван\n" << "Иван ";
        QTest::newRow("blanks are kept") << "  Иван  " << "  Иван  ";
        QTest::newRow("decomposed to composed") << QStringLiteral("И") + kBreve + QStringLiteral("ван") << "Йван";
        // The joiners inside kFamily are kept, unlike the direction controls removed below.
        QTest::newRow("emoji kept") << kEmoji + kFamily << kEmoji + kFamily;
        QTest::newRow("zero-width space kept") << QStringLiteral("Ив") + kZeroWidthSpace + QStringLiteral("ан") << QStringLiteral("Ив") + kZeroWidthSpace + QStringLiteral("ан");
        // Every other space becomes a plain blank.
        QTest::newRow("no-break space") << QString::fromUtf16(u"Анна\u00A0Иванова") << "Анна Иванова";
        QTest::newRow("narrow no-break space") << QString::fromUtf16(u"Анна\u202FИванова") << "Анна Иванова";
        QTest::newRow("figure space") << QString::fromUtf16(u"Анна\u2007Иванова") << "Анна Иванова";
        QTest::newRow("ideographic space") << QString::fromUtf16(u"Анна\u3000Иванова") << "Анна Иванова";
        // Direction controls are removed: a name cannot reorder what is shown after it.
        QTest::newRow("right-to-left override") << QString::fromUtf16(u"Иван\u202E") << "Иван";
        // U+202A, U+202B and U+202D open embeddings or overrides and U+202C pops them; each is
        // dropped without leaving a blank, unlike the controls above.
        QTest::newRow("embeddings and pop") << QString::fromUtf16(u"\u202AИ\u202Bв\u202Cа\u202Dн") << "Иван";
        QTest::newRow("isolates") << QString::fromUtf16(u"\u2066И\u2067в\u2068а\u2069н") << "Иван";
        QTest::newRow("direction marks") << QString::fromUtf16(u"\u200EИв\u200Fан\u061C") << "Иван";
    }
    void cleaned()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(cleanedPersonName(text), cleaned);
    }

    // The cursor stays where it was relative to the text around it.
    void cleanedMovesCursor()
    {
        // Cursor positions are UTF-16 indexes: 6 is 4 letters plus CR LF, and once the pair
        // becomes one blank the same spot is index 5.
        int cursor = 6;  // after "Иван\r\n"
        QCOMPARE(cleanedPersonName(QStringLiteral("Иван\r\nПетров"), &cursor), QStringLiteral("Иван Петров"));
        QCOMPARE(cursor, 5);
        // Composition absorbs the breve, so the spot after the composed letter becomes index 1.
        cursor = 2;  // after "И" + breve
        QCOMPARE(cleanedPersonName(QStringLiteral("И") + kBreve + QStringLiteral("ван"), &cursor), QStringLiteral("Йван"));
        QCOMPARE(cursor, 1);
    }

    void length_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        // Length counts characters as a reader sees them, not UTF-16 units.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("cyrillic") << "Пётр" << 4;
        QTest::newRow("decomposed letter") << QStringLiteral("И") + kBreve << 1;
        QTest::newRow("emoji") << kEmoji << 1;
        QTest::newRow("family") << kFamily << 1;
        // 1 + 1 + 1 + 1 = 4 characters, while QString::size() is 1 + 2 + 8 + 1 = 12.
        QTest::newRow("mixed") << QStringLiteral("Я") + kEmoji + kFamily + QStringLiteral(" ") << 4;
    }
    void length()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QCOMPARE(personNameLength(name), length);
    }

    // Same name: letter case and invisible format characters do not count.
    void sameName_data()
    {
        // same says whether the two keys compare equal; sameName also expects indexOfName to find
        // the stored name exactly when they do.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("same");
        QTest::newRow("case") << "Пётр" << "ПЁТР" << true;
        QTest::newRow("zero-width space") << "Иван" << QStringLiteral("Ив") + kZeroWidthSpace + QStringLiteral("ан") << true;
        QTest::newRow("byte order mark") << "Иван" << kByteOrderMark + QStringLiteral("Иван") << true;
        QTest::newRow("decomposed") << "Йван" << QStringLiteral("И") + kBreve + QStringLiteral("ван") << true;
        QTest::newRow("decomposed stored") << QStringLiteral("И") + kBreve + QStringLiteral("ван") << "йВАН" << true;
        // A trailing blank is a character, so these keys differ.
        QTest::newRow("blank counts") << "Иван" << "Иван " << false;
        // Spaces of every kind are a blank; default-ignorable code points do not count.
        QTest::newRow("no-break space") << "Анна Иванова" << QString::fromUtf16(u"Анна\u00A0Иванова") << true;
        QTest::newRow("narrow no-break space") << "Анна Иванова" << QString::fromUtf16(u"Анна\u202FИванова") << true;
        QTest::newRow("figure space") << "Анна Иванова" << QString::fromUtf16(u"Анна\u2007Иванова") << true;
        QTest::newRow("ideographic space") << "Анна Иванова" << QString::fromUtf16(u"Анна\u3000Иванова") << true;
        QTest::newRow("combining grapheme joiner") << "Анна" << QString::fromUtf16(u"Ан\u034Fна") << true;
        QTest::newRow("variation selector 16") << "Анна" << QString::fromUtf16(u"Анна\uFE0F") << true;
        QTest::newRow("variation selector supplement") << "Анна" << QString::fromUtf16(u"Анна\U000E0100") << true;
        QTest::newRow("Hangul filler") << "Анна" << QString::fromUtf16(u"Анна\u3164") << true;
        QTest::newRow("Hangul choseong filler") << "Анна" << QString::fromUtf16(u"\u115FАнна") << true;
        QTest::newRow("Hangul jungseong filler") << "Анна" << QString::fromUtf16(u"Ан\u1160на") << true;
        QTest::newRow("halfwidth Hangul filler") << "Анна" << QString::fromUtf16(u"Анна\uFFA0") << true;
        QTest::newRow("soft hyphen") << "Анна" << QString::fromUtf16(u"Ан\u00ADна") << true;
        // U+2800 is keyed as an ordinary blank rather than ignored, though personNameIsVisible
        // treats it as showing nothing.
        QTest::newRow("Braille blank is a blank") << "Иван Петров" << QString::fromUtf16(u"Иван\u2800Петров") << true;
        QTest::newRow("object replacement character") << "Иван" << QString::fromUtf16(u"Иван\uFFFC") << true;
        // Keys fold case but keep diacritics: И and Й differ.
        QTest::newRow("different letter") << "Иван" << "Йван" << false;
    }
    void sameName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, same);
        QCOMPARE(personNameKey(stored) == personNameKey(asked), same);
        // Declared before persons, so by C++ destruction order the view outlives the list that was
        // given its address.
        QListView widget;
        PersonList persons(&widget);
        // A different first entry puts the stored name at index 1, so a match cannot be mistaken
        // for a default 0; -1 means no match.
        persons.append({QStringLiteral("Другой"), QStringLiteral("01.01.2000")});
        persons.append({stored, QStringLiteral("25.12.1985")});
        QCOMPARE(persons.indexOfName(asked), same ? 1 : -1);
    }

    // A name of invisible characters only shows nothing: it is no name. Blanks are characters.
    void visible_data()
    {
        // A string made only of default-ignorable, blank-looking or invalid code points is not
        // visible, but an ordinary blank is.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("visible");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero-width spaces") << QString::fromUtf16(u"\u200B\u200B") << false;
        QTest::newRow("byte order mark") << QString::fromUtf16(u"\uFEFF") << false;
        QTest::newRow("Hangul fillers") << QString::fromUtf16(u"\u3164\u115F\u1160\uFFA0") << false;
        QTest::newRow("variation selectors") << QString::fromUtf16(u"\uFE0F\U000E0100") << false;
        QTest::newRow("combining grapheme joiner") << QString::fromUtf16(u"\u034F") << false;
        QTest::newRow("Braille blanks") << QString::fromUtf16(u"\u2800\u2800\u2800") << false;
        QTest::newRow("object replacement character") << QString::fromUtf16(u"\uFFFC") << false;
        QTest::newRow("Braille blank, object replacement, zero-width space")
            << QString::fromUtf16(u"\u2800\uFFFC\u200B") << false;
        QTest::newRow("noncharacters") << QString::fromUtf16(u"\uFDD0\uFFFF\U0010FFFE") << false;
        // Built from a QChar because a u"" literal cannot hold a lone surrogate.
        QTest::newRow("an unpaired surrogate") << QString(QChar(0xD800)) << false;
        QTest::newRow("a Braille dot") << QString::fromUtf16(u"\u2801") << true;
        QTest::newRow("a letter among Braille blanks") << QString::fromUtf16(u"\u2800Я\u2800") << true;
        // An ordinary blank counts as visible, unlike the Braille blank U+2800.
        QTest::newRow("a blank") << " " << true;
        QTest::newRow("a letter among invisibles") << QString::fromUtf16(u"\u200BЯ\u200B") << true;
    }
    void visible()
    {
        QFETCH(QString, name);
        QFETCH(bool, visible);
        QCOMPARE(personNameIsVisible(name), visible);
    }

    // Beside other text a name written from right to left is isolated; other names stay as they are.
    void isolated_data()
    {
        // Names with right-to-left letters come back between U+2068 (first strong isolate) and
        // U+2069 (pop directional isolate); others come back unchanged.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("isolated");
        QTest::newRow("Cyrillic") << "Иван" << "Иван";
        QTest::newRow("Latin with digits") << "Zoë 2" << "Zoë 2";
        QTest::newRow("Hebrew") << QString::fromUtf16(u"שלום") << QString::fromUtf16(u"\u2068שלום\u2069");
        // A name with Arabic letters is wrapped whole, its Latin part included.
        QTest::newRow("Arabic among Latin") << QString::fromUtf16(u"Ali علي") << QString::fromUtf16(u"\u2068Ali علي\u2069");
    }
    void isolated()
    {
        QFETCH(QString, name);
        QFETCH(QString, isolated);
        QCOMPARE(isolatedPersonName(name), isolated);
    }

    // The order of names: Russian collation (ё after е, letter case ignored, numbers by value),
    // equal names in the order given.
    void nameOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        // order lists indexes into names in their sorted order.
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("Russian letters") << QStringList{"Юрий", "Ёлкин", "Елена", "алла", "Жанна"}
                                         << QList<int>{3, 2, 1, 4, 0};
        // 9 before 10 before 100 by value, where plain text order would put 10 and 100 before 9.
        QTest::newRow("numbers by value") << QStringList{"Персона 10", "Персона 9", "Персона 100"} << QList<int>{1, 0, 2};
        QTest::newRow("equal names keep their order") << QStringList{"Анна", "борис", "АННА", "анна"}
                                                      << QList<int>{0, 2, 3, 1};
        QTest::newRow("none") << QStringList{} << QList<int>{};
    }
    void nameOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, order);
        QCOMPARE(personNameOrder(names), order);
    }

    // A long list is ordered in parts (one per processor) that are merged: the order is the one a
    // comparison of every two names gives, equal names in the order given.
    void longNameOrder()
    {
        const QStringList first{"Анна", "Борис", "Вера", "Глеб", "Дарья", "Ёжиков", "Жанна", "Зоя", "Илья", "Яна"};
        QStringList names;
        // 7 and 10 share no factor, so (i * 7) % 10 cycles all ten first names, odd i upper-cased;
        // the string depends only on i % 1000, so each of 1000 strings recurs 30 times (i = 1 and
        // i = 1001 both give "ЗОЯ 919"), which makes a stable order matter.
        for (int i = 0; i < 30000; ++i)
            names.append(QStringLiteral("%1 %2").arg(i % 2 ? first.at((i * 7) % 10).toUpper() : first.at((i * 7) % 10))
                             .arg((i * 7919) % 1000));
        // The settings the order must follow: Russian locale, case ignored, digits compared as
        // numbers.
        QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        // Indexes 0..n-1 sorted stably by the collator give the expected permutation, equal names
        // staying in index order.
        QList<int> expected(names.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return collator.compare(names.at(a), names.at(b)) < 0; });
        QCOMPARE(personNameOrder(names), expected);
    }

    // The register keeps names cleaned, whoever appends them.
    void appendStoresCleanedName()
    {
        QListView widget;
        PersonList persons(&widget);
        persons.append({QStringLiteral("И") + kBreve + QStringLiteral("ван\nПетров"), QStringLiteral("25.12.1985")});
        // The entry was appended raw, with a decomposed letter and a line break, so name(0)
        // returning the cleaned form shows that append cleans it.
        QCOMPARE(persons.name(0), QStringLiteral("Йван Петров"));
    }

    // At the limit an insertion keeps the whole characters that fit, never half of one.
    void fitted_data()
    {
        // before is the text before the edit, after the text the edit would give, with cursor just
        // past the insertion; the rows imply a limit of 50 characters.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");  // in after
        QTest::addColumn<QString>("fitted");
        QTest::addColumn<int>("fittedCursor");
        const QString a49(49, u'a');
        const QString a50(50, u'a');
        // 49 letters plus one emoji is exactly 50 characters; the cursor 51 counts the emoji's two
        // units.
        QTest::newRow("fits") << a49 << a49 + kEmoji << 51 << a49 + kEmoji << 51;
        // The emoji is dropped whole and the cursor falls back to 50, the end of the kept text.
        QTest::newRow("emoji after 50") << a50 << a50 + kEmoji << 52 << a50 << 50;
        // Of two pasted emoji only one fits: 49 + 2 = 51 units.
        QTest::newRow("paste cut at whole emoji") << a49 << a49 + kEmoji + kEmoji << 53 << a49 + kEmoji << 51;
        // The 8-unit family counts as one character and fits; the b after it is dropped, so the
        // cursor ends at 49 + 8 = 57.
        QTest::newRow("family kept whole") << a49 << a49 + kFamily + QStringLiteral("b") << 49 + int(kFamily.size()) + 1
                                           << a49 + kFamily << 49 + int(kFamily.size());
        // A full name accepts nothing: before comes back unchanged and the cursor returns to 25,
        // where XY was inserted.
        QTest::newRow("insert in the middle") << a50 << QString(25, u'a') + QStringLiteral("XY") + QString(25, u'a') << 27 << a50
                                              << 25;
        // 48 letters leave room for two of X, Y and Z; Z is dropped and the cursor lands after Y
        // at 24 + 2 = 26.
        QTest::newRow("paste in the middle, part fits")
            << QString(48, u'a') << QString(24, u'a') + QStringLiteral("XYZ") + QString(24, u'a') << 27
            << QString(24, u'a') + QStringLiteral("XY") + QString(24, u'a') << 26;
    }
    void fitted()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, fitted);
        QFETCH(int, fittedCursor);
        QCOMPARE(fittedPersonName(before, after, &cursor), fitted);
        QCOMPARE(cursor, fittedCursor);
        QVERIFY(personNameLength(fitted) <= kPersonNameMaxLength);
        // A split surrogate pair must not turn into U+FFFD.
        QVERIFY(!fitted.contains(QChar::ReplacementCharacter));
    }
};

// QTEST_MAIN rather than a GUI-less main because sameName and appendStoresCleanedName construct a
// QListView, which needs a QApplication.
QTEST_MAIN(TestPersonName)
#include "tst_personname.moc"
