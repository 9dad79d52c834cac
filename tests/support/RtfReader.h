#pragma once
// Reads RTF back with a real RTF reader: the unrtf program in HTML mode (its text mode mangles
// Cyrillic). The HTML is decoded into lines of text, formatted runs and the pictures that unrtf
// extracts, so tests can check what any reader would show.

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace numiva::test {

// A piece of text with one formatting.
struct RtfRun {
    QString text;
    QString fontFace;  // empty when unrtf named none
    QString fontSize;  // unrtf's size marker: "1" for 8 pt, or "<n>pt" for sizes without a marker
    QColor color;      // invalid = automatic text colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool sameFormat(const RtfRun& other) const;
};

struct RtfContent {
    QString html;           // what unrtf wrote
    QStringList lines;      // text of every line (paragraphs and line breaks), a picture as U+FFFC
    QList<RtfRun> runs;     // consecutive text runs of equal formatting merged; pictures not included
    QList<QImage> pictures; // the pictures, in document order (null for formats Qt cannot read: metafiles)
    QList<QByteArray> pictureData;  // the bytes of each picture file unrtf wrote (a metafile as in the RTF)
    QStringList pictureFiles;       // and its name (unrtf's extension tells the format: .wmf, .png)

    // The runs whose text contains the given text.
    QList<RtfRun> runsContaining(const QString& text) const;
};

// True when the unrtf program can be run.
bool unrtfAvailable();

// Runs unrtf --html on the RTF; nothing (and error set) when unrtf fails or is missing.
std::optional<RtfContent> readRtf(const QByteArray& rtf, QString* error = nullptr);
std::optional<RtfContent> readRtfFile(const QString& fileName, QString* error = nullptr);

// Decodes unrtf's HTML; pictures are loaded from pictureDir.
RtfContent parseUnrtfHtml(const QString& html, const QString& pictureDir = QString());

}  // namespace numiva::test
