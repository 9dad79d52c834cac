/*
 * Serves a read-only text to screen readers. Every query takes spokenText afresh, so the answers
 * follow the current text; only the caret is stored.
 */
#include "widgets/ReadOnlyTextInterface.h"

#include <QPoint>

namespace numiva {

QString ReadOnlyTextInterface::clampedText(const QString& all, int startOffset, int endOffset)
{
    // With all = "abc", the offsets (-1, -1) give "abc", and (5, 2) moves the start to 2 and gives
    // an empty string.
    if (endOffset < 0 || endOffset > all.size())
        endOffset = int(all.size());
    startOffset = qBound(0, startOffset, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

QString ReadOnlyTextInterface::text(int startOffset, int endOffset) const
{
    return clampedText(spokenText(), startOffset, endOffset);
}

int ReadOnlyTextInterface::characterCount() const
{
    return int(spokenText().size());
}

void ReadOnlyTextInterface::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ReadOnlyTextInterface::cursorPosition() const
{
    // The caret is bounded again on read, since the text may have got shorter after it was set.
    return qBound(0, cursor_, characterCount());
}

void ReadOnlyTextInterface::setCursorPosition(int position)
{
    cursor_ = qBound(0, position, characterCount());
}

QRect ReadOnlyTextInterface::characterRect(int) const
{
    return spokenRect();
}

int ReadOnlyTextInterface::offsetAtPoint(const QPoint& point) const
{
    return spokenRect().contains(point) ? 0 : -1;
}

QString ReadOnlyTextInterface::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

}  // namespace numiva
