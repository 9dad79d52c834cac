#pragma once
// The one way this program shows message boxes. Tests answer boxes in advance (setNextAnswer) and
// read what would have been shown (history); with test mode on, no box is ever put on the screen and
// an unanswered box takes its default button, as if Enter had been pressed.

#include "dialogs/Seam.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

namespace numiva {

// A button with a caption of its own ("Заменить") in the role of a standard button.
struct MessageBoxChoice {
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    QString text;
};

// One message box as it was asked for, and how it was answered.
struct ShownMessageBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // Buttons with captions of their own, in this order (empty: buttons with Qt's captions).
    QList<MessageBoxChoice> choices = {};
    // The button that Esc and the close box press (NoButton: No where there is one).
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};

class MessageBox : public Seam<QMessageBox::StandardButton, ShownMessageBox> {
public:
    using Shown = ShownMessageBox;

    // A Yes/No question with the question icon; returns Yes or No. The arguments come in the order
    // of QMessageBox::question: parent, caption (the title), text.
    static QMessageBox::StandardButton question(QWidget* parent, const QString& caption, const QString& text,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

    // A question whose buttons carry captions of their own, in the order given (choices); Enter
    // presses defaultButton, Esc and the close box escapeButton. Returns the button pressed. The
    // arguments come in the order of question().
    static QMessageBox::StandardButton choose(QWidget* parent, const QString& caption, const QString& text,
                                              const QList<MessageBoxChoice>& choices,
                                              QMessageBox::StandardButton defaultButton,
                                              QMessageBox::StandardButton escapeButton);

    // A message with the information icon and an OK button.
    static void showInformation(QWidget* parent, const QString& caption, const QString& text);

    // The application's standard error box: the message (see errorText), the application title as
    // caption, the error icon and an OK button.
    static void showError(QWidget* parent, const QString& message);

    // The message as the error box shows it: a full stop is added when the last character has a
    // higher code than the full stop.
    static QString errorText(const QString& message);

    // The caption of error boxes: the application's title ("Numiva" unless set otherwise).
    static QString applicationTitle();
    static void setApplicationTitle(const QString& title);

    // The real box for a request, built but not shown: the text (MessageText.h: long paths wrap,
    // nothing is added to them), the buttons, the default button, and No as the escape button of a
    // question.
    static std::unique_ptr<QMessageBox> createBox(QWidget* parent, const Shown& box);

private:
    static QMessageBox::StandardButton exec(QWidget* parent, Shown box);
};

}  // namespace numiva
