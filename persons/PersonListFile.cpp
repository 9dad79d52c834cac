/*
 * Carries the list file commands between the register, the dialogs and the user. openFile imports
 * a whole file (behind a progress box with Cancel when it is large), asks whether to replace the
 * list or add to it, and add fills the register before one report rebuild. The saved state is
 * savedRevision_, savedEntries_, fileName_ and stamp_: a replacing open sets all four, and each
 * successful save in saveTo sets them too, while hasUnsavedChanges compares against them. saveTo
 * first lets askWriteOver check whether the remembered file changed on disk, then writes the CSV.
 * confirmExit and confirmClose send an unsaved list through askSaveOnExit to saveBeforeExit.
 */
#include "persons/PersonListFile.h"

#include "dialogs/MessageBox.h"
#include "dialogs/OpenDialog.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/SaveDialog.h"
#include "persons/CsvWriter.h"
#include "persons/ListFileImport.h"
#include "persons/ListFileOverwrite.h"
#include "persons/ListFileTypes.h"
#include "persons/PersonList.h"
#include "system/SafeFileWrite.h"
#include "system/SystemDateFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace numiva {

namespace {

const QString kOpenCaption = QStringLiteral("Открытие списка персон");
const QString kSaveCaption = QStringLiteral("Сохранение списка персон");
const QString kExitCaption = QStringLiteral("Выход из программы");

// Entries added between two steps of the progress box.
constexpr int kProgressStep = 250;

// Files from this size on are read behind a progress box (a megabyte of CSV takes about 0.4 s).
constexpr qint64 kReadProgressFrom = 1024 * 1024;

// Whether two names lead to the same file (the second one absolute).
bool sameFile(const QString& fileName, const QString& absolute)
{
    // Absolute paths are compared first, which also serves a file that no longer exists. Canonical
    // paths then catch links and other spellings of one file, but only when both resolve:
    // canonicalFilePath is empty for a missing file, and two empty paths must not count as the
    // same file.
    const QFileInfo info(fileName);
    if (info.absoluteFilePath() == absolute)
        return true;
    const QString canonical = info.canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(absolute).canonicalFilePath();
}

}  // namespace

// The register's revision at construction counts as saved, so a list present then and not edited
// is not reported as unsaved.
PersonListFile::PersonListFile(PersonList& persons, QWidget* window, Rebuild rebuild, BusyChange busyChange)
    : persons_(persons), window_(window), rebuild_(std::move(rebuild)), busyChange_(std::move(busyChange)),
      openDialog_(std::make_unique<OpenDialog>(window, kOpenCaption, listFileDialogFilters())),
      saveDialog_(std::make_unique<SaveDialog>(window, kSaveCaption, QStringList{QStringLiteral("Списки персон CSV (*.csv)")},
                                               QStringList{QStringLiteral("csv")})),
      savedRevision_(persons.revision())
{
}

PersonListFile::~PersonListFile() = default;

QString PersonListFile::replaceQuestion()
{
    return QStringLiteral("Заменить текущий список или добавить к нему?");
}

QString PersonListFile::saveOnExitQuestion()
{
    return QStringLiteral("Список персон изменён и не сохранён. Сохранить его перед выходом?");
}

QString PersonListFile::exitQuestion()
{
    return QStringLiteral("Вы действительно хотите выйти из программы?");
}

// Copies every entry in index order. hasUnsavedChanges and saveTo build a fresh copy on each call,
// so the cost grows with the list.
QList<TPersoneDate> PersonListFile::entries() const
{
    QList<TPersoneDate> entries;
    const int n = persons_.count();
    entries.reserve(n);
    for (int i = 0; i < n; ++i)
        entries.append(persons_.entry(i));
    return entries;
}

// The revision test is the cheap one and runs first; the full comparison with savedEntries_ runs
// only when the revision moved. For example, add a person and then undo: the revision moved, but
// the entries equal savedEntries_, so the result is false. An empty list is never unsaved, even
// right after a saved list was cleared.
bool PersonListFile::hasUnsavedChanges() const
{
    // Changed and changed back (an undo) is not a change.
    return persons_.count() > 0 && persons_.revision() != savedRevision_ && entries() != savedEntries_;
}

// Only a drop of exactly one local file counts. Several files, a remote URL or a name
// isListFileName refuses all give an empty string.
QString PersonListFile::droppedListFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return QString();
    const QString fileName = urls.first().toLocalFile();
    return isListFileName(fileName) ? fileName : QString();
}

bool PersonListFile::openWithDialog()
{
    if (!openDialog_->execute())
        return false;
    return openFile(openDialog_->fileName());
}

bool PersonListFile::openFile(const QString& fileName)
{
    // Read and understood once, the same way the tests and the benchmarks open a file. A file that
    // may take longer than a moment is read behind a progress box (shown after half a second) with
    // Cancel.
    ListFileImport result;
    // QFileInfo::size is 0 for a missing file, so such a file takes the plain path, and
    // importListFile reports the failure.
    if (QFileInfo(fileName).size() >= kReadProgressFrom) {
        // The inner braces close the progress box before busyChange_(false), so the window's file
        // commands come back only after the box is gone.
        if (busyChange_)
            busyChange_(true);
        {
            ProgressDialog progress(window_, QStringLiteral("Чтение файла..."), true);
            result = importListFile(fileName, systemDateFormat(), currentYear(), {}, [&](qint64 done, qint64 total) {
                constexpr qint64 kSteps = 1000;
                // Progress is counted in thousandths of the total so that it fits an int. For
                // example, 3 MB read of 6 MB gives 500 of 1000, and a zero total shows 0.
                // setProgress's result is handed back to importListFile as the callback's answer.
                return progress.setProgress(int(total > 0 ? done * kSteps / total : 0), int(kSteps));
            });
        }
        if (busyChange_)
            busyChange_(false);
    } else {
        result = importListFile(fileName, systemDateFormat(), currentYear());
    }
    if (result.cancelled)
        return false;  // the user's own choice: nothing to report
    if (!result.ok()) {
        MessageBox::showError(window_, importFailureText(fileName, result));
        return false;
    }

    // With an empty register there is no question: the file replaces the list.
    bool replace = true;
    bool mayWriteOver = false;
    if (persons_.count() > 0) {
        const QMessageBox::StandardButton answer =
            MessageBox::choose(window_, kOpenCaption, replaceQuestion(),
                               {{QMessageBox::Yes, QStringLiteral("Заменить")},
                                {QMessageBox::No, QStringLiteral("Добавить")},
                                {QMessageBox::Cancel, QStringLiteral("Отмена")}},
                               QMessageBox::No, QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        // Yes replaces the list and No adds to it. Cancel has already returned, leaving the
        // register untouched.
        replace = answer == QMessageBox::Yes;
        if (!replace) {
            // Added to the list: the names in it are taken.
            QStringList taken;
            taken.reserve(persons_.count());
            for (int i = 0; i < persons_.count(); ++i)
                taken.append(persons_.name(i));
            // After the names already in the list are taken out, the result may no longer be ok.
            // The error box then shows, and nothing is added.
            excludeTakenNames(result, taken);
            if (!result.ok()) {
                MessageBox::showError(window_, importFailureText(fileName, result));
                return false;
            }
        }
    }
    // Written over on exit only when that loses nothing of the file.
    const FileStamp stamp = replace ? result.stamp : FileStamp();
    if (replace)
        mayWriteOver = result.ownFormat;

    add(result.entries, replace);
    openDialog_->setLastFile(fileName);
    // lastImport_ is updated after both a replacing open and an adding one.
    lastImport_ = ImportFacts{fileName, result.kind, result.ownFormat, result.issues.total()};
    if (replace) {
        // After a replacing open, the list counts as saved at its new revision. fileName_ is
        // emptied when writing over the file would lose something of it, so saving on exit goes
        // through the dialog, which then offers a new name beside the opened file.
        savedRevision_ = persons_.revision();
        fileName_ = mayWriteOver ? fileName : QString();
        stamp_ = stamp;
        stampFromOpening_ = true;
        saveDialog_->setFileName(mayWriteOver ? fileName : newListFileNameBeside(fileName));
        savedEntries_ = entries();
    }
    MessageBox::showInformation(window_, kOpenCaption, importSummary(result));
    return true;
}

void PersonListFile::add(const QList<TPersoneDate>& entries, bool replace)
{
    if (busyChange_)
        busyChange_(true);
    {
        // The clear happens inside the progress scope, so the box is already up while a large list
        // is emptied.
        ProgressDialog progress(window_, QStringLiteral("Открытие списка..."), false);
        const int total = int(entries.size());
        progress.setProgress(0, total);
        if (replace)
            persons_.clear();
        int done = 0;
        for (const TPersoneDate& entry : entries) {
            persons_.append(entry);
            // Progress moves every kProgressStep entries. For example, 1000 entries give 250, 500,
            // 750 and 1000, and then the final call sets the total again.
            if (++done % kProgressStep == 0)
                progress.setProgress(done, total);
        }
        progress.setProgress(total, total);
    }
    // The report is rebuilt once, after every append and after the progress box has closed.
    if (rebuild_)
        rebuild_();
    if (busyChange_)
        busyChange_(false);
}

bool PersonListFile::saveWithDialog()
{
    if (!saveDialog_->execute())
        return false;
    return saveTo(saveDialog_->fileName());
}

PersonListFile::WriteOver PersonListFile::askWriteOver(const QString& fileName)
{
    // The file the list was opened from or saved into, changed or gone since: the user decides.
    if (stamp_.isNull() || !sameFile(fileName, stamp_.fileName()))
        return WriteOver::Write;
    // The file is stamped anew and compared with the stamp taken when it was last read or written;
    // if nothing changed, it is written without a question.
    const FileStamp now = FileStamp::ofFile(stamp_.fileName());
    const FileStamp::Changes changes = stamp_.changesTo(now);
    if (changes == FileStamp::Change::None)
        return WriteOver::Write;
    const bool deleted = changes.testFlag(FileStamp::Change::Deleted);
    const QMessageBox::StandardButton answer = MessageBox::choose(
        window_, kSaveCaption, fileChangedQuestion(fileName, changes, stamp_, now, stampFromOpening_),
        {{QMessageBox::Yes, deleted ? QStringLiteral("Сохранить") : QStringLiteral("Заменить")},
         {QMessageBox::No, QStringLiteral("Сохранить как...")},
         {QMessageBox::Cancel, QStringLiteral("Отмена")}},
        deleted ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return WriteOver::Write;
    if (answer == QMessageBox::No)
        return WriteOver::SaveAs;
    return WriteOver::Cancel;
}

bool PersonListFile::saveTo(const QString& fileName)
{
    switch (askWriteOver(fileName)) {
    case WriteOver::Write:
        break;
    case WriteOver::SaveAs:
        // Save-as offers a new name beside the file and runs the dialog again. The name chosen
        // there comes back through saveTo, so it is checked against the stamp once more.
        saveDialog_->setFileName(newListFileNameBeside(fileName));
        return saveWithDialog();
    case WriteOver::Cancel:
        return false;
    }
    // Regular files only, replaced atomically; the message says why not and what became of the
    // file that was there.
    QString error;
    // The file is built from the register as it is now, with the system date format and the
    // current year.
    const QByteArray content = listFileCsv(entries(), systemDateFormat(), currentYear());
    if (!writeFileSafely(fileName, content, &error)) {
        MessageBox::showError(window_, error);
        return false;
    }
    // The stamp is taken from the bytes just written, so later checks compare against what this
    // save wrote. stampFromOpening_ turns false so the question can say the file was saved, not
    // opened.
    stamp_ = FileStamp::ofContent(fileName, content);
    stampFromOpening_ = false;
    savedRevision_ = persons_.revision();
    savedEntries_ = entries();
    fileName_ = fileName;
    saveDialog_->setFileName(fileName);
    openDialog_->setLastFile(fileName);
    return true;
}

PersonListFile::ExitChoice PersonListFile::askSaveOnExit()
{
    const QMessageBox::StandardButton answer =
        MessageBox::choose(window_, kExitCaption, saveOnExitQuestion(),
                           {{QMessageBox::Save, QStringLiteral("Сохранить")},
                            {QMessageBox::Discard, QStringLiteral("Не сохранять")},
                            {QMessageBox::Cancel, QStringLiteral("Отмена")}},
                           QMessageBox::Save, QMessageBox::Cancel);
    // Any answer other than Save or Discard, such as closing the box, is taken as Cancel.
    if (answer == QMessageBox::Save)
        return ExitChoice::Save;
    if (answer == QMessageBox::Discard)
        return ExitChoice::DontSave;
    return ExitChoice::Cancel;
}

bool PersonListFile::saveBeforeExit()
{
    // The file the list may be written over when it has one (this program's list, opened whole or
    // saved here); otherwise the dialog names a file, offering a new name beside the one opened.
    return fileName_.isEmpty() ? saveWithDialog() : saveTo(fileName_);
}

bool PersonListFile::confirmExit()
{
    // With nothing unsaved, the exit command still asks the plain question, whereas confirmClose
    // then asks nothing.
    if (!hasUnsavedChanges())
        return MessageBox::question(window_, kExitCaption, exitQuestion(), QMessageBox::Yes) == QMessageBox::Yes;
    return confirmClose();
}

bool PersonListFile::confirmClose()
{
    if (!hasUnsavedChanges())
        return true;
    switch (askSaveOnExit()) {
    case ExitChoice::Save:
        // A save that was cancelled or failed returns false here, so the program stays open.
        return saveBeforeExit();
    case ExitChoice::DontSave:
        return true;
    case ExitChoice::Cancel:
        break;
    }
    return false;
}

}  // namespace numiva
