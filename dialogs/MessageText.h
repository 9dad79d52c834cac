#pragma once
// The text of a message box. A message often names a file, and a file path is one long word: a
// label wraps only between words, so the path would run off the box's edge. This text wraps between
// words and, in a word longer than a line, anywhere; the break opportunities live only in the
// layout, so the text itself stays as it was given, and a path selected and copied from the box
// (or the whole box copied with Ctrl+C) is exactly the path. It can be selected with the mouse and,
// once clicked, with the keyboard.

#include <QString>
#include <QTextEdit>

class QMessageBox;

namespace numiva {

class MessageText : public QTextEdit {
    Q_OBJECT
public:
    // The widest the text is laid out before it wraps (pixels).
    static constexpr int kPreferredWidth = 480;

    explicit MessageText(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Puts a MessageText with the box's text in the place of the box's own label, which stays (hidden)
    // with the same text for the box's copy command. Call after the box's text, icon and buttons
    // are set. Returns the text shown.
    static MessageText* install(QMessageBox* box);
};

}  // namespace numiva
