/*
 * Runs the save dialog and keeps the name and filter last confirmed. Both execute overloads go
 * through run, which takes a test answer or shows a SaveFileDialog from createDialog, checks the
 * confirmed name again and repeats with an error message while it is refused. Only an accepted,
 * unrefused run updates fileName_ and filterIndex_; every run is recorded.
 */
#include "dialogs/SaveDialog.h"

#include "dialogs/AccessibleText.h"
#include "dialogs/FileListFormat.h"
#include "dialogs/MessageBox.h"
#include "system/SafeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace numiva {

namespace {

constexpr int kDialogWidth = 780;
constexpr int kDialogHeight = 460;

// Swaps the extension of the name's last part for suffix, or adds one: "/d/report.rtf" or
// "/d/report" with "csv" gives "/d/report.csv", and ".profile" (dot at 0) becomes ".profile.csv";
// an empty name or suffix returns the name unchanged.
QString replacedSuffix(const QString& fileName, const QString& suffix)
{
    if (fileName.isEmpty() || suffix.isEmpty())
        return fileName;
    const QFileInfo info(fileName);
    const QString own = info.fileName();
    const qsizetype dot = own.lastIndexOf(u'.');
    const QString base = dot > 0 ? own.left(dot) : own;
    return QDir(info.path()).filePath(base + u'.' + suffix);
}

}  // namespace

QString SaveDialog::startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is unknown or is not an existing
    // folder.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// --- SaveDialog --------------------------------------------------------------------------------

SaveDialog::SaveDialog(QWidget* parent, const QString& title, const QStringList& nameFilters,
                       const QStringList& defaultSuffixes)
    : parent_(parent), title_(title), nameFilters_(nameFilters), defaultSuffixes_(defaultSuffixes)
{
}

// Any index outside the list, such as -1 from indexOf, falls back to 0; with no filters the result
// is always 0.
int SaveDialog::validFilter(int index) const
{
    return index >= 0 && index < nameFilters_.size() ? index : 0;
}

QString SaveDialog::defaultSuffixForFilter(int filterIndex) const
{
    return defaultSuffixes_.value(filterIndex);
}

std::unique_ptr<SaveFileDialog> SaveDialog::createDialog() const
{
    return createDialog(fileName_, filterIndex_);
}

std::unique_ptr<SaveFileDialog> SaveDialog::createDialog(const QString& offeredName, int offeredFilter) const
{
    auto dialog = std::make_unique<SaveFileDialog>(parent_, title_);
    // Qt's own dialog everywhere: the checks above run in it, and a desktop's dialog would add the
    // file to the recent documents.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setSizeGripEnabled(true);
    dialog->setProxyModel(new FileListFormat(dialog.get()));
    // Wide enough for the name, size, kind and date columns of the detail view.
    dialog->resize(dialog->sizeHint().expandedTo(QSize(kDialogWidth, kDialogHeight)));
    dialog->setNameFilters(nameFilters_);
    const int filter = validFilter(offeredFilter);
    // With no filters, at(0) would be out of range.
    if (!nameFilters_.isEmpty())
        dialog->selectNameFilter(nameFilters_.at(filter));
    dialog->setDefaultSuffix(defaultSuffixForFilter(filter));
    // An offered name opens the dialog in its folder, with its last part typed in.
    if (!offeredName.isEmpty()) {
        const QFileInfo offered(offeredName);
        dialog->setDirectory(offered.absolutePath());
        dialog->setTypedText(offered.fileName());
    } else {
        dialog->setDirectory(startFolder());
    }
    showFocusCues(dialog.get());
    nameUnnamedParts(dialog.get());
    SaveFileDialog* raw = dialog.get();
    const QStringList filters = nameFilters_;
    const QStringList suffixes = defaultSuffixes_;
    // The lambda captures copies of the lists; indexOf gives -1 for an unknown filter, and
    // value(-1) is empty, so no suffix is added.
    QObject::connect(raw, &QFileDialog::filterSelected, raw, [raw, filters, suffixes](const QString& chosen) {
        raw->setDefaultSuffix(suffixes.value(static_cast<int>(filters.indexOf(chosen))));
    });
    return dialog;
}

bool SaveDialog::execute()
{
    return run(fileName_, filterIndex_);
}

bool SaveDialog::execute(int offeredFilter)
{
    const int filter = validFilter(offeredFilter);
    return run(replacedSuffix(fileName_, defaultSuffixForFilter(filter)), filter);
}

bool SaveDialog::run(const QString& offeredName, int offeredFilter)
{
    Shown shown;
    shown.initialFileName = offeredName;
    shown.initialFilter = offeredFilter;

    // A refused name (its folder missing, a device, a folder) is asked for again.
    QString offered = offeredName;
    int filter = offeredFilter;
    for (;;) {
        SaveDialogAnswer answer;
        if (const auto given = takeAnswer()) {
            answer = *given;
        } else if (!testMode()) {
            const std::unique_ptr<SaveFileDialog> dialog = createDialog(offered, filter);
            // An accepted dialog with no chosen file counts as a cancel.
            if (dialog->exec() == QDialog::Accepted && !dialog->chosenFile().isEmpty()) {
                answer.accepted = true;
                answer.fileName = dialog->chosenFile();
                answer.filter = static_cast<int>(nameFilters_.indexOf(dialog->selectedNameFilter()));
            }
        }
        if (answer.accepted) {
            // Checked again because test answers never pass through SaveFileDialog::accept; the
            // folder message wins when both apply.
            QString problem = missingFolderText(answer.fileName);
            if (problem.isEmpty())
                problem = notARegularFileText(answer.fileName);
            if (!problem.isEmpty()) {
                MessageBox::showError(parent_, problem);
                // The refused name comes back in the next round; in test mode with nothing queued,
                // that round ends as a cancel.
                offered = answer.fileName;
                filter = validFilter(answer.filter);
                continue;
            }
            fileName_ = answer.fileName;
            filterIndex_ = validFilter(answer.filter);
            shown.accepted = true;
            shown.fileName = fileName_;
            shown.filter = filterIndex_;
        }
        break;
    }
    // The record keeps the name and filter offered first, even after refusals.
    record(shown);
    return shown.accepted;
}

void SaveDialog::setNextAnswer(const QString& fileName, int filterIndex)
{
    Seam::setNextAnswer({true, fileName, filterIndex});
}

// An answer with accepted false is a cancel, whatever name it carries.
void SaveDialog::setNextCancel()
{
    Seam::setNextAnswer({false, QString(), 0});
}

}  // namespace numiva
