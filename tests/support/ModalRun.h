#pragma once
// Working inside a modal dialog from a test: the steps run once the dialog's event loop is going,
// with the dialog made the active window (the offscreen platform activates none by itself). A
// dialog still open after ten seconds is closed and the test fails, so that a broken test fails
// instead of hanging.

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace numiva::test {

// Call just before the dialog is shown modally (exec, or the command that execs it). `what` names
// the dialog in the failure message.
inline void whenShownModally(QDialog* dialog, const std::function<void()>& steps, const QByteArray& what)
{
    QTimer::singleShot(0, dialog, [dialog, steps] {
        QApplication::setActiveWindow(dialog);
        steps();
    });
    QTimer::singleShot(10000, dialog, [dialog, what] {
        if (dialog->isVisible()) {
            QTest::qFail(QByteArray(what + " was left open").constData(), __FILE__, __LINE__);
            dialog->done(QDialog::Rejected);
        }
    });
}

}  // namespace numiva::test
