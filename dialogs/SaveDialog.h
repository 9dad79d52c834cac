#pragma once
// The report's save dialog: one object for the lifetime of the main window, wrapping QFileDialog.
// It starts with the file name and filter last confirmed in it (the first time: no name and the RTF
// filter); a cancelled dialog changes neither. A name in a folder that does not exist is refused
// and the dialog stays open; an existing file is taken only after the overwrite question.
//
// Tests answer the dialog in advance (setNextAnswer, setNextCancel) and read what would have been
// shown (history); with test mode on, no dialog ever appears.

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace numiva {

class SaveDialog {
public:
    // What one run of the dialog offered and how it ended.
    struct Shown {
        QString initialFileName;  // full name offered (empty the first time)
        int initialFilter = 0;    // index into nameFilters()
        bool accepted = false;
        QString fileName;  // the confirmed name (empty when cancelled)
        int filter = 0;    // the confirmed filter
    };

    explicit SaveDialog(QWidget* parent = nullptr);

    // Runs the dialog modally; true when a name was confirmed (then fileName() holds it).
    bool execute();

    // The name and filter confirmed last (the first time: empty and 0).
    QString fileName() const { return fileName_; }
    int filterIndex() const { return filterIndex_; }

    static QString title();              // "Сохранить как"
    static QStringList nameFilters();    // RTF, PDF, all files
    static QString defaultSuffix();      // "rtf"
    static QString defaultSuffixForFilter(int filterIndex);

    // True when the folder of a full file name exists (the dialog refuses other names).
    static bool folderExists(const QString& fileName);

    // The configured dialog as execute() runs it, not shown yet (tests inspect it; its accept()
    // applies the folder check).
    std::unique_ptr<QFileDialog> createDialog() const;

    // --- for tests ---
    static void setTestMode(bool on);  // never show a real dialog; unanswered runs are cancelled
    static void setNextAnswer(const QString& fileName, int filterIndex = 0);
    static void setNextCancel();
    static const QList<Shown>& history();
    static void clearHistory();  // also drops unused answers

private:
    QWidget* parent_;
    QString fileName_;
    int filterIndex_ = 0;
};

}  // namespace numiva
