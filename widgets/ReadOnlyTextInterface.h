#pragma once
// The text side that screen readers get from an accessible object whose text they read and the user
// does not edit (a chart said as text, a heading of the report, the report itself): the text between
// any two offsets, clamped to the text; no selection; a caret of its own; no attributes. An object
// with more to tell (the report view: its selection and caret are the view's, its characters lie
// where the view draws them) overrides those parts and keeps the rest.

#include <QAccessible>
#include <QRect>
#include <QString>

class QPoint;

namespace numiva {

class ReadOnlyTextInterface : public QAccessibleTextInterface {
public:
    // The whole text, as a screen reader reads it.
    virtual QString spokenText() const = 0;
    // Where the text is on screen (global coordinates); every character stands for all of it.
    virtual QRect spokenRect() const = 0;

    // The text from startOffset to endOffset: an end below 0 or past the text means the text's end,
    // a start outside [0, end] is moved into it.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;

    // No selection: none to tell (0, 0), add, remove or set.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    // A caret that stays inside the text, also when the text gets shorter.
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QRect characterRect(int offset) const override;
    // 0 inside the text's rectangle, -1 outside.
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    // No attributes: an empty run at the offset.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The part of all from startOffset to endOffset, by the rule of text().
    static QString clampedText(const QString& all, int startOffset, int endOffset);

private:
    int cursor_ = 0;
};

}  // namespace numiva
