/*
 * Shows the print preview, or under tests draws the pages once straight onto the printer after an
 * optional PrinterChoice sets it up, and records that run as painted; test mode without an answer
 * records an unpainted run.
 */
#include "dialogs/PrintPreviewDialog.h"

#include "dialogs/AccessibleText.h"

#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>

namespace numiva {

void PrintPreviewDialog::execute(QPrinter* printer, QWidget* parent, const Paint& paint)
{
    if (const auto answer = takeAnswer()) {
        if (*answer)
            (*answer)(*printer);
        paint(printer);
        record({true, printer->outputFileName()});
        return;
    }
    if (testMode()) {
        record({false, QString()});
        return;
    }
    // A real run records nothing; the preview calls paint whenever it needs its pages, and the
    // connection ends with the dialog.
    std::unique_ptr<QPrintPreviewDialog> dialog = createDialog(printer, parent);
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(), paint);
    dialog->exec();
}

std::unique_ptr<QPrintPreviewDialog> PrintPreviewDialog::createDialog(QPrinter* printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintPreviewDialog>(printer, parent);
    dialog->setWindowTitle(QStringLiteral("Предварительный просмотр"));
    dialog->setAccessibleName(QStringLiteral("Предварительный просмотр"));
    showFocusCues(dialog.get());
    nameUnnamedParts(dialog.get());
    return dialog;
}

}  // namespace numiva
