#pragma once
// A reader of vCard files (versions 2.1, 3.0 and 4.0, any number of cards) as phones, Thunderbird,
// Outlook and Google Contacts export them, for the name and the birthday of each card:
//  - folded lines (a line beginning with a blank or tab continues the one before), and in 2.1 the
//    soft line breaks of quoted-printable values ("=" at the end of a line);
//  - ENCODING=QUOTED-PRINTABLE (or the bare QUOTED-PRINTABLE of 2.1) and CHARSET= (UTF-8,
//    Windows-1251, KOI8-R, Latin-1); without CHARSET the card's text is UTF-8 when valid, else
//    Windows-1251;
//  - the escapes \n, \, \; and \\ of text values;
//  - group prefixes ("item1.FN") and letter case of property names.
// The name is FN, else N put together (prefix, given, additional, family, suffix). Everything else,
// photos included, is passed over without being copied. A card nested in another (2.1 AGENT) is
// passed over as well.

#include <QByteArrayView>
#include <QString>

namespace numiva {

struct VCard {
    int line = 0;  // the line of BEGIN:VCARD, from 1
    QString name;  // the ends trimmed; empty when the card has neither FN nor N
    bool hasBirthday = false;
    QString birthday;                 // the BDAY value as written
    bool birthdayIsText = false;      // BDAY;VALUE=text (4.0): words, not a date
    bool birthdayOmitsYear = false;   // X-APPLE-OMIT-YEAR names the birthday's year: the year is a stand-in
    bool complete = false;            // END:VCARD came before the end of the file
    QString unknownCharset;           // a CHARSET of the name or birthday not known here
    QString overLimit;                // why a property of the card is beyond the reader's limits (Russian)
};

class VCardReader {
public:
    // Longest name or birthday value read, in bytes: a card with a longer one is skipped with its
    // reason. Other properties (photos) are passed over whatever their length.
    static constexpr qsizetype kMaxValueLength = 16 * 1024;
    // Most parameters of one property, and the longest name with its parameters, in bytes: a card
    // with a property beyond them is skipped with its reason, and no more of them is kept.
    static constexpr qsizetype kMaxParameters = 64;
    static constexpr qsizetype kMaxHeadLength = 16 * 1024;

    // The data must outlive the reader.
    explicit VCardReader(QByteArrayView data);

    // The next card; false when no card is left.
    bool next(VCard& card);

    // How far the reading has come, in bytes.
    qsizetype position() const { return pos_; }

private:
    struct Line;
    bool nextLine(Line& line);
    bool continues() const;
    void skipPhysicalLine(qsizetype& begin, qsizetype& end);

    QByteArrayView data_;
    qsizetype pos_ = 0;
    int lineNumber_ = 0;   // physical lines read so far
    bool keepFoldBlank_ = false;  // 2.1 unfolds without taking out the blank
};

}  // namespace numiva
