#include "dialogs/PrintDialog.h"

#include <QList>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

namespace numiva {

namespace {

struct Answer {
    bool accepted = false;
    PrintDialog::PrinterChoice choice;
};

struct State {
    bool testMode = false;
    QList<Answer> answers;
    int runs = 0;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : printer_(printer), parent_(parent) {}

QAbstractPrintDialog::PrintDialogOptions PrintDialog::options()
{
    return QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
}

bool PrintDialog::execute()
{
    State& s = state();
    ++s.runs;
    if (!s.answers.isEmpty()) {
        const Answer answer = s.answers.takeFirst();
        if (answer.accepted && answer.choice)
            answer.choice(*printer_);
        return answer.accepted;
    }
    if (s.testMode)
        return false;
    QPrintDialog dialog(printer_, parent_);
    dialog.setOptions(options());
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialog::setTestMode(bool on)
{
    state().testMode = on;
}

void PrintDialog::setNextAnswer(bool accepted, PrinterChoice choice)
{
    state().answers.append({accepted, std::move(choice)});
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

int PrintDialog::runCount()
{
    return state().runs;
}

void PrintDialog::clearHistory()
{
    state().runs = 0;
    state().answers.clear();
}

}  // namespace numiva
