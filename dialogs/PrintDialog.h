#pragma once
// The report's print dialog: one object for the lifetime of the main window, wrapping QPrintDialog
// on the application's printer. It offers no page range, no printing of a selection or of the
// current page and no printing to a file; on OK the chosen printer and its settings go to the
// application's printer, on cancel the printer stays as it was.
//
// Tests answer the dialog in advance (setNextAnswer) and may choose the printer in place of the
// user (a PDF file, a printer queue); with test mode on, no dialog ever appears and an unanswered
// run is cancelled.

#include "dialogs/Seam.h"

#include <QString>
#include <QtPrintSupport/QAbstractPrintDialog>

#include <functional>
#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace numiva {

using PrinterChoice = std::function<void(QPrinter&)>;

// One answer given in advance: OK or Cancel and, on OK, what the user chose.
struct PrintDialogAnswer {
    bool accepted = false;
    PrinterChoice choice;
};

// One run of the dialog: whether it was confirmed and the printer it ended with.
struct ShownPrintDialog {
    bool accepted = false;
    QString printerName;
    QString outputFileName;
};

class PrintDialog : public Seam<PrintDialogAnswer, ShownPrintDialog> {
public:
    using PrinterChoice = numiva::PrinterChoice;
    using Shown = ShownPrintDialog;

    PrintDialog(QPrinter* printer, QWidget* parent = nullptr);

    // Runs the dialog modally; true when confirmed (the printer then holds the choice).
    bool execute();

    QPrinter* printer() const { return printer_; }

    // The options the dialog runs with.
    static QAbstractPrintDialog::PrintDialogOptions options();

    // The real dialog, built but not shown: those options, its focus cues shown, and a name for
    // every part a screen reader would otherwise not tell apart.
    static std::unique_ptr<QPrintDialog> createDialog(QPrinter* printer, QWidget* parent);

    // --- for tests ---
    // Answers the next run; when accepted, choice (if any) is applied to the printer as the
    // user's choice would be.
    static void setNextAnswer(bool accepted, PrinterChoice choice = {})
    {
        Seam::setNextAnswer({accepted, std::move(choice)});
    }
    static PrinterChoice pdfFile(const QString& fileName);      // print into a PDF file
    static PrinterChoice printerQueue(const QString& name);     // a queue of the printing system

private:
    QPrinter* printer_;
    QWidget* parent_;
};

}  // namespace numiva
