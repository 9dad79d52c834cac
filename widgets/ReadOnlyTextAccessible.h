#pragma once
// The accessible side of a control that shows a picture of something a screen reader can say as
// text (a chart): its name, a description and a read-only text, all from the control's spoken text.

#include <QAccessibleWidget>
#include <QString>

namespace numiva {

class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ReadOnlyTextAccessible(QWidget* widget, QAccessible::Role role, const QString& defaultName);

    // What the control says, line by line.
    virtual QString spokenText() const = 0;

    void* interface_cast(QAccessible::InterfaceType type) override;
    // Name: the widget's accessible name, else the default name. Description: the widget's own,
    // else the spoken text.
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    // The parts of the control (a focus ring) are no objects of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // QAccessibleTextInterface: the spoken text with a caret of its own and no selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString defaultName_;
    int cursor_ = 0;
};

}  // namespace numiva
