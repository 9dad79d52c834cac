#include "dialogs/MessageBox.h"

#include <QPointer>

namespace numiva {

namespace {

struct State {
    QString title = QStringLiteral("Numiva");
    bool testMode = false;
    QList<QMessageBox::StandardButton> answers;
    QList<MessageBox::Shown> history;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

QString MessageBox::applicationTitle()
{
    return state().title;
}

void MessageBox::setApplicationTitle(const QString& title)
{
    state().title = title;
}

QString MessageBox::errorText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QMessageBox::StandardButton MessageBox::question(QWidget* parent, const QString& text, const QString& caption,
                                                 QMessageBox::StandardButton defaultButton)
{
    return exec(parent, {text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, defaultButton,
                         QMessageBox::NoButton});
}

void MessageBox::showError(QWidget* parent, const QString& message)
{
    exec(parent, {errorText(message), applicationTitle(), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
                  QMessageBox::NoButton});
}

QMessageBox::StandardButton MessageBox::exec(QWidget* parent, Shown box)
{
    State& s = state();
    if (!s.answers.isEmpty()) {
        box.answer = s.answers.takeFirst();
    } else if (s.testMode) {
        box.answer = box.defaultButton;  // as if Enter had been pressed
    } else {
        QMessageBox mb(box.icon, box.caption, box.text, box.buttons, parent);
        mb.setDefaultButton(box.defaultButton);
        if (box.buttons & QMessageBox::No)
            mb.setEscapeButton(QMessageBox::No);
        box.answer = static_cast<QMessageBox::StandardButton>(mb.exec());
    }
    s.history.append(box);
    return box.answer;
}

void MessageBox::setTestMode(bool on)
{
    state().testMode = on;
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton b)
{
    state().answers.append(b);
}

const QList<MessageBox::Shown>& MessageBox::history()
{
    return state().history;
}

void MessageBox::clearHistory()
{
    state().history.clear();
    state().answers.clear();
}

}  // namespace numiva
