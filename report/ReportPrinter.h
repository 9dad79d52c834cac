#pragma once
// Printing the report: the printer's whole printable area is the page, the document is laid out in
// 96-dpi units on pages of that size and painted page by page scaled to the device's resolution,
// pictures as vectors. The same painting makes the PDF form of the report.

#include "report/ReportProgress.h"

#include <QSizeF>
#include <QString>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace numiva {

class ReportSource;

// The name of print jobs and the title of PDF files: "Печать данных из Numiva".
QString reportDocumentName();

// The page of a page layout in layout units (1/96 inch): its printable area.
QSizeF reportPageSize(const QPageLayout& layout);

// How many pages the document takes on pages of that layout.
int reportPageCount(const QTextDocument& document, const QPageLayout& layout);

// Paints the document on a paged device (printer, PDF writer) within the paint rectangle of the
// device's page layout; the caller sets margins and names the document. Returns the number of
// pages painted, 0 when the device could not be painted on.
//
// Progress counts pages: it is asked before the device is opened (0 done) and after every page.
// When it stops the work before the device is opened, nothing is painted; later, a printer's job
// is aborted where the printing system allows it (Qt's CUPS and PDF engines do not: their job is
// closed and goes out). Either way the result is -1.
int paintReport(const QTextDocument& document, QPagedPaintDevice& device, const ReportProgress& progress = {});

// Prints the document as one job under documentName on the printer, using its whole printable
// area (the smallest margins it allows). On failure returns false and, when error is given, sets
// the text for the error box.
bool printReport(const QTextDocument& document, QPrinter& printer,
                 const QString& documentName = reportDocumentName(), QString* error = nullptr);

// The same with progress by pages. Stopped before the first page, no job is sent; stopped later,
// a print into a PDF file leaves no file, while a job on a printer may already be out.
ReportResult printReport(const QTextDocument& document, QPrinter& printer, const ReportProgress& progress,
                         const QString& documentName = reportDocumentName(), QString* error = nullptr);

// The same for a report given in pieces: each piece is laid out and painted on its own (a piece
// begins on a new page), so no layout of the whole report is made. Progress counts pieces.
int paintReport(const ReportSource& source, QPagedPaintDevice& device, const ReportProgress& progress = {});
ReportResult printReport(const ReportSource& source, QPrinter& printer, const ReportProgress& progress,
                         const QString& documentName = reportDocumentName(), QString* error = nullptr);

}  // namespace numiva
