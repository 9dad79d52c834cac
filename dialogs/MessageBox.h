#pragma once
// The one way this program shows message boxes. Tests answer boxes in advance (setNextAnswer) and
// read what would have been shown; with test mode on, no box is ever put on the screen.

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace numiva {

class MessageBox {
public:
    struct Shown {
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
    };

    // A Yes/No question with the question icon; returns Yes or No.
    static QMessageBox::StandardButton question(QWidget* parent, const QString& text, const QString& caption,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

    // The application's standard error box: the message (see errorText), the application title as
    // caption, the error icon and an OK button.
    static void showError(QWidget* parent, const QString& message);

    // The message as the error box shows it: a full stop is added when the last character has a
    // higher code than the full stop.
    static QString errorText(const QString& message);

    // The caption of error boxes: the application's title ("Numiva" unless set otherwise).
    static QString applicationTitle();
    static void setApplicationTitle(const QString& title);

    // --- for tests ---
    static void setTestMode(bool on);                          // never show a real box
    static void setNextAnswer(QMessageBox::StandardButton b);  // answers the next box
    static const QList<Shown>& history();                      // every box asked for, in order
    static void clearHistory();

private:
    static QMessageBox::StandardButton exec(QWidget* parent, Shown box);
};

}  // namespace numiva
