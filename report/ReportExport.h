#pragma once
// Saving the report to a file. The extension of the file's own name chooses the format: "txt"
// plain text, "pdf" PDF, anything else (or none) RTF; letter case does not matter.
//
// The report is made completely in memory first and then written by writeFileSafely
// (system/SafeFileWrite.h): regular files only, an existing file replaced atomically where
// possible, a truthful Russian message on failure.

#include "report/ReportProgress.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QTextDocument;

namespace numiva {

class ReportSource;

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

// The report given in pieces (ReportSource), written piece by piece into a temporary file and
// then placed by writeFileSafely with all its guarantees: no document of the whole report is made
// and the file's content is not held in memory. The content is what saveReport gives for the
// whole report as one document (PDF: each piece begins on a new page). Progress counts pieces;
// the last step comes before the file is written.
ReportResult saveReport(const ReportSource& source, const QString& fileName, const ReportProgress& progress,
                        QString* error = nullptr);

}  // namespace numiva
