#pragma once
// Saving the report to a file. The extension of the file's own name chooses the format: "txt"
// plain text, "pdf" PDF, anything else (or none) RTF; letter case does not matter. Saving is
// atomic: the file is replaced only once the new content is completely written, so a failed save
// leaves an existing file as it was.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace numiva {

enum class ReportFileFormat { Rtf, PlainText, Pdf };

// The format for a file name (a dot in a folder name does not count).
ReportFileFormat reportFormatForFileName(const QString& fileName);

// The document's characters in UTF-8, one line per paragraph ending with "\n", every picture
// replaced by one blank.
QByteArray reportPlainText(const QTextDocument& document);

// The document as an A4 PDF (the printed pages, whole page as printable area, 1200 dpi) titled
// title; empty when it could not be made.
QByteArray reportPdf(const QTextDocument& document, const QString& title);

// The file content for a format.
QByteArray reportFileContent(const QTextDocument& document, ReportFileFormat format);

// Writes the document to fileName in the format its name chooses. On failure returns false and,
// when error is given, sets the text for the error box: "Cannot create file "<full path>". <reason>"
// when the file cannot be created, "Failed to Save Stream" when writing fails.
bool saveReport(const QTextDocument& document, const QString& fileName, QString* error = nullptr);

}  // namespace numiva
