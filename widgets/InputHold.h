#pragma once
// Holds the user's input to a window while long work runs behind a progress box that leaves the
// window's events running: clicks, keys, the wheel, shortcuts, context menus and drops meant for
// the window are dropped, while it keeps repainting and its close box still reaches it (the
// window decides what a close during the work does). Other windows, the progress box among them,
// get their input as usual. The hold ends with the object.

#include <QObject>
#include <QPointer>

class QWidget;

namespace numiva {

class InputHold : public QObject {
public:
    explicit InputHold(QWidget* window);
    ~InputHold() override;

    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // Whether an event of that type is the user's input that the hold drops.
    static bool isHeldInput(int eventType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

}  // namespace numiva
