#pragma once
// The main window: person list with Add and Delete, the life chart over the report, the menu with
// its commands, and the status bar.

#include "engine/DateText.h"
#include "report/ReportProgress.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QPrinter;
class QTextDocument;
class QTimer;

namespace Ui {
class TfmMain;
}

namespace numiva {

class TfmAddPerson;

class PersonList;
class PersonListEditor;
class PersonListFile;
class ReportBuilder;
class SaveDialog;
class PrintDialog;

class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // Characteristic of a date text; loads TempChart with the nine counters.
    void GetItemTextInfo(const QString& dateText, QString& info);
    int GetLiveGraphArrayLength(const QString& dateText);
    void GetLiveGraphArray(const QString& dateText, std::vector<double>& values);
    void GetLevelGraphArray(const QString& dateText, std::vector<double>& values);

    numiva::PersonList& persons() { return *persons_; }
    // The steps on the list that can be undone (edit, delete, tick many, arrange ...).
    numiva::PersonListEditor& listEditor() { return *listEditor_; }
    // The list file commands (open, save, the question before the program ends).
    numiva::PersonListFile& listFile() { return *listFile_; }
    // TmpText's document as save and print deliver it: the life chart picture brought up to date.
    const QTextDocument& fullReport();
    QLabel* StatusPanel = nullptr;  // the status bar's only panel
    QTimer* Timer = nullptr;
    std::unique_ptr<numiva::SaveDialog> dlgSave;
    std::unique_ptr<numiva::PrintDialog> dlgPrint;  // made on the first print

    // Ends the program; tests replace it.
    void setQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

    // The outer height the resize rule works with (frame included).
    int outerHeight() const;

public slots:
    void aHelpExecute();
    void FormShow();
    void aWWWExecute();
    void aAboutExecute();
    void TimerTimer();
    void btAddClick();
    void btDelClick();
    void aExitExecute();
    void clbPersonsClickCheck();
    void FormClose();
    void FormResize();
    void aClearInformationExecute();
    void aPrintInformationExecute();
    void aSaveToFileExecute();
    void aOpenListExecute();
    void aSaveListExecute();

    // Working in the list: change a person, search, tick many, arrange, print preview.
    void btEditClick();
    void edSearchChange();
    void aFindExecute();
    void aTickAllExecute();
    void aUntickAllExecute();
    void aInvertTicksExecute();
    void aOrderByNameExecute();
    void aOrderByDateExecute();
    void aOrderAsAddedExecute();
    void aPrintPreviewExecute();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyChartHeight();
    numiva::DateFormat dateFormat() const;

    // A save or print behind the progress box; a failure goes to the error box, a cancel is
    // silent. True when the work was done.
    using ReportWork = std::function<numiva::ReportResult(const numiva::ReportProgress&, QString* error)>;
    bool runReportWork(const QString& label, const ReportWork& work, bool cancellable = true);
    void saveConfirmedReport(const QString& fileName);
    void showReportPages();
    void setBusy(bool busy);
    QPrinter& printer();

    // The list work: its controls, commands and keys; the shown count under the list.
    void setUpListWork();
    void updateListWork();
    void openListAsStep(const std::function<bool()>& open);

    std::unique_ptr<QPrinter> printer_;  // the application's printer, chosen in dlgPrint
    std::unique_ptr<numiva::PersonList> persons_;
    std::unique_ptr<numiva::PersonListFile> listFile_;
    std::unique_ptr<numiva::PersonListEditor> listEditor_;
    QAction* undo_ = nullptr;  // «Отменить …» and «Повторить …» of the list's steps
    QAction* redo_ = nullptr;
    // What the list's commands and counts were last set for.
    struct ListWorkState {
        quint64 revision = 0;
        int selected = -2;
        int shown = -1;
        bool idle = false;
        int step = -1;
        int steps = -1;
        friend bool operator==(const ListWorkState&, const ListWorkState&) = default;
    };
    ListWorkState listWorkShown_;
    std::unique_ptr<numiva::ReportBuilder> builder_;
    std::function<void()> quit_;
    bool shownOnce_ = false;
    bool chartHeightPending_ = false;
    bool busy_ = false;  // a save, a print or the opening of a list is running
    bool rebuilding_ = false;         // the report is being rebuilt (its steps let events run)
    bool rebuildPending_ = false;     // the list changed while it was
    bool closeAfterRebuild_ = false;  // the close box was pressed while it was
    std::unique_ptr<Ui::TfmMain> ui_;  // the form as designed
};

// The one main window, and the executable's directory (ending in a path delimiter) once it is shown.
extern TfmMain* fmMain;
extern QString ExeDirectory;

}  // namespace numiva
