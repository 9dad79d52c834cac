#pragma once
// The progress box of long work (saving or printing the report): a bar, a label and a Cancel
// button, window-modal over its parent, shown only when the work lasts longer than half a second.
// While it runs, every step lets the windows repaint; input reaches only the box.
//
// Tests never see a real box: they answer in advance at which step the user presses Cancel
// (setNextAnswer) and read what would have been shown (history). An unanswered run is never
// cancelled, and neither is a run without Cancel.

#include "dialogs/Seam.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QProgressDialog;
class QWidget;

namespace numiva {

// One answer given in advance: the step at which Cancel is pressed (none: never), and what to do
// at every step (tests look at the window in the middle of the work).
struct ProgressDialogAnswer {
    std::optional<int> cancelAtStep;
    std::function<void(int done, int total)> atStep;
};

// One run of the box as it was set up, and how far the work came.
struct ShownProgressDialog {
    QString title;
    QString label;
    QString cancelText;
    int minimumDuration = 0;
    bool windowModal = false;
    bool cancellable = true;  // whether the box offers Cancel
    bool modeless = false;
    int maximum = 0;
    int lastStep = 0;
    bool cancelled = false;
};

class ProgressDialog : public Seam<ProgressDialogAnswer, ShownProgressDialog> {
public:
    using Shown = ShownProgressDialog;

    // Without cancellable the box offers no Cancel (work that cannot be taken back once begun), and
    // neither Escape nor the window's close button hides it.
    //
    // A modeless box leaves its parent window's events running at every step (tests included): the
    // window repaints, its timers run and its close box reaches it; the caller holds the window's
    // input meanwhile (widgets/InputHold.h).
    enum class Mode { WindowModal, Modeless };
    ProgressDialog(QWidget* parent, const QString& label, bool cancellable = true, Mode mode = Mode::WindowModal);
    ~ProgressDialog();

    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // Moves the bar to step done of total and lets pending events run; false once the user has
    // pressed Cancel.
    bool setProgress(int done, int total);
    bool wasCancelled() const { return shown_.cancelled; }

    // Closes the box (the destructor does it too).
    void finish();

    static QString title();       // "Numiva"
    static QString cancelText();  // "Отмена"
    static constexpr int kMinimumDuration = 500;  // ms before the box appears

    // The real box for a run, built but not shown.
    static std::unique_ptr<QProgressDialog> createDialog(QWidget* parent, const QString& label, bool cancellable);

    // --- for tests ---
    static void setNextAnswer(std::optional<int> cancelAtStep,
                              std::function<void(int done, int total)> atStep = {})
    {
        Seam::setNextAnswer({cancelAtStep, std::move(atStep)});
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    std::optional<ProgressDialogAnswer> answer_;
    Shown shown_;
    bool finished_ = false;
};

}  // namespace numiva
