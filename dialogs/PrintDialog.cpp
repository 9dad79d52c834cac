/*
 * Runs the print dialog by one of three paths, in this order: a queued test answer, which on OK
 * may set the printer up through a PrinterChoice; a silent cancel under test mode; or a real
 * QPrintDialog from createDialog. Each path records the outcome with the printer as the run left
 * it.
 */
#include "dialogs/PrintDialog.h"

#include "dialogs/AccessibleText.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

namespace numiva {

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : printer_(printer), parent_(parent) {}

QAbstractPrintDialog::PrintDialogOptions PrintDialog::options()
{
    return QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
}

bool PrintDialog::execute()
{
    bool accepted = false;
    if (const auto answer = takeAnswer()) {
        if (answer->accepted && answer->choice)
            answer->choice(*printer_);
        accepted = answer->accepted;
    } else if (!testMode()) {
        // The built dialog is a temporary, destroyed as soon as exec returns.
        accepted = createDialog(printer_, parent_)->exec() == QDialog::Accepted;
    }
    record({accepted, printer_->printerName(), printer_->outputFileName()});
    return accepted;
}

std::unique_ptr<QPrintDialog> PrintDialog::createDialog(QPrinter* printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintDialog>(printer, parent);
    dialog->setOptions(options());
    showFocusCues(dialog.get());
    nameUnnamedParts(dialog.get());
    return dialog;
}

PrintDialog::PrinterChoice PrintDialog::pdfFile(const QString& fileName)
{
    return [fileName](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
    };
}

PrintDialog::PrinterChoice PrintDialog::printerQueue(const QString& name)
{
    return [name](QPrinter& printer) {
        // Clears a file name left by pdfFile, so the output goes to the queue and not to a file.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
    };
}

}  // namespace numiva
