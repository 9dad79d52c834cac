#pragma once
// The report's print preview: QPrintPreviewDialog on the application's printer, drawing its pages
// with the same code as the print itself, so that the pages shown are the pages printed; its print
// button prints them on that printer.
//
// Tests answer it in advance: with test mode on no dialog appears, and a run draws its pages once
// on the printer as the answer sets it up (a PDF file, say), so that they can be compared with a
// print.

#include "dialogs/PrintDialog.h"
#include "dialogs/Seam.h"

#include <QString>

#include <functional>
#include <memory>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace numiva {

// One run: whether pages were drawn and where to.
struct ShownPrintPreview {
    bool painted = false;
    QString outputFileName;
};

class PrintPreviewDialog : public Seam<PrinterChoice, ShownPrintPreview> {
public:
    using Paint = std::function<void(QPrinter*)>;

    // Runs the preview modally; paint draws the pages on the printer it is given.
    static void execute(QPrinter* printer, QWidget* parent, const Paint& paint);

    // The real dialog, built but not shown: Russian caption, focus cues, named parts.
    static std::unique_ptr<QPrintPreviewDialog> createDialog(QPrinter* printer, QWidget* parent);

    // --- for tests ---
    // The next run draws its pages on the printer set up by choice (PrintDialog::pdfFile ...).
    static void setNextAnswer(PrinterChoice choice) { Seam::setNextAnswer(std::move(choice)); }
};

}  // namespace numiva
