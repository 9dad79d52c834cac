#include "app/unMain.h"

#include "app/AppResources.h"
#include "app/unAbout.h"
#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "dialogs/AccessibleText.h"
#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/PrintPreviewDialog.h"
#include "dialogs/PrinterLookup.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/SaveDialog.h"
#include "engine/LifeGraph.h"
#include "help/HelpLauncher.h"
#include "persons/PersonList.h"
#include "persons/PersonListCommands.h"
#include "persons/PersonListFile.h"
#include "persons/unAddPerson.h"
#include "report/ReportBuilder.h"
#include "report/ReportExport.h"
#include "report/ReportFileTypes.h"
#include "report/ReportPageBar.h"
#include "report/ReportPrinter.h"
#include "report/ReportSource.h"
#include "system/FreeMemory.h"
#include "system/SystemDateFormat.h"
#include "ui_unMain.h"
#include "widgets/DialogPlacement.h"
#include "widgets/FocusRing.h"
#include "widgets/InputHold.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QTimer>

namespace numiva {

TfmMain* fmMain = nullptr;
QString ExeDirectory;

namespace {

const QString kWebSite = QStringLiteral("http://www.velvarin.example");

// The frame the window was designed with: 559 x 451 outside, 551 x 424 inside.
constexpr int kDesignFrameHeight = 451 - 424;

// Changing an enabled state only when it differs keeps an idle refresh free of repaints.
template <class T>
void setEnabledIfChanged(T* target, bool enabled)
{
    if (target->isEnabled() != enabled)
        target->setEnabled(enabled);
}

// Darkens each channel by the same amount, stopping at 0.
QColor darkened(const QColor& c, int amount)
{
    return QColor(std::max(0, c.red() - amount), std::max(0, c.green() - amount), std::max(0, c.blue() - amount));
}

}  // namespace

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent), quit_([] { QCoreApplication::exit(0); })
{
    initAppResources();
    ui_ = std::make_unique<Ui::TfmMain>();
    ui_->setupUi(this);

    // The design text has a leading blank; the timer and the builder write "Готово" without it.
    StatusPanel = new QLabel(QStringLiteral(" Готово"), ui_->StatusBar);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    ui_->StatusBar->addWidget(StatusPanel, 1);
    // A screen reader hears the status text as the panel's name, and every change of it.
    StatusPanel->setAccessibleDescription(QStringLiteral("Состояние программы"));

    // The keyboard focus shows on every control: the list, the chart and the report have no frame
    // of their own that could show it.
    showFocusCues(this);
    for (QWidget* bare : {static_cast<QWidget*>(ui_->clbPersons), static_cast<QWidget*>(ui_->Chart),
                          static_cast<QWidget*>(ui_->Text)})
        FocusRing::attach(bare);
    // F10 opens the menu, as on most desktops (the menus' own letters work with Alt as well).
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        ui_->MainMenuBar->setActiveAction(ui_->mnFile->menuAction());
    });

    // The application-workspace colour of the strip is the palette's dark shade here, so that the
    // white header text stays readable.
    ui_->RzBackground1->setStartColor(palette().color(QPalette::Dark).darker(150));
    QPalette headerPalette = ui_->lbPersons->palette();
    headerPalette.setColor(QPalette::WindowText, palette().color(QPalette::Base));
    ui_->lbPersons->setPalette(headerPalette);

    persons_ = std::make_unique<PersonList>(ui_->clbPersons);
    builder_ = std::make_unique<ReportBuilder>(
        ReportBuilder::Targets{ui_->TempChart, ui_->Chart, ui_->Text->document(), ui_->TmpText->document()});

    listFile_ = std::make_unique<PersonListFile>(
        *persons_, this, [this] { clbPersonsClickCheck(); }, [this](bool busy) { setBusy(busy); });
    setAcceptDrops(true);  // a list file dropped on the window opens
    setUpListWork();

    connect(persons_.get(), &PersonList::tickClicked, this, &TfmMain::clbPersonsClickCheck);
    connect(ui_->ReportPages, &ReportPageBar::pageRequested, this, [this](int page) {
        if (rebuilding_)
            return;
        builder_->setPage(page);
        showReportPages();
    });
    connect(ui_->btAdd, &QPushButton::clicked, this, &TfmMain::btAddClick);
    connect(ui_->btDel, &QPushButton::clicked, this, &TfmMain::btDelClick);
    connect(ui_->aClearInformation, &QAction::triggered, this, &TfmMain::aClearInformationExecute);
    connect(ui_->aSaveToFile, &QAction::triggered, this, &TfmMain::aSaveToFileExecute);
    connect(ui_->aPrintInformation, &QAction::triggered, this, &TfmMain::aPrintInformationExecute);
    connect(ui_->aOpenList, &QAction::triggered, this, &TfmMain::aOpenListExecute);
    connect(ui_->aSaveList, &QAction::triggered, this, &TfmMain::aSaveListExecute);
    connect(ui_->aExit, &QAction::triggered, this, &TfmMain::aExitExecute);
    connect(ui_->aHelp, &QAction::triggered, this, &TfmMain::aHelpExecute);
    connect(ui_->aWWW, &QAction::triggered, this, &TfmMain::aWWWExecute);
    connect(ui_->aAbout, &QAction::triggered, this, &TfmMain::aAboutExecute);

    // Leaving a menu leaves no hint behind; the timer then shows "Готово".
    for (QMenu* menu : {ui_->mnFile, ui_->mnEdit, ui_->mnHelp})
        connect(menu, &QMenu::aboutToHide, this, [this] { StatusPanel->clear(); });

    ui_->Splitter->installEventFilter(this);

    dlgSave = createReportSaveDialog(this);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(50);
    connect(Timer, &QTimer::timeout, this, &TfmMain::TimerTimer);
    Timer->start();
}

TfmMain::~TfmMain()
{
    // The list's steps go after the form (the members in reverse): a stack being cleared tells of
    // its index change, and the form that would follow it is gone by then.
    if (listEditor_)
        disconnect(&listEditor_->undoStack(), nullptr, this, nullptr);
}

// --- characteristic engine ---------------------------------------------------------------------

void TfmMain::GetItemTextInfo(const QString& dateText, QString& info)
{
    info = characteristicOf(dateText, *ui_->TempChart);
}

int TfmMain::GetLiveGraphArrayLength(const QString& dateText)
{
    return static_cast<int>(lifeNumberOf(dateText, dateFormat(), currentYear()).size());
}

void TfmMain::GetLiveGraphArray(const QString& dateText, std::vector<double>& values)
{
    const std::string number = lifeNumberOf(dateText, dateFormat(), currentYear()).toStdString();
    values.resize(number.size() + 1);
    fillLifeGraphArray(number, values);
}

void TfmMain::GetLevelGraphArray(const QString& dateText, std::vector<double>& values)
{
    const std::string number = lifeNumberOf(dateText, dateFormat(), currentYear()).toStdString();
    values.resize(number.size() + 1);
    fillLevelGraphArray(number, values);
}

DateFormat TfmMain::dateFormat() const
{
    return systemDateFormat();
}

// --- window events -----------------------------------------------------------------------------

bool TfmMain::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // The current hint, empty or not, goes into the status panel.
        StatusPanel->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        if (QScreen* s = screen())
            centerWindow(this, s->availableGeometry());
        FormShow();
    }
}

void TfmMain::FormShow()
{
    ExeDirectory = QCoreApplication::applicationDirPath();
    if (!ExeDirectory.endsWith(QLatin1Char('/')))
        ExeDirectory += QLatin1Char('/');
    ui_->Chart->setGradientEndColor(darkened(palette().color(QPalette::Button), 30));
}

void TfmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

int TfmMain::outerHeight() const
{
    const int frame = frameGeometry().height() - height();
    return height() + (frame > 0 ? frame : kDesignFrameHeight);
}

void TfmMain::FormResize()
{
    // A resize puts the chart back to half the window height, whatever the splitter was dragged to.
    chartHeightPending_ = true;
    applyChartHeight();
}

void TfmMain::applyChartHeight()
{
    const int available = ui_->Splitter->height() - ui_->Splitter->handleWidth();
    if (available <= 0)
        return;
    const int chart = outerHeight() / 2 - 5;
    ui_->Splitter->setSizes({chart, std::max(0, available - chart)});
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->Splitter && event->type() == QEvent::Resize && chartHeightPending_) {
        chartHeightPending_ = false;
        applyChartHeight();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    if (rebuilding_) {
        // The close box answers during a rebuild: the rebuild stops at its next step, and the
        // window then closes as it would have (asking first about an unsaved list).
        closeAfterRebuild_ = true;
        event->ignore();
        return;
    }
    // A list with unsaved changes is not lost without a question.
    if (busy_ || !listFile_->confirmClose()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!busy_ && !PersonListFile::droppedListFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event)
{
    const QString fileName = PersonListFile::droppedListFile(event->mimeData());
    if (busy_ || fileName.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over: the file's questions and boxes must not run inside it.
    QTimer::singleShot(0, this, [this, fileName] {
        if (!busy_)
            openListAsStep([this, fileName] { return listFile_->openFile(fileName); });
    });
}

void TfmMain::FormClose()
{
    persons_->clear();
}

void TfmMain::TimerTimer()
{
    const bool anyTicked = persons_->anyTicked();
    setEnabledIfChanged(ui_->btDel, persons_->selectedIndex() >= 0);
    if (StatusPanel->text().isEmpty())
        StatusPanel->setText(QStringLiteral("Готово"));
    const bool hasEntries = persons_->count() > 0;
    // While a save or print runs, no command may start another or change the report.
    setEnabledIfChanged(ui_->aClearInformation, hasEntries && !busy_);
    setEnabledIfChanged(ui_->aOpenList, !busy_);
    setEnabledIfChanged(ui_->aSaveList, hasEntries && !busy_);
    setEnabledIfChanged(ui_->aSaveToFile, hasEntries && anyTicked && !busy_);
    setEnabledIfChanged(ui_->aPrintInformation, hasEntries && anyTicked && !busy_);
    updateListWork();
}

// --- person register ---------------------------------------------------------------------------

void TfmMain::btAddClick()
{
    if (!fmAddPerson)
        return;
    fmAddPerson->prepareAdd();
    if (fmAddPerson->exec() != QDialog::Accepted)
        return;
    // The dialog admits no name that is in the list already; the new entry comes ticked. The
    // report follows (the step tells the window).
    listEditor_->add({fmAddPerson->personName(), fmAddPerson->dateText(), true});
}

void TfmMain::btDelClick()
{
    const int selected = persons_->selectedIndex();
    if (selected < 0)
        return;
    if (MessageBox::question(this, QStringLiteral("Удаление персоны"),
                             QStringLiteral("Вы действительно хотите удалить выбранную персону?"), QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    // The report follows the list at once, so a deleted person is never saved or printed.
    listEditor_->remove(selected);
}

void TfmMain::aClearInformationExecute()
{
    if (persons_->count() == 0)
        return;
    if (MessageBox::question(this, QStringLiteral("Удаление набора характеристик"),
                             QStringLiteral("Вы действительно хотите удалить все характеристики?"), QMessageBox::No)
        != QMessageBox::Yes)
        return;
    listEditor_->clear();  // the persons stay with the step, for its undo
    returnFreeMemory();
}

// --- report ------------------------------------------------------------------------------------

void TfmMain::clbPersonsClickCheck()
{
    if (rebuilding_) {
        // A change while a rebuild runs (the list's own work may still send one): the rebuild
        // that runs takes the list as it was; one more follows it.
        rebuildPending_ = true;
        return;
    }
    rebuilding_ = true;
    setCursor(Qt::WaitCursor);
    StatusPanel->setText(QStringLiteral("Обработка..."));
    StatusPanel->repaint();
    ui_->Text->setReadOnly(false);  // the report is writable only while it is rebuilt, as designed

    ReportResult result = ReportResult::Done;
    QString failure;
    {
        // A long rebuild goes in steps behind the progress box; the window repaints and its close
        // box answers, the rest of its input waits.
        const bool wasBusy = busy_;
        std::unique_ptr<ProgressDialog> progress;
        std::unique_ptr<InputHold> hold;
        QElapsedTimer clock;
        clock.start();
        const ReportProgress step = [&](int done, int total) {
            if (!progress) {
                setBusy(true);
                hold = std::make_unique<InputHold>(this);
                progress = std::make_unique<ProgressDialog>(this, QStringLiteral("Построение отчёта..."), true,
                                                            ProgressDialog::Mode::Modeless);
            }
            return progress->setProgress(done, total) && !closeAfterRebuild_;
        };
        try {
            builder_->setDateFormat(dateFormat(), currentYear());
            builder_->setHeadingColor(ui_->Text->palette().color(QPalette::Highlight));
            result = builder_->rebuild(persons_->tickedEntries(), step);
        } catch (const DateConversionError& e) {
            failure = QString::fromStdString(e.what());
        }
        if (progress) {
            progress.reset();
            hold.reset();
            if (!wasBusy)
                setBusy(false);
        }
    }
    showReportPages();
    // The window must not stay busy after a failed or stopped rebuild.
    ui_->Text->setReadOnly(true);
    StatusPanel->setText(QStringLiteral("Готово"));
    unsetCursor();
    rebuilding_ = false;
    if (!failure.isEmpty()) {
        rebuildPending_ = false;
        MessageBox::showError(this, failure);
        return;
    }
    if (closeAfterRebuild_) {
        closeAfterRebuild_ = false;
        rebuildPending_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (result == ReportResult::Done && rebuildPending_) {
        rebuildPending_ = false;
        QTimer::singleShot(0, this, &TfmMain::clbPersonsClickCheck);
    }
}

void TfmMain::showReportPages()
{
    ui_->ReportPages->setPages(builder_->page(), builder_->pageCount(), builder_->pageFirst(),
                               builder_->pagePersons(), builder_->personCount());
}

bool TfmMain::runReportWork(const QString& label, const ReportWork& work, bool cancellable)
{
    // The progress box processes events while the work runs: the timer and the commands must not
    // start a second save or print meanwhile.
    setBusy(true);
    setCursor(Qt::WaitCursor);
    StatusPanel->setText(label);
    QString error;
    ReportResult result = ReportResult::Failed;
    {
        ProgressDialog progress(this, label, cancellable);
        result = work([&progress](int done, int total) { return progress.setProgress(done, total); }, &error);
    }
    returnFreeMemory();  // what the file or the pages took in memory
    unsetCursor();
    StatusPanel->setText(QStringLiteral("Готово"));
    setBusy(false);
    if (result == ReportResult::Failed)
        MessageBox::showError(this, error);
    return result == ReportResult::Done;
}

void TfmMain::setBusy(bool busy)
{
    busy_ = busy;
    if (busy) {
        for (QAction* a : {ui_->aSaveToFile, ui_->aPrintInformation, ui_->aClearInformation, ui_->aOpenList, ui_->aSaveList})
            setEnabledIfChanged(a, false);
    } else {
        TimerTimer();
    }
}

const QTextDocument& TfmMain::fullReport()
{
    return *builder_->fullReport();
}

void TfmMain::saveConfirmedReport(const QString& fileName)
{
    // A long report goes in pieces (no document of all persons is made); a short one, which fits in
    // one piece, as one document, with progress by paragraphs.
    const ReportSource report = builder_->source();
    runReportWork(QStringLiteral("Сохранение отчёта..."), [&](const ReportProgress& progress, QString* error) {
        if (report.pieceCount() > 1)
            return saveReport(report, fileName, progress, error);
        return saveReport(fullReport(), fileName, progress, error);
    });
}

void TfmMain::aSaveToFileExecute()
{
    if (busy_ || !dlgSave->execute())
        return;
    saveConfirmedReport(dlgSave->fileName());
}

void TfmMain::aPrintInformationExecute()
{
    if (busy_)
        return;
    if (!PrinterLookup::anyInstalled()) {
        // The print dialog would offer nothing to print on: a PDF file is offered instead.
        if (MessageBox::question(this, QStringLiteral("Печать"),
                                 QStringLiteral("Нет установленных принтеров. Сохранить отчёт в файл PDF?"), QMessageBox::Yes)
                == QMessageBox::Yes
            && dlgSave->execute(PdfFilter))
            saveConfirmedReport(dlgSave->fileName());
        return;
    }
    printer();
    if (!dlgPrint->execute())
        return;
    const ReportSource report = builder_->source();
    // The printing system takes no job back once it has begun (Qt cannot abort it), and it begins
    // long before the box would appear: a print on a printer offers no Cancel.
    const bool intoFile = printer_->outputFormat() == QPrinter::PdfFormat;
    runReportWork(
        QStringLiteral("Печать отчёта..."),
        [&](const ReportProgress& progress, QString* error) {
            if (report.pieceCount() > 1)
                return printReport(report, *printer_, progress, reportDocumentName(), error);
            return printReport(fullReport(), *printer_, progress, reportDocumentName(), error);
        },
        intoFile);
}

// --- list files --------------------------------------------------------------------------------

QPrinter& TfmMain::printer()
{
    if (!dlgPrint) {
        // The printer and its dialog are made on first use: setting up a printer takes time that
        // start-up should not spend.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        dlgPrint = std::make_unique<PrintDialog>(printer_.get(), this);
    }
    return *printer_;
}

void TfmMain::aPrintPreviewExecute()
{
    if (busy_ || !persons_->anyTicked())
        return;
    const QTextDocument& report = fullReport();
    // The preview draws its pages with the print's own code; its print button prints them.
    PrintPreviewDialog::execute(&printer(), this, [&report](QPrinter* target) {
        QString error;
        if (!printReport(report, *target, reportDocumentName(), &error))
            MessageBox::showError(nullptr, error);
    });
}

void TfmMain::aOpenListExecute()
{
    if (!busy_)
        openListAsStep([this] { return listFile_->openWithDialog(); });
}

void TfmMain::openListAsStep(const std::function<bool()>& open)
{
    // An opening replaces the list or adds to it: one step, undone as a whole.
    const PersonList::Snapshot before = persons_->snapshot();
    if (open())
        listEditor_->recordOpen(before);
}

void TfmMain::aSaveListExecute()
{
    if (!busy_ && persons_->count() > 0)
        listFile_->saveWithDialog();
}

// --- commands ----------------------------------------------------------------------------------

void TfmMain::aHelpExecute()
{
    // The help file next to the executable, with its base name; a missing file or a desktop
    // without a program for it is told to the user.
    HelpLauncher::open(this, QCoreApplication::applicationFilePath());
}

void TfmMain::aWWWExecute()
{
    DesktopOpener::open(QUrl(kWebSite));
}

void TfmMain::aAboutExecute()
{
    if (fmAbout)
        fmAbout->exec();
}

void TfmMain::aExitExecute()
{
    // With an unsaved list: save, do not save or stay; otherwise the plain question.
    if (listFile_->confirmExit())
        quit_();
}

// --- working in the list -----------------------------------------------------------------------

void TfmMain::setUpListWork()
{
    listEditor_ = std::make_unique<PersonListEditor>(*persons_, [this] { clbPersonsClickCheck(); });
    QUndoStack& steps = listEditor_->undoStack();

    // Undo and redo name the step they take back or take again.
    auto* undo = new QAction(QStringLiteral("&Отменить"), this);
    undo->setObjectName(QStringLiteral("aUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setStatusTip(QStringLiteral("Отмена последнего действия со списком"));
    undo->setEnabled(false);
    auto* redo = new QAction(QStringLiteral("&Повторить"), this);
    redo->setObjectName(QStringLiteral("aRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setStatusTip(QStringLiteral("Повтор отменённого действия со списком"));
    redo->setEnabled(false);
    ui_->mnEdit->insertActions(ui_->mnEdit->actions().value(0), {undo, redo});
    undo_ = undo;
    redo_ = redo;
    connect(undo, &QAction::triggered, this, [this, &steps] {
        if (!busy_)
            steps.undo();
    });
    connect(redo, &QAction::triggered, this, [this, &steps] {
        if (!busy_)
            steps.redo();
    });
    connect(&steps, &QUndoStack::indexChanged, this, &TfmMain::updateListWork);

    connect(ui_->btEdit, &QPushButton::clicked, this, &TfmMain::btEditClick);
    connect(ui_->aEditPerson, &QAction::triggered, this, &TfmMain::btEditClick);
    connect(ui_->aDeletePerson, &QAction::triggered, this, &TfmMain::btDelClick);
    connect(ui_->aFind, &QAction::triggered, this, &TfmMain::aFindExecute);
    connect(ui_->aTickAll, &QAction::triggered, this, &TfmMain::aTickAllExecute);
    connect(ui_->aUntickAll, &QAction::triggered, this, &TfmMain::aUntickAllExecute);
    connect(ui_->aInvertTicks, &QAction::triggered, this, &TfmMain::aInvertTicksExecute);
    connect(ui_->aOrderByName, &QAction::triggered, this, &TfmMain::aOrderByNameExecute);
    connect(ui_->aOrderByDate, &QAction::triggered, this, &TfmMain::aOrderByDateExecute);
    connect(ui_->aOrderAsAdded, &QAction::triggered, this, &TfmMain::aOrderAsAddedExecute);
    connect(ui_->aPrintPreview, &QAction::triggered, this, &TfmMain::aPrintPreviewExecute);
    connect(ui_->edSearch, &QLineEdit::textChanged, this, &TfmMain::edSearchChange);

    // Enter, F2 and a double click change the selected person; Esc empties the search field.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_F2)}) {
        auto* shortcut = new QShortcut(key, ui_->clbPersons, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, &TfmMain::btEditClick);
    }
    connect(ui_->clbPersons, &QAbstractItemView::doubleClicked, this, [this] { btEditClick(); });
    auto* clearSearch = new QShortcut(QKeySequence(Qt::Key_Escape), ui_->edSearch, nullptr, nullptr, Qt::WidgetShortcut);
    connect(clearSearch, &QShortcut::activated, ui_->edSearch, &QLineEdit::clear);

    // The list's context menu (also the menu key and Shift+F10).
    auto separator = [this] {
        auto* line = new QAction(this);
        line->setSeparator(true);
        return line;
    };
    ui_->clbPersons->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui_->clbPersons->addActions({ui_->aEditPerson, ui_->aDeletePerson, separator(), ui_->aTickAll, ui_->aUntickAll,
                                 ui_->aInvertTicks, separator(), ui_->aOrderByName, ui_->aOrderByDate,
                                 ui_->aOrderAsAdded});
    updateListWork();
}

void TfmMain::updateListWork()
{
    const int selected = persons_->selectedIndex();
    const int count = persons_->count();
    const bool idle = !busy_;
    // The timer asks twenty times a second; most times nothing it shows has changed.
    const ListWorkState state{persons_->revision(), selected, persons_->shownCount(), idle,
                              listEditor_->undoStack().index(), listEditor_->undoStack().count()};
    if (state == listWorkShown_)
        return;
    listWorkShown_ = state;
    setEnabledIfChanged(ui_->btEdit, selected >= 0 && idle);
    setEnabledIfChanged(ui_->aEditPerson, selected >= 0 && idle);
    setEnabledIfChanged(ui_->aDeletePerson, selected >= 0 && idle);
    for (QAction* a : {ui_->aTickAll, ui_->aUntickAll, ui_->aInvertTicks})
        setEnabledIfChanged(a, persons_->shownCount() > 0 && idle);
    for (QAction* a : {ui_->aOrderByName, ui_->aOrderByDate, ui_->aOrderAsAdded})
        setEnabledIfChanged(a, count > 1 && idle);
    setEnabledIfChanged(ui_->aPrintPreview, persons_->anyTicked() && idle);

    QUndoStack& steps = listEditor_->undoStack();
    const QString undoText = steps.canUndo() ? QStringLiteral("&Отменить ") + steps.undoText() : QStringLiteral("&Отменить");
    const QString redoText = steps.canRedo() ? QStringLiteral("&Повторить ") + steps.redoText() : QStringLiteral("&Повторить");
    if (undo_->text() != undoText)
        undo_->setText(undoText);
    if (redo_->text() != redoText)
        redo_->setText(redoText);
    setEnabledIfChanged(undo_, steps.canUndo() && idle);
    setEnabledIfChanged(redo_, steps.canRedo() && idle);

    const QString shown = QStringLiteral("Показано %1 из %2").arg(persons_->shownCount()).arg(count);
    if (ui_->lbShown->text() != shown)
        ui_->lbShown->setText(shown);
}

void TfmMain::btEditClick()
{
    const int index = persons_->selectedIndex();
    if (busy_ || index < 0 || !fmAddPerson)
        return;
    // The add dialog, as «Изменение персоны» with the person's name and date; the person keeps
    // its place and tick, and the report follows.
    const TPersoneDate person = persons_->entry(index);
    fmAddPerson->prepareEdit(index, person.name, person.DateText);
    const bool accepted = fmAddPerson->exec() == QDialog::Accepted;
    const QString name = fmAddPerson->personName();
    const QString dateText = fmAddPerson->dateText();
    fmAddPerson->prepareAdd();
    if (accepted)
        listEditor_->edit(index, name, dateText);
}

void TfmMain::edSearchChange()
{
    persons_->setFilter(ui_->edSearch->text());
    updateListWork();
}

void TfmMain::aFindExecute()
{
    ui_->edSearch->setFocus(Qt::ShortcutFocusReason);
    ui_->edSearch->selectAll();
}

void TfmMain::aTickAllExecute()
{
    if (!busy_)
        listEditor_->tickShown(TickChange::All);
}

void TfmMain::aUntickAllExecute()
{
    if (!busy_)
        listEditor_->tickShown(TickChange::None);
}

void TfmMain::aInvertTicksExecute()
{
    if (!busy_)
        listEditor_->tickShown(TickChange::Invert);
}

void TfmMain::aOrderByNameExecute()
{
    if (!busy_)
        listEditor_->arrange(PersonOrder::ByName, dateFormat(), currentYear());
}

void TfmMain::aOrderByDateExecute()
{
    if (!busy_)
        listEditor_->arrange(PersonOrder::ByDate, dateFormat(), currentYear());
}

void TfmMain::aOrderAsAddedExecute()
{
    if (!busy_)
        listEditor_->arrange(PersonOrder::AsAdded, dateFormat(), currentYear());
}

}  // namespace numiva
