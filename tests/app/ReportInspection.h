#pragma once
// Reads a report document back paragraph by paragraph, for tests.

#include "report/ReportPicture.h"

#include <QList>
#include <QTextBlock>
#include <QTextDocument>

namespace numiva::test {

struct Paragraph {
    QString text;                        // the characters; a picture is U+FFFC
    QTextCharFormat format;              // format of the first character (or of the block)
    QList<ReportPicture> pictures;
};

inline QList<Paragraph> paragraphs(const QTextDocument& document)
{
    QList<Paragraph> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        p.text = block.text();
        p.format = block.charFormat();
        bool first = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (first) {
                p.format = fragment.charFormat();
                first = false;
            }
            if (auto picture = reportPictureOf(fragment.charFormat()))
                p.pictures.append(*picture);
        }
        result.append(p);
    }
    return result;
}

// The six paragraphs of one person block start at index 6 * i.
constexpr int kBlockParagraphs = 6;

}  // namespace numiva::test
