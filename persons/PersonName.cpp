#include "persons/PersonName.h"

#include <QCollator>
#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

namespace numiva {

QList<int> personNameOrder(const QStringList& names)
{
    // A collation key takes about a microsecond and a comparison of two some tens of nanoseconds:
    // beyond some thousands of names every processor orders a part of its own (with a collator of
    // its own: one serves one thread at a time), and the parts are merged.
    constexpr qsizetype kNamesPerPart = 8192;
    const qsizetype n = names.size();
    const qsizetype processors = std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 8);
    const qsizetype parts = std::clamp<qsizetype>(n / kNamesPerPart, 1, processors);
    const auto partStart = [n, parts](qsizetype part) { return n * part / parts; };

    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::optional<QCollatorSortKey>> keys(static_cast<size_t>(n));
    const auto less = [&keys](int a, int b) { return keys[size_t(a)]->compare(*keys[size_t(b)]) < 0; };
    const auto orderPart = [&](qsizetype part) {
        QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        for (qsizetype i = partStart(part); i < partStart(part + 1); ++i)
            keys[size_t(i)] = collator.sortKey(names.at(i));
        std::stable_sort(order.begin() + partStart(part), order.begin() + partStart(part + 1), less);
    };
    std::vector<std::thread> helpers;
    for (qsizetype part = 1; part < parts; ++part)
        helpers.emplace_back(orderPart, part);
    orderPart(0);
    for (std::thread& helper : helpers)
        helper.join();
    // Each merge keeps the earlier part's names first among equal ones.
    for (qsizetype part = 1; part < parts; ++part)
        std::inplace_merge(order.begin(), order.begin() + partStart(part), order.begin() + partStart(part + 1), less);
    return order;
}

namespace {

// Characters that become a blank: controls, line and paragraph separators, and every space.
bool becomesBlank(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:        // C0, DEL, C1 (tab, line feed, BEL, ESC, NEL ...)
    case QChar::Separator_Line:       // U+2028
    case QChar::Separator_Paragraph:  // U+2029
        return true;
    case QChar::Separator_Space:      // U+00A0, U+2007, U+202F, U+3000 ... (not the blank itself)
        return c != u' ';
    default:
        return false;
    }
}

// The controls of text direction: embeddings, overrides, isolates and the direction marks.
bool isDirectionControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Code points that show nothing: format characters and Unicode's default-ignorable code points.
bool isInvisible(char32_t c)
{
    if (QChar::category(c) == QChar::Other_Format)
        return true;
    return c == 0x00AD || c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5
        || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF
        || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3)
        || (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Code points that are not format characters but draw nothing all the same: the Braille blank
// (U+2800), shown as an empty cell, the object replacement character (U+FFFC), which stands for an
// object a plain name does not carry and which RTF and PDF leave out, the noncharacters and a
// surrogate without its pair.
bool drawsNothing(char32_t c)
{
    return c == 0x2800 || c == 0xFFFC || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE
        || (c >= 0xD800 && c <= 0xDFFF);
}

// Calls f with each code point of text (an unpaired surrogate as itself).
template <class F>
void forEachCodePoint(const QString& text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        f(c);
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
        if (isDirectionControl(c.unicode()))
            continue;
        if (becomesBlank(c)) {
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
    forEachCodePoint(name, [&](char32_t c) {
        if (isInvisible(c))
            return;
        if (QChar::category(c) == QChar::Separator_Space || c == 0x2800)  // a Braille blank looks like one
            visible += u' ';
        else if (drawsNothing(c))
            return;
        else
            visible += QString::fromUcs4(&c, 1);
    });
    return visible.normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool personNameIsVisible(const QString& name)
{
    bool visible = false;
    forEachCodePoint(name, [&](char32_t c) { visible = visible || (!isInvisible(c) && !drawsNothing(c)); });
    return visible;
}

QString isolatedPersonName(const QString& name)
{
    bool rightToLeft = false;
    forEachCodePoint(name, [&](char32_t c) {
        const QChar::Direction direction = QChar::direction(c);
        rightToLeft = rightToLeft || direction == QChar::DirR || direction == QChar::DirAL;
    });
    if (!rightToLeft)
        return name;
    return QChar(0x2068) + name + QChar(0x2069);  // first-strong isolate ... pop directional isolate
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
