#include "dialogs/ProgressDialog.h"

#include "dialogs/AccessibleText.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>

namespace numiva {

namespace {

// The box of work that cannot be stopped: without a Cancel button, Escape and the window's close
// button would only hide it while the work goes on, and the user would lose the one sign of it.
class UnstoppableProgressBox : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    void reject() override {}  // Escape
    void closeEvent(QCloseEvent* event) override { event->ignore(); }  // the close button, Alt+F4
};

}  // namespace

ProgressDialog::ProgressDialog(QWidget* parent, const QString& label, bool cancellable, Mode mode)
{
    shown_.cancellable = cancellable;
    shown_.modeless = mode == Mode::Modeless;
    shown_.windowModal = !shown_.modeless;
    shown_.title = title();
    shown_.label = label;
    shown_.cancelText = cancellable ? cancelText() : QString();
    shown_.minimumDuration = kMinimumDuration;
    answer_ = takeAnswer();
    if (answer_ || testMode())
        return;
    dialog_ = createDialog(parent, label, cancellable);
    if (shown_.modeless)
        dialog_->setWindowModality(Qt::NonModal);
    dialog_->setValue(0);  // starts the clock that shows the box after the minimum duration
}

std::unique_ptr<QProgressDialog> ProgressDialog::createDialog(QWidget* parent, const QString& label, bool cancellable)
{
    std::unique_ptr<QProgressDialog> dialog;
    if (cancellable) {
        dialog = std::make_unique<QProgressDialog>(label, cancelText(), 0, 0, parent);
    } else {
        dialog = std::make_unique<UnstoppableProgressBox>(label, QString(), 0, 0, parent);
        // A title bar without the close button.
        dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint
                               | Qt::WindowTitleHint);
    }
    dialog->setWindowTitle(title());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setCursor(Qt::ArrowCursor);  // the window behind it shows the wait cursor
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(kMinimumDuration);
    // A screen reader names the box by its work and hears the bar move; the focus shows on Cancel.
    setAccessibleText(dialog.get(), label,
                      cancellable ? QStringLiteral("Отмена или Esc останавливает работу")
                                  : QStringLiteral("Работу, переданную принтеру, остановить нельзя"));
    if (auto* bar = dialog->findChild<QProgressBar*>())
        setAccessibleText(bar, QStringLiteral("Выполнено"));
    showFocusCues(dialog.get());
    return dialog;
}

ProgressDialog::~ProgressDialog()
{
    finish();
}

bool ProgressDialog::setProgress(int done, int total)
{
    if (finished_)
        return !shown_.cancelled;
    shown_.maximum = total;
    shown_.lastStep = done;
    if (shown_.modeless) {
        // Every event runs, the close box's included (input to the parent window is held by the
        // caller; the box itself takes its Cancel).
        if (dialog_) {
            if (dialog_->maximum() != total)
                dialog_->setMaximum(total);
            if (done > 0 && done != dialog_->value())
                dialog_->setValue(done);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (dialog_ && dialog_->wasCanceled() && shown_.cancellable)
            shown_.cancelled = true;
    }
    if (answer_) {
        if (answer_->atStep)
            answer_->atStep(done, total);
        if (shown_.cancellable && answer_->cancelAtStep && done >= *answer_->cancelAtStep)
            shown_.cancelled = true;
        return !shown_.cancelled;
    }
    if (!dialog_ || shown_.modeless)
        return !shown_.cancelled;
    if (dialog_->maximum() != total)
        dialog_->setMaximum(total);
    if (done > 0 && done != dialog_->value())
        dialog_->setValue(done);  // once the box is up, this lets events run (input goes to the box)
    if (!dialog_->isVisible()) {
        // Before the box is up the window still repaints and the box's clock runs; the user's input
        // waits until the box can take it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (dialog_->wasCanceled() && shown_.cancellable)
        shown_.cancelled = true;
    return !shown_.cancelled;
}

void ProgressDialog::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (dialog_) {
        dialog_->hide();
        dialog_.reset();
    }
    record(shown_);
}

QString ProgressDialog::title()
{
    return QStringLiteral("Numiva");
}

QString ProgressDialog::cancelText()
{
    return QStringLiteral("Отмена");
}

}  // namespace numiva
