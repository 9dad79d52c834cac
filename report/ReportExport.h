#pragma once
// Saving the report to a file. The extension of the file's own name chooses the format: "txt"
// plain text, "pdf" PDF, anything else (or none) RTF; letter case does not matter.
//
// Only regular files are written: a folder, device, pipe or socket of that name is refused before
// anything is written. The report is made completely in memory first. An existing file is replaced
// atomically (a temporary file beside it, renamed over it once complete), so a failed save leaves
// it as it was. Where no temporary file can be made beside it (a folder the user may not write, a
// name at the file system's length limit) the file is written in place instead: the space is
// reserved first, so a full disk or a size limit still leaves it unchanged.

#include "report/ReportProgress.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QTextDocument;

namespace numiva {

enum class ReportFileFormat { Rtf, PlainText, Pdf };

// The format for a file name (a dot in a folder name does not count).
ReportFileFormat reportFormatForFileName(const QString& fileName);

// The document's characters in UTF-8, one line per paragraph ending with "\n", every picture
// replaced by one blank.
QByteArray reportPlainText(const QTextDocument& document);

// The page of the PDF form: A4 portrait with margins of 20 mm at the sides and 15 mm at the top and
// bottom.
QPageLayout reportPdfPageLayout();

// The document as an A4 PDF (the printed pages within reportPdfPageLayout, 1200 dpi) titled title;
// empty when it could not be made.
QByteArray reportPdf(const QTextDocument& document, const QString& title, const ReportProgress& progress = {});

// The file content for a format; empty when progress stopped the work.
QByteArray reportFileContent(const QTextDocument& document, ReportFileFormat format,
                             const ReportProgress& progress = {});

// Writes the document to fileName in the format its name chooses. On failure returns false and,
// when error is given, sets the text for the error box: what happened, with the full path, the
// system's reason and what became of a file that was there.
bool saveReport(const QTextDocument& document, const QString& fileName, QString* error = nullptr);

// The same with progress while the report is made (RTF by paragraphs, PDF by pages). The last step
// comes before anything is written: a save stopped at any step leaves the file system as it was.
ReportResult saveReport(const QTextDocument& document, const QString& fileName, const ReportProgress& progress,
                        QString* error = nullptr);

// Writes bytes to fileName as saveReport does (regular files only, atomic where possible, in place
// where not). On failure returns false and sets error as saveReport does.
bool writeReportFile(const QString& fileName, const QByteArray& content, QString* error = nullptr);

// The reason for a system error number as the error box gives it, in Russian ("на диске не хватает
// места").
QString fileErrorReason(int errorNumber);

}  // namespace numiva
