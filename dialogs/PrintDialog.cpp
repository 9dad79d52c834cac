#include "dialogs/PrintDialog.h"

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
        QPrintDialog dialog(printer_, parent_);
        dialog.setOptions(options());
        accepted = dialog.exec() == QDialog::Accepted;
    }
    record({accepted, printer_->printerName(), printer_->outputFileName()});
    return accepted;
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
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
    };
}

}  // namespace numiva
