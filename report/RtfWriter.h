#pragma once
// A small RTF writer for report documents: paragraphs, character runs with font, size, colour,
// bold, italic, underline and strike-out, and the report pictures as embedded Windows metafiles
// (\wmetafile8: vector drawings that every RTF reader shows, WordPad included), each distinct
// picture made once. The document is laid out for the report's page (ReportPage: A4, paper and
// margins named), and a picture wider than its text width is shown at that width.
//
// Text is written for every reader: the header names code page 1251 (\ansicpg1251, \uc1) and the
// fonts the Cyrillic character set; a character of that code page beyond ASCII goes out as its
// byte \'hh (the last one of a piece of text as \uN\'hh, which ends the word for every reader),
// any other as \uN (signed 16 bits, surrogate pairs for characters beyond the BMP)
// followed by \'3f ("?") for readers without Unicode support. Backslashes and braces are
// escaped, so no text in the document (a person's name, say) can ever act as an RTF control word.

#include "report/ReportProgress.h"

#include <QByteArray>
#include <QStringView>

#include <memory>

class QFont;
class QTextDocument;

namespace numiva {

// The whole document as an RTF file: every block becomes one paragraph ending with \par. Progress
// counts blocks; when it stops the work, the result is empty.
QByteArray documentToRtf(const QTextDocument& document, const ReportProgress& progress = {});

// The same for a document given in pieces (documents with the same default font, written one
// after the other): header() + every piece() in order + footer() is what documentToRtf gives for
// the document of all their blocks. The header names the fonts and colours the pieces used, so it
// is complete once the last piece is written; each distinct picture is made once for all pieces.
class RtfPieceWriter {
public:
    explicit RtfPieceWriter(const QFont& defaultFont);
    ~RtfPieceWriter();
    RtfPieceWriter(const RtfPieceWriter&) = delete;
    RtfPieceWriter& operator=(const RtfPieceWriter&) = delete;

    QByteArray piece(const QTextDocument& piece);
    QByteArray header() const;
    static QByteArray footer();

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

// A piece of text as it appears inside an RTF group (see above). Tabs become \tab, line breaks
// (CR, LF, vertical tab, form feed, U+2028) \line, U+2029 \par, no-break space \~, soft hyphen \-;
// other control characters and object replacement characters are dropped; an unpaired surrogate
// is written as U+FFFD.
QByteArray rtfText(QStringView text);

}  // namespace numiva
