#include "app/unMain.h"

#include "app/AppResources.h"
#include "app/unAbout.h"
#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "dialogs/AccessibleText.h"
#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/PrinterLookup.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/SaveDialog.h"
#include "engine/LifeGraph.h"
#include "help/HelpLauncher.h"
#include "persons/PersonList.h"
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
    for (QMenu* menu : {ui_->mnFile, ui_->mnHelp})
        connect(menu, &QMenu::aboutToHide, this, [this] { StatusPanel->clear(); });

    ui_->Splitter->installEventFilter(this);

    dlgSave = createReportSaveDialog(this);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(50);
    connect(Timer, &QTimer::timeout, this, &TfmMain::TimerTimer);
    Timer->start();
}

TfmMain::~TfmMain() = default;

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
            listFile_->openFile(fileName);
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
}

// --- person register ---------------------------------------------------------------------------

void TfmMain::btAddClick()
{
    if (!fmAddPerson || fmAddPerson->exec() != QDialog::Accepted)
        return;
    // The dialog admits no name that is in the list already; the new entry comes ticked.
    persons_->append({fmAddPerson->personName(), fmAddPerson->dateText(), true});
    clbPersonsClickCheck();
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
    persons_->remove(selected);
    // The report follows the list at once, so a deleted person is never saved or printed.
    clbPersonsClickCheck();
}

void TfmMain::aClearInformationExecute()
{
    if (persons_->count() == 0)
        return;
    if (MessageBox::question(this, QStringLiteral("Удаление набора характеристик"),
                             QStringLiteral("Вы действительно хотите удалить все характеристики?"), QMessageBox::No)
        != QMessageBox::Yes)
        return;
    persons_->clear();
    clbPersonsClickCheck();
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
    if (!dlgPrint) {
        // The printer and its dialog are made on first use: setting up a printer takes time that
        // start-up should not spend.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        dlgPrint = std::make_unique<PrintDialog>(printer_.get(), this);
    }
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

void TfmMain::aOpenListExecute()
{
    if (!busy_)
        listFile_->openWithDialog();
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

}  // namespace numiva
