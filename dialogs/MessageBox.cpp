#include "dialogs/MessageBox.h"

namespace numiva {

namespace {

QString& title()
{
    static QString t = QStringLiteral("Numiva");
    return t;
}

}  // namespace

QString MessageBox::applicationTitle()
{
    return title();
}

void MessageBox::setApplicationTitle(const QString& text)
{
    title() = text;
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

std::unique_ptr<QMessageBox> MessageBox::createBox(QWidget* parent, const Shown& box)
{
    auto mb = std::make_unique<QMessageBox>(box.icon, box.caption, box.text, box.buttons, parent);
    mb->setDefaultButton(box.defaultButton);
    if (box.buttons & QMessageBox::No)
        mb->setEscapeButton(QMessageBox::No);
    return mb;
}

QMessageBox::StandardButton MessageBox::exec(QWidget* parent, Shown box)
{
    if (const auto answer = takeAnswer())
        box.answer = *answer;
    else if (testMode())
        box.answer = box.defaultButton;  // as if Enter had been pressed
    else
        box.answer = static_cast<QMessageBox::StandardButton>(createBox(parent, box)->exec());
    record(box);
    return box.answer;
}

}  // namespace numiva
