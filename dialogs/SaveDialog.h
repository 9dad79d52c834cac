#pragma once
// A save dialog: one object per kind of document, living as long as its window, wrapping
// QFileDialog. The caller gives the title and the filters (each with the suffix a bare name gets
// under it). It starts with the file name and filter last confirmed in it (the first time: no name
// and the first filter); a cancelled dialog changes neither.
//
// The name is taken exactly as typed, double quotes included (QFileDialog alone would read a name
// with quotes as a list of names). A name in a folder that does not exist, or the name of a folder,
// device, pipe or socket, is refused with a message and the dialog stays open; an existing file is
// taken only after the overwrite question. The dialog keeps nothing on disk, on any platform: its
// folder history and view live in memory only (see system/NoSettings.h), and before a first name
// is confirmed it starts in the user's documents folder.
//
// Tests answer the dialog in advance (setNextAnswer, setNextCancel) and read what would have been
// shown (history); with test mode on, no dialog ever appears.

#include "dialogs/SaveFileDialog.h"
#include "dialogs/Seam.h"

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace numiva {

// One answer given in advance: a confirmed name and filter, or a cancel.
struct SaveDialogAnswer {
    bool accepted = false;
    QString fileName;
    int filter = 0;
};

// What one run of the dialog offered and how it ended.
struct ShownSaveDialog {
    QString initialFileName;  // full name offered (empty the first time)
    int initialFilter = 0;    // index into nameFilters()
    bool accepted = false;
    QString fileName;  // the confirmed name (empty when cancelled)
    int filter = 0;    // the confirmed filter
};

class SaveDialog : public Seam<SaveDialogAnswer, ShownSaveDialog> {
public:
    using Shown = ShownSaveDialog;

    // nameFilters as QFileDialog takes them ("Файлы RTF (*.rtf)"); defaultSuffixes[i] is added to a
    // name without extension under filter i (missing or empty: nothing is added).
    SaveDialog(QWidget* parent, const QString& title, const QStringList& nameFilters,
               const QStringList& defaultSuffixes = {});

    // Runs the dialog modally; true when a name was confirmed (then fileName() holds it).
    bool execute();
    // The same, but offering the given filter this once (the last name with that filter's suffix);
    // a cancel keeps the name and filter confirmed last.
    bool execute(int offeredFilter);

    // The name and filter confirmed last (the first time: empty and 0).
    QString fileName() const { return fileName_; }
    // Offers fileName next time, as if it had been confirmed (a document opened another way).
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    int filterIndex() const { return filterIndex_; }

    QString title() const { return title_; }
    QStringList nameFilters() const { return nameFilters_; }
    QString defaultSuffixForFilter(int filterIndex) const;

    // The folder a dialog starts in before a name was confirmed, the same in every run: the user's
    // documents folder, or the home folder where there is none.
    static QString startFolder();

    // The configured dialog as execute() runs it, not shown yet (tests inspect it and call its
    // accept()).
    std::unique_ptr<SaveFileDialog> createDialog() const;

    // --- for tests ---
    // With test mode on, no dialog is ever shown and an unanswered run is cancelled.
    static void setNextAnswer(const QString& fileName, int filterIndex = 0);
    static void setNextCancel();

private:
    std::unique_ptr<SaveFileDialog> createDialog(const QString& offeredName, int offeredFilter) const;
    bool run(const QString& offeredName, int offeredFilter);
    int validFilter(int index) const;

    QWidget* parent_;
    QString title_;
    QStringList nameFilters_;
    QStringList defaultSuffixes_;
    QString fileName_;
    int filterIndex_ = 0;
};

}  // namespace numiva
