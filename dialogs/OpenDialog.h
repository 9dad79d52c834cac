#pragma once
// An open dialog: one object per kind of document, living as long as its window, wrapping
// QFileDialog. It offers existing files only, under the given filters, and starts in the folder of
// the file confirmed last (the first time: the working folder) with the filter confirmed last. The
// dialog keeps nothing on disk: its folder history and view live in memory only.
//
// Tests answer the dialog in advance (setNextAnswer, setNextCancel) and read what would have been
// shown (history); with test mode on, no dialog ever appears and an unanswered run is cancelled.

#include "dialogs/Seam.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace numiva {

// One answer given in advance: a confirmed name, or a cancel.
struct OpenDialogAnswer {
    bool accepted = false;
    QString fileName;
};

// What one run of the dialog offered and how it ended.
struct ShownOpenDialog {
    QString title;
    QStringList nameFilters;
    QString initialFolder;  // empty the first time
    bool accepted = false;
    QString fileName;  // the confirmed name (empty when cancelled)
};

class OpenDialog : public Seam<OpenDialogAnswer, ShownOpenDialog> {
public:
    using Shown = ShownOpenDialog;

    OpenDialog(QWidget* parent, const QString& title, const QStringList& nameFilters);

    // Runs the dialog modally; true when a file was chosen (then fileName() holds it).
    bool execute();

    // The name confirmed last (empty until then).
    QString fileName() const { return fileName_; }

    // Makes the next run start in the folder of fileName (a file opened or saved another way).
    void setLastFile(const QString& fileName);

    QString title() const { return title_; }
    QStringList nameFilters() const { return nameFilters_; }

    // The configured dialog as execute() runs it, not shown yet (tests inspect it).
    std::unique_ptr<QFileDialog> createDialog() const;

    // --- for tests ---
    static void setNextAnswer(const QString& fileName) { Seam::setNextAnswer({true, fileName}); }
    static void setNextCancel() { Seam::setNextAnswer({false, QString()}); }

private:
    QWidget* parent_;
    QString title_;
    QStringList nameFilters_;
    QString fileName_;
    int filterIndex_ = 0;
};

}  // namespace numiva
