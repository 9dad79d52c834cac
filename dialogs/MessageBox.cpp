/*
 * Every box goes through exec. It takes an answer set in advance, or the default button in test
 * mode, or else the button pressed in a real box that createBox builds, and then records the
 * request with its answer. question, choose, showInformation and showError only fill in a
 * ShownMessageBox: its icon, buttons, default and escape button. The application title is one
 * function-local static that the getter and setter share.
 */
#include "dialogs/MessageBox.h"

#include "dialogs/AccessibleText.h"
#include "dialogs/MessageText.h"

#include <QAbstractButton>
#include <QPushButton>

namespace numiva {

namespace {

// Made on first use and returned by reference, so setApplicationTitle changes the caption of every
// later error box.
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
    // The test compares character codes, so a message ending in a letter or digit gains a full
    // stop, while one ending in '.', ',', '!' or a blank does not. For example, "Нет файла" gives
    // "Нет файла.".
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QMessageBox::StandardButton MessageBox::question(QWidget* parent, const QString& caption, const QString& text,
                                                 QMessageBox::StandardButton defaultButton)
{
    return exec(parent, {text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, defaultButton,
                         QMessageBox::NoButton});
}

QMessageBox::StandardButton MessageBox::choose(QWidget* parent, const QString& caption, const QString& text,
                                               const QList<MessageBoxChoice>& choices,
                                               QMessageBox::StandardButton defaultButton,
                                               QMessageBox::StandardButton escapeButton)
{
    // The buttons start empty and collect each choice's button, so the recorded box lists them as
    // standard buttons.
    Shown box{text, caption, QMessageBox::Question, QMessageBox::NoButton, defaultButton, QMessageBox::NoButton};
    for (const MessageBoxChoice& choice : choices)
        box.buttons |= choice.button;
    box.choices = choices;
    box.escapeButton = escapeButton;
    return exec(parent, box);
}

void MessageBox::showInformation(QWidget* parent, const QString& caption, const QString& text)
{
    exec(parent, {text, caption, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton});
}

void MessageBox::showError(QWidget* parent, const QString& message)
{
    exec(parent, {errorText(message), applicationTitle(), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
                  QMessageBox::NoButton});
}

std::unique_ptr<QMessageBox> MessageBox::createBox(QWidget* parent, const Shown& box)
{
    std::unique_ptr<QMessageBox> mb;
    // Without choices, Qt adds the standard buttons with its own captions. With choices, each
    // button is added in the given order and captioned by its text, and box.buttons is not passed.
    if (box.choices.isEmpty()) {
        mb = std::make_unique<QMessageBox>(box.icon, box.caption, box.text, box.buttons, parent);
    } else {
        mb = std::make_unique<QMessageBox>(box.icon, box.caption, box.text, QMessageBox::NoButton, parent);
        for (const MessageBoxChoice& choice : box.choices)
            mb->addButton(choice.button)->setText(choice.text);
    }
    // Plain text, so characters such as '<' in a file name show as written.
    mb->setTextFormat(Qt::PlainText);
    // Long file paths wrap inside the box, and the text stays exactly as given.
    MessageText::install(mb.get());
    // The default is looked up among the buttons just added.
    mb->setDefaultButton(box.defaultButton);
    // A screen reader names the box by its caption (an error box by what it is: its caption is
    // the program's name) and reads the text as its description.
    setAccessibleText(mb.get(), box.icon == QMessageBox::Critical ? QStringLiteral("Ошибка") : box.caption, box.text);
    showFocusCues(mb.get());
    // Qt's Russian OK is the Latin "OK"; a Russian voice reads the Cyrillic one.
    if (QAbstractButton* ok = mb->button(QMessageBox::Ok))
        ok->setAccessibleName(QStringLiteral("ОК"));
    // An explicit escape button wins. Otherwise a box with No takes No, so Esc answers No to a
    // question. A box with only OK keeps Qt's own choice.
    if (box.escapeButton != QMessageBox::NoButton)
        mb->setEscapeButton(box.escapeButton);
    else if (box.buttons & QMessageBox::No)
        mb->setEscapeButton(QMessageBox::No);
    return mb;
}

QMessageBox::StandardButton MessageBox::exec(QWidget* parent, Shown box)
{
    // The real box is built only when there is neither an answer set in advance nor test mode. Its
    // exec() result is the pressed standard button's value, cast back, and the temporary box is
    // destroyed at the end of that statement.
    if (const auto answer = takeAnswer())
        box.answer = *answer;
    else if (testMode())
        box.answer = box.defaultButton;  // as if Enter had been pressed
    else
        box.answer = static_cast<QMessageBox::StandardButton>(createBox(parent, box)->exec());
    // Recorded with its answer in every one of the three cases.
    record(box);
    return box.answer;
}

}  // namespace numiva
