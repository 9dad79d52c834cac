#include "persons/PersonName.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace numiva {

namespace {

bool isLineControl(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:        // C0, DEL, C1 (tab, line feed, BEL, ESC, NEL ...)
    case QChar::Separator_Line:       // U+2028
    case QChar::Separator_Paragraph:  // U+2029
        return true;
    default:
        return false;
    }
}

// The grapheme boundary at or before position.
qsizetype boundaryAtOrBefore(const QString& text, qsizetype position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    if (finder.isAtBoundary())
        return position;
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? 0 : previous;
}

// The grapheme boundary at or after position.
qsizetype boundaryAtOrAfter(const QString& text, qsizetype position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    if (finder.isAtBoundary())
        return position;
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? text.size() : next;
}

}  // namespace

QString cleanedPersonName(const QString& text, int* cursor)
{
    QString out;
    out.reserve(text.size());
    qsizetype newCursor = cursor ? std::clamp<qsizetype>(*cursor, 0, text.size()) : 0;
    const qsizetype oldCursor = newCursor;
    bool inRun = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cursor && i == oldCursor)
            newCursor = out.size();
        const QChar c = text.at(i);
        if (isLineControl(c)) {
            if (!inRun)
                out += u' ';
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    if (cursor && oldCursor >= text.size())
        newCursor = out.size();

    const QString normal = out.normalized(QString::NormalizationForm_C);
    if (normal != out) {
        const QString prefix = out.left(newCursor).normalized(QString::NormalizationForm_C);
        newCursor = normal.startsWith(prefix) ? prefix.size() : std::min(newCursor, normal.size());
        out = normal;
    }
    if (cursor)
        *cursor = int(newCursor);
    return out;
}

int personNameLength(const QString& name)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString personNameLeft(const QString& name, int length)
{
    if (length <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    qsizetype end = 0;
    for (int i = 0; i < length; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return name.left(end);
}

QString personNameKey(const QString& name)
{
    QString visible;
    visible.reserve(name.size());
    for (const QChar c : name) {
        if (c.category() != QChar::Other_Format)
            visible += c;
    }
    return visible.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString fittedPersonName(const QString& before, const QString& after, int* cursor)
{
    if (personNameLength(after) <= kPersonNameMaxLength) {
        if (cursor)
            *cursor = std::clamp(*cursor, 0, int(after.size()));
        return after;
    }
    // The inserted part: what lies between the common beginning and the common end.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    head = boundaryAtOrBefore(after, head);
    qsizetype tailStart = boundaryAtOrAfter(after, after.size() - tail);
    tailStart = std::max(tailStart, head);

    const QString prefix = after.left(head);
    const QString suffix = after.mid(tailStart);
    const QString inserted = after.mid(head, tailStart - head);
    const int room = kPersonNameMaxLength - personNameLength(prefix) - personNameLength(suffix);
    const QString kept = personNameLeft(inserted, room);
    QString result = prefix + kept + suffix;
    qsizetype newCursor = prefix.size() + kept.size();
    if (personNameLength(result) > kPersonNameMaxLength) {
        result = personNameLeft(result, kPersonNameMaxLength);
        newCursor = std::min(newCursor, result.size());
    }
    if (cursor)
        *cursor = int(newCursor);
    return result;
}

}  // namespace numiva
