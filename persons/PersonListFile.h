#pragma once
// The list file commands of the main window, without the window: open a list («Открыть список...»
// or a file dropped on the window), save it («Сохранить список...»), and what the window asks
// before the program ends.
//
// Opening reads the whole file first (ListFileImport.h); a file that gives nobody changes nothing
// and the error box says why. When the list is not empty the user chooses to replace it or add to
// it (names already in the list are then skipped), the persons are added behind the progress box,
// the report is rebuilt once, and the summary tells what was added and what was passed over.
//
// The list remembers the revision of the register it was last opened or saved at, and its persons
// then: a list changed since then (and not changed back, by undoing say), and not empty, has
// something to lose, and the program asks whether to save it before it ends. Saving then writes
// over the opened file only when that loses nothing of it (ListFileOverwrite.h); otherwise the save
// dialog offers a new name beside it. A file the list was opened from or saved into that changed or
// went away since is written over only after a question.

#include "system/FileStamp.h"

#include "persons/ListFileTypes.h"

#include "persons/TPersoneDate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMimeData;
class QWidget;

namespace numiva {

class OpenDialog;
class PersonList;
class SaveDialog;

class PersonListFile {
public:
    using Rebuild = std::function<void()>;
    using BusyChange = std::function<void(bool busy)>;

    // window: the parent of the dialogs and boxes; rebuild: the report rebuild; busyChange: told
    // when list work starts and ends (the window disables its file commands meanwhile).
    PersonListFile(PersonList& persons, QWidget* window, Rebuild rebuild, BusyChange busyChange = {});
    ~PersonListFile();

    PersonListFile(const PersonListFile&) = delete;
    PersonListFile& operator=(const PersonListFile&) = delete;

    // «Открыть список...»: the open dialog, then openFile. True when persons were added.
    bool openWithDialog();
    // Opens a list file as «Открыть список...» does once its dialog has named the file.
    bool openFile(const QString& fileName);

    // «Сохранить список...»: the save dialog (offering the list's own file), then saveTo.
    bool saveWithDialog();
    // Writes the list to fileName; a failure goes to the error box. True when saved. When fileName
    // is the file the list was opened from or saved into and that file changed or was deleted
    // since, the user first chooses: write over it, save under another name (the dialog), or stop.
    bool saveTo(const QString& fileName);

    // Whether the list was changed since it was last opened or saved and holds anybody.
    bool hasUnsavedChanges() const;

    // The exit command: with something unsaved, "Сохранить / Не сохранять / Отмена" (saving as
    // Save does; a save cancelled or failed keeps the program), otherwise the plain exit question.
    // True when the program may end.
    bool confirmExit();
    // The window's close box: the same question when something is unsaved, nothing otherwise.
    bool confirmClose();

    // The file saving on exit writes over: the one the list was saved to last, or the one it was
    // opened from when that holds this program's list and was read whole (empty when none).
    QString fileName() const { return fileName_; }

    // What the last file opened was: whether it holds exactly this program's list of its persons
    // (ownFormat; writing over it loses nothing) and how many of its lines or cards were passed
    // over or changed (remarks).
    struct ImportFacts {
        QString fileName;
        ListFileKind kind = ListFileKind::Csv;
        bool ownFormat = false;
        int remarks = 0;
    };
    const ImportFacts& lastImport() const { return lastImport_; }

    // The one list file (ListFileTypes.h) a drop carries, or empty.
    static QString droppedListFile(const QMimeData* data);

    // Every person of the register in list order, as the list file holds them.
    QList<TPersoneDate> entries() const;

    OpenDialog& openDialog() { return *openDialog_; }
    SaveDialog& saveDialog() { return *saveDialog_; }

    // The texts of the questions.
    static QString replaceQuestion();  // "Заменить текущий список или добавить к нему?"
    static QString saveOnExitQuestion();
    static QString exitQuestion();  // "Вы действительно хотите выйти из программы?"

private:
    enum class ExitChoice { Save, DontSave, Cancel };
    ExitChoice askSaveOnExit();
    enum class WriteOver { Write, SaveAs, Cancel };
    WriteOver askWriteOver(const QString& fileName);
    bool saveBeforeExit();
    void add(const QList<TPersoneDate>& entries, bool replace);

    PersonList& persons_;
    QWidget* window_;
    Rebuild rebuild_;
    BusyChange busyChange_;
    std::unique_ptr<OpenDialog> openDialog_;
    std::unique_ptr<SaveDialog> saveDialog_;
    quint64 savedRevision_ = 0;
    QList<TPersoneDate> savedEntries_;  // the list as last opened or saved
    QString fileName_;
    FileStamp stamp_;                // the file as the list last read or wrote it
    bool stampFromOpening_ = false;  // read when opened (else written when saved)
    ImportFacts lastImport_;
};

}  // namespace numiva
