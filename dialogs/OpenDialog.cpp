/*
 * execute takes an answer set in advance, or cancels in test mode, or else runs the real dialog
 * from createDialog. An accepted name becomes fileName_, and its folder is where the next run
 * starts. Each run is recorded with its title, filters, starting folder and outcome.
 */
#include "dialogs/OpenDialog.h"

#include "dialogs/AccessibleText.h"
#include "dialogs/QuietFileDialog.h"

#include <QFileInfo>

namespace numiva {

OpenDialog::OpenDialog(QWidget* parent, const QString& title, const QStringList& nameFilters)
    : parent_(parent), title_(title), nameFilters_(nameFilters)
{
}

void OpenDialog::setLastFile(const QString& fileName)
{
    fileName_ = fileName;
}

std::unique_ptr<QFileDialog> OpenDialog::createDialog() const
{
    auto dialog = std::make_unique<QuietFileDialog>(parent_, title_);
    // Qt's own dialog everywhere, as for saving: a desktop's dialog would add the file to the
    // recent documents.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setSizeGripEnabled(true);
    dialog->setNameFilters(nameFilters_);
    // filterIndex_ indexes nameFilters_; when it is out of range, no filter is selected here and
    // the dialog keeps its own.
    if (filterIndex_ >= 0 && filterIndex_ < nameFilters_.size())
        dialog->selectNameFilter(nameFilters_.at(filterIndex_));
    if (!fileName_.isEmpty())
        dialog->setDirectory(QFileInfo(fileName_).absolutePath());
    showFocusCues(dialog.get());
    nameUnnamedParts(dialog.get());
    return dialog;
}

bool OpenDialog::execute()
{
    Shown shown;
    shown.title = title_;
    shown.nameFilters = nameFilters_;
    if (!fileName_.isEmpty())
        shown.initialFolder = QFileInfo(fileName_).absolutePath();

    OpenDialogAnswer answer;
    if (const auto given = takeAnswer()) {
        answer = *given;
    } else if (!testMode()) {
        const std::unique_ptr<QFileDialog> dialog = createDialog();
        // An accepted dialog with no selected file counts as a cancel.
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
            answer.accepted = true;
            answer.fileName = dialog->selectedFiles().constFirst();
            const qsizetype filter = nameFilters_.indexOf(dialog->selectedNameFilter());
            // A selected filter missing from the list (indexOf gives -1) resets the index to the
            // first filter.
            filterIndex_ = filter < 0 ? 0 : int(filter);
        }
    }
    // Only an accepted answer moves fileName_; a cancel keeps the previous name and so the
    // previous folder. An answer set in advance does not change filterIndex_.
    if (answer.accepted) {
        fileName_ = answer.fileName;
        shown.accepted = true;
        shown.fileName = answer.fileName;
    }
    // Recorded whether the run was accepted or cancelled.
    record(shown);
    return shown.accepted;
}

}  // namespace numiva
