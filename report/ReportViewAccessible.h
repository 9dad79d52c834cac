#pragma once
// The accessible side of the visible report: a read-only document whose text is the report in
// document order (each profile chart said by its counters), with one child per heading (a person's
// name and birth date) and per chart, in document order, so that a screen reader can jump between
// persons.

#include "widgets/ReadOnlyTextInterface.h"

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>

namespace numiva {

class ReportView;
class ReportPartAccessible;

class ReportViewAccessible : public QAccessibleWidget, public ReadOnlyTextInterface {
public:
    explicit ReportViewAccessible(ReportView* view);
    ~ReportViewAccessible() override;

    // Makes Qt ask this class for the interface of every report view (done once).
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    using ReadOnlyTextInterface::text;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The text is the view's spoken text; its selection and caret are the view's, mapped between
    // the spoken text and the document, and its characters lie where the view draws them.
    QString spokenText() const override;
    QRect spokenRect() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    ReportView* view() const;

private:
    void updateParts() const;

    mutable QList<ReportPartAccessible*> parts_;
    mutable int partsGeneration_ = -1;
};

}  // namespace numiva
