#pragma once
// Reads a report document back, for tests, in three views: its paragraphs (text, format, pictures),
// its blocks as text (a picture as "[w x h]"), and its anatomy (every format property, to compare
// two documents for equality).

#include "report/ReportPicture.h"

#include <QDebug>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace numiva::test {

struct Paragraph {
    QString text;                        // the characters; a picture is U+FFFC
    QTextCharFormat format;              // format of the first character (or of the block)
    QList<ChartPicture> pictures;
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

// The blocks of a document as text, a picture as "[w x h]".
inline QStringList blockTexts(const QTextDocument& document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (const auto picture = reportPictureOf(it.fragment().charFormat()))
                text += QStringLiteral("[%1 x %2]").arg(picture->size().width()).arg(picture->size().height());
            else
                text += it.fragment().text();
        }
        blocks.append(text);
    }
    return blocks;
}

// Everything a reader or a drawing of a document can tell: per block its formats and its pieces
// with their formats (a picture by its drawing data).
inline QString formatText(const QTextFormat& format)
{
    QString text;
    QDebug out(&text);
    out.nospace();
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (it.value().typeId() == QMetaType::QByteArray)
            out << it.key() << "=<" << qHash(it.value().toByteArray()) << "> ";
        else
            out << it.key() << "=" << it.value() << " ";
    }
    return text;
}

inline QStringList anatomyOf(const QTextDocument& document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text = QStringLiteral("block %1 [%2] [%3]:").arg(block.blockNumber())
                           .arg(formatText(block.blockFormat()), formatText(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it)
            text += QStringLiteral(" {%1 | %2}").arg(it.fragment().text(), formatText(it.fragment().charFormat()));
        blocks.append(text);
    }
    return blocks;
}

// The six paragraphs of one person block start at index 6 * i.
constexpr int kBlockParagraphs = 6;

}  // namespace numiva::test
