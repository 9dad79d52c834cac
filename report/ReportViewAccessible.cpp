/*
 * Gives screen readers the report pane as a document object with its own text interface and one
 * child object per heading or picture with a text. The pane's interface builds its children from
 * spokenParts() lazily in updateParts(), whenever the view's change counter has moved, deleting
 * the old ones first. Each child remembers the counter it was made at and is no longer valid once
 * the view changes. Offsets the screen reader uses are in the spoken text and pass through
 * spokenOffset and documentPosition on their way to and from the view's cursor.
 */
#include "report/ReportViewAccessible.h"

#include "dialogs/AccessibleText.h"
#include "report/ReportView.h"
#include "widgets/AccessibleFactory.h"

#include <QTextCursor>
#include <QWindow>

namespace numiva {

// One heading or chart of the report: an object of its own for screen readers, with the text it
// says (a heading's words, or a chart's counters line by line).
class ReportPartAccessible : public QAccessibleInterface, public ReadOnlyTextInterface {
public:
    ReportPartAccessible(ReportView* view, const ReportView::Part& part, int generation)
        : view_(view), part_(part), generation_(generation)
    {
    }

    // Valid only while the view lives and its document has not changed since this part was made;
    // rect, state and scrolling check it.
    bool isValid() const override { return view_ && view_->generation() == generation_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    using ReadOnlyTextInterface::text;
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return part_.name;
        case QAccessible::Description:
            // A picture's description is its spoken text, the counters; a heading's name already
            // says all of it.
            return part_.kind == ReportView::Part::Kind::Picture ? part_.text : QString();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect local = view_->partRect(part_);
        return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return part_.kind == ReportView::Part::Kind::Heading ? QAccessible::Heading : QAccessible::Chart;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // A stale part or a hidden pane reports only invisible and read-only.
        if (!isValid() || !view_->isVisible()) {
            s.invisible = true;
            return s;
        }
        // Offscreen when the part's block lies outside the visible viewport.
        if (!view_->viewport()->rect().intersects(view_->partRect(part_)))
            s.offscreen = true;
        s.multiLine = part_.kind == ReportView::Part::Kind::Picture;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    QString spokenText() const override { return part_.text; }
    QRect spokenRect() const override { return rect(); }
    // The range is ignored: the whole part is brought into view by putting the view's cursor at
    // its start.
    void scrollToSubstring(int, int) override
    {
        if (!isValid())
            return;
        QTextCursor cursor(view_->document());
        cursor.setPosition(part_.position);
        view_->setTextCursor(cursor);
        view_->ensureCursorVisible();
    }
private:
    // QPointer becomes null when the view is destroyed, which isValid and the other members test.
    QPointer<ReportView> view_;
    ReportView::Part part_;
    int generation_;
};

ReportViewAccessible::ReportViewAccessible(ReportView* view) : QAccessibleWidget(view, QAccessible::Document) {}

ReportViewAccessible::~ReportViewAccessible()
{
    // Child interfaces are registered with QAccessible, so they are removed through their ids.
    for (ReportPartAccessible* part : std::as_const(parts_))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
}

void ReportViewAccessible::install()
{
    installAccessibleFactory<ReportView, ReportViewAccessible>();
}

ReportView* ReportViewAccessible::view() const
{
    return static_cast<ReportView*>(widget());
}

void* ReportViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ReportViewAccessible::text(QAccessible::Text t) const
{
    // Without an accessible name set on the view, the report's spoken name is used.
    if (t == QAccessible::Name && view()->accessibleName().isEmpty())
        return spokenNames::report();
    // Value is empty; the text is read through the text interface instead.
    if (t == QAccessible::Value)
        return QString();
    return QAccessibleWidget::text(t);
}

QAccessible::State ReportViewAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = view()->isReadOnly();
    s.editable = !view()->isReadOnly();
    s.multiLine = true;
    return s;
}

void ReportViewAccessible::updateParts() const
{
    // Same counter: the children made last time still match the document.
    if (partsGeneration_ == view()->generation())
        return;
    // Old children are deleted and replaced, never updated, since each part object belongs to one
    // generation.
    for (ReportPartAccessible* part : std::as_const(parts_))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    parts_.clear();
    partsGeneration_ = view()->generation();
    const QList<ReportView::Part> parts = view()->spokenParts();
    for (const ReportView::Part& part : parts) {
        auto* iface = new ReportPartAccessible(view(), part, partsGeneration_);
        // Registering gives each child the id by which the destructor and the next rebuild delete
        // it.
        QAccessible::registerAccessibleInterface(iface);
        parts_.append(iface);
    }
}

int ReportViewAccessible::childCount() const
{
    updateParts();
    return int(parts_.size());
}

QAccessibleInterface* ReportViewAccessible::child(int index) const
{
    updateParts();
    return index >= 0 && index < parts_.size() ? parts_.at(index) : nullptr;
}

int ReportViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    updateParts();
    return int(parts_.indexOf(const_cast<QAccessibleInterface*>(child)));
}

QAccessibleInterface* ReportViewAccessible::childAt(int x, int y) const
{
    updateParts();
    // Part rectangles are in global coordinates, like x and y; the first part whose block contains
    // the point wins.
    for (ReportPartAccessible* part : std::as_const(parts_))
        if (part->rect().contains(x, y))
            return part;
    return nullptr;
}

void ReportViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = view()->textCursor();
    // Only one selection, index 0, exists; any other index, or no selection, gives 0 and 0.
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = view()->spokenOffset(cursor.selectionStart());
    *endOffset = view()->spokenOffset(cursor.selectionEnd());
}

int ReportViewAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void ReportViewAccessible::addSelection(int startOffset, int endOffset)
{
    // There is one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void ReportViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void ReportViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor(view()->document());
    // An offset inside a picture's text maps to the picture's position, so an end offset there
    // leaves the picture out of the selection.
    cursor.setPosition(view()->documentPosition(startOffset));
    cursor.setPosition(view()->documentPosition(endOffset), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int ReportViewAccessible::cursorPosition() const
{
    return view()->spokenOffset(view()->textCursor().position());
}

void ReportViewAccessible::setCursorPosition(int position)
{
    QTextCursor cursor(view()->document());
    cursor.setPosition(view()->documentPosition(position));
    view()->setTextCursor(cursor);
}

QString ReportViewAccessible::spokenText() const
{
    return view()->spokenText();
}

QRect ReportViewAccessible::spokenRect() const
{
    return rect();
}

QRect ReportViewAccessible::characterRect(int offset) const
{
    QTextCursor cursor(view()->document());
    cursor.setPosition(view()->documentPosition(offset));
    // cursorRect is the caret's rectangle at that position, mapped from viewport to global
    // coordinates.
    const QRect local = view()->cursorRect(cursor);
    return QRect(view()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int ReportViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    // A point outside the visible viewport has no offset: -1.
    if (!view()->viewport()->rect().contains(local))
        return -1;
    // cursorForPosition picks the nearest cursor position, which is then mapped to its spoken
    // offset.
    return view()->spokenOffset(view()->cursorForPosition(local).position());
}

void ReportViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    QTextCursor cursor(view()->document());
    // End first, then start: when the range fits, both are shown, otherwise the start stays
    // visible; the cursor is left at the start with nothing selected.
    cursor.setPosition(view()->documentPosition(endIndex));
    view()->setTextCursor(cursor);
    view()->ensureCursorVisible();
    cursor.setPosition(view()->documentPosition(startIndex));
    view()->setTextCursor(cursor);
    view()->ensureCursorVisible();
}

}  // namespace numiva
